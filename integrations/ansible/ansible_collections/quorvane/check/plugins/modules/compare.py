#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: compare
short_description: Compare a folder on the host with a quorvane data file
version_added: "0.1.0"
description:
  - Runs C(quorvane-cli compare --data DATA DIRECTORY --format json) on the managed host and
    returns what it found, typed (the counts, the files that differ with both sides' facts, and
    the files that only one side holds).
  - A file differs when its last-write time, its size, or the product or file version of its
    Windows version resource differs from the record (or only the facts chosen with C(facts)).
  - The module only reads, so it never reports a change, and runs as usual in check mode.
  - A run that could not compare (exit status 2 of quorvane-cli, such as a folder that does not
    exist or a data file that cannot be read) fails the task with quorvane-cli's message.
author:
  - quorvane contributors (@quorvane)
requirements:
  - quorvane-cli on the managed host (Debian package C(quorvane-cli))
options:
  data:
    description:
      - Path on the managed host of the data file to compare with, written by C(quorvane-cli save),
        by M(quorvane.check.record) or by the desktop program.
      - One of C(data) and C(src) is required.
    type: path
  src:
    description:
      - Path on the controller of the data file to compare with. It goes to the host with the
        module, into the module's temporary folder, and is removed with it when the comparison is
        over.
      - A relative path is looked up as M(ansible.builtin.copy) looks up its C(src), in the role's
        C(files) folder and then beside the playbook.
      - One of C(data) and C(src) is required.
    type: path
  directory:
    description:
      - The folder on the managed host to compare with the data file.
    type: path
    required: true
  recursive:
    description:
      - Walk the subfolders of C(directory) as well (C(-r)). A data file written with
        C(recursive=true) in M(quorvane.check.record) is compared this way even without it.
    type: bool
    default: false
  unmatched:
    description:
      - Report the files that only one side holds (C(-u)), records with no file on the host and
        files of the host with no record. Any of them makes the result differ.
      - With C(false), only the files that both sides hold are compared.
    type: bool
    default: true
  facts:
    description:
      - The facts to compare (C(--facts)). When not given, the time, the size and both
        versions, and the contents as well where the record holds their SHA-256.
      - C(content) reads the host's files of the recorded size to their end and compares
        their SHA-256 with the record's; the record must hold them.
    type: list
    elements: str
    choices: [time, size, product, file, content]
  include:
    description:
      - Compare only the files whose name matches one of these shell patterns (C(--include);
        C(*), C(?) and C([...])); under C(recursive=true) a pattern with C(/) is matched against
        the path below the folder.
    type: list
    elements: str
    default: []
  exclude:
    description:
      - Leave out the files and folders whose name matches one of these shell patterns
        (C(--exclude)); an excluded folder is never entered. An exclude wins over an include.
    type: list
    elements: str
    default: []
  ignore_case:
    description:
      - Match names and patterns whatever their letter case (C(--ignore-case)), as a Windows host
        always does.
    type: bool
    default: false
  executable:
    description:
      - Path of quorvane-cli on the managed host. Looked up on the host's C(PATH) when not given.
    type: path
attributes:
  action:
    support: full
    description: With C(src), an action plugin carries the data file from the controller to the host.
  check_mode:
    support: full
    description: The comparison only reads; it runs in check mode exactly as without it.
  diff_mode:
    support: none
    description: Nothing is changed, so there is nothing to show as a diff.
  platform:
    support: full
    platforms: posix
    description: Hosts with quorvane-cli for Linux. Windows hosts are not supported by this module.
notes:
  - >-
    Names and values are the files' bytes. Each is a string when its bytes are UTF-8 and otherwise
    a dictionary C({"base64": "..."}) holding exactly its bytes.
  - The exit status of quorvane-cli is returned as C(rc); C(1) (some file differs) does not fail
    the task. Use C(same) in a C(failed_when) to fail on a difference.
seealso:
  - module: quorvane.check.record
'''

EXAMPLES = r'''
- name: Compare the installation with the release's record, carried from the controller
  quorvane.check.compare:
    src: records/release.dat
    directory: /opt/app
    recursive: true
  register: installed

- name: Name the files that differ
  ansible.builtin.debug:
    msg: "{{ installed.differences | map(attribute='name') | list }}"
  when: not installed.same

- name: Only the versions, failing the task on a difference
  quorvane.check.compare:
    data: /tmp/release.dat
    directory: /opt/app
    facts: [product, file]
    unmatched: false
    exclude: ['*.log', '*.pdb', cache]
  register: versions
  failed_when: not (versions.same | default(false))
'''

RETURN = r'''
rc:
  description: The exit status of quorvane-cli, C(0) when no file differs and C(1) when some file differs.
  returned: always
  type: int
  sample: 1
same:
  description: Whether the folder matches the record (C(rc) is C(0)).
  returned: success
  type: bool
  sample: false
counts:
  description:
    - The counts of the comparison. C(only_in_record) and C(only_on_host) only with
      C(unmatched=true); counts that a newer quorvane-cli adds are returned under their own names.
  returned: success
  type: dict
  contains:
    differing:
      description: Files that both sides hold and that differ.
      type: int
    same_name:
      description: Files that both sides hold.
      type: int
    only_in_record:
      description: Records with no file in the folder.
      type: int
    only_on_host:
      description: Files of the folder with no record.
      type: int
  sample: {"differing": 1, "same_name": 12, "only_in_record": 1, "only_on_host": 0}
differences:
  description: The files that differ, in the order of the report.
  returned: success
  type: list
  elements: dict
  contains:
    name:
      description: The file's name, with its path from the folder under C(recursive=true).
      type: raw
    original_filename:
      description: The original file name of the host's file, from its version resource.
      type: raw
    company_name:
      description: The company name of the host's file, from its version resource.
      type: raw
    differing:
      description: The facts that differ, among C(time), C(size), C(product_version), C(file_version) and C(content).
      type: list
      elements: str
    record:
      description:
        - The record's facts, C(time), C(size), C(product_version) and C(file_version), as the
          report shows them, with C(size_bytes) (a number) and C(time_iso8601) beside them.
      type: dict
    host:
      description: The host's facts, in the same form as C(differences[].record).
      type: dict
  sample:
    - name: app.dll
      original_filename: APP.DLL
      company_name: Example Co.
      differing: [file_version]
      record: {time: "2024/05/01 10:00:00", time_iso8601: null, size: "53248", size_bytes: 53248,
               product_version: "1.2", file_version: "1.2.0.0"}
      host: {time: "2024/05/01 10:00:00", time_iso8601: "2024-05-01T10:00:00+00:00", size: "53248",
             size_bytes: 53248, product_version: "1.2", file_version: "1.3.0.0"}
only_in_record:
  description: The records with no file in the folder (empty with C(unmatched=false)).
  returned: success
  type: list
  elements: raw
  sample: [readme.txt]
only_on_host:
  description: The files of the folder with no record (empty with C(unmatched=false)).
  returned: success
  type: list
  elements: raw
  sample: []
format:
  description: The layout version of quorvane-cli's JSON document.
  returned: success
  type: int
  sample: 2
cmd:
  description: The command that ran.
  returned: always
  type: list
  elements: str
  sample: [/usr/bin/quorvane-cli, compare, --format, json, -u, --data, /tmp/release.dat, --, /opt/app]
stderr_lines:
  description: What quorvane-cli wrote on standard error, such as the files it could not read.
  returned: always
  type: list
  elements: str
  sample: []
'''

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.quorvane.check.plugins.module_utils.quorvane_cli import (
    EXIT_DIFFERS,
    EXIT_SAME,
    cli_message,
    cli_path,
    run_cli,
)

# quorvane-cli names the data file's side "a" and the folder's side "b".
DIFFERENCE_KEYS = {
    'a': 'record',
    'b': 'host',
    'original_filename_b': 'original_filename',
    'company_name_b': 'company_name',
}
COUNT_KEYS = {'only_in_a': 'only_in_record', 'only_in_b': 'only_on_host'}


def command_of(module):
    params = module.params
    argv = [cli_path(module, params['executable']), 'compare', '--format', 'json']
    if params['recursive']:
        argv.append('-r')
    # quorvane-cli lists the files on one side by default; -u asked for them
    # before it did, and is still taken.
    argv.append('-u' if params['unmatched'] else '--same-names-only')
    if params['facts']:
        argv += ['--facts', ','.join(params['facts'])]
    for pattern in params['include']:
        argv += ['--include', pattern]
    for pattern in params['exclude']:
        argv += ['--exclude', pattern]
    if params['ignore_case']:
        argv.append('--ignore-case')
    # "--" keeps a folder whose name begins with "-" a folder.
    argv += ['--data', params['data'], '--', params['directory']]
    return argv


def as_count(value):
    # Documents before format 2 held every value as text.
    try:
        return int(value)
    except (TypeError, ValueError):
        return value


def renamed(mapping, names):
    return dict((names.get(key, key), value) for key, value in mapping.items())


def typed_result(document):
    """The comparison's findings in the module's own names; unknown fields are kept."""
    if not isinstance(document, dict):
        raise ValueError('the JSON document is no object')
    counts = document.get('counts') or {}
    return {
        'format': document.get('format'),
        'counts': dict((COUNT_KEYS.get(k, k), as_count(v)) for k, v in counts.items()),
        'differences': [renamed(d, DIFFERENCE_KEYS) for d in document.get('differences') or []],
        'only_in_record': list(document.get('only_in_a') or []),
        'only_on_host': list(document.get('only_in_b') or []),
    }


def main():
    module = AnsibleModule(
        argument_spec=dict(
            data=dict(type='path'),
            src=dict(type='path'),
            directory=dict(type='path', required=True),
            recursive=dict(type='bool', default=False),
            unmatched=dict(type='bool', default=True),
            facts=dict(type='list', elements='str', choices=['time', 'size', 'product', 'file', 'content']),
            include=dict(type='list', elements='str', default=[]),
            exclude=dict(type='list', elements='str', default=[]),
            ignore_case=dict(type='bool', default=False),
            executable=dict(type='path'),
        ),
        required_one_of=[('data', 'src')],
        mutually_exclusive=[('data', 'src')],
        supports_check_mode=True,
    )
    if module.params['src'] is not None:
        # The action plugin of the same name carries src to the host and passes data.
        module.fail_json(msg='src is for the action plugin quorvane.check.compare; give data on the host')

    argv = command_of(module)
    rc, stdout, stderr = run_cli(module, argv)
    result = dict(changed=False, rc=rc, cmd=argv, stderr_lines=stderr.splitlines())

    findings = None
    if stdout.strip():
        try:
            findings = typed_result(json.loads(stdout))
        except ValueError as e:
            if rc in (EXIT_SAME, EXIT_DIFFERS):
                module.fail_json(msg='quorvane-cli gave no JSON document it could be read from: %s' % e,
                                 stdout=stdout, **result)
    if findings is not None:
        if findings['format'] is None:
            module.warn('quorvane-cli wrote a document without a format number: an older version?')
        result.update(findings)

    if rc not in (EXIT_SAME, EXIT_DIFFERS):
        # What a run that also could not read some file found is still returned.
        module.fail_json(msg=cli_message(stderr, rc), **result)
    if findings is None:
        module.fail_json(msg='quorvane-cli wrote no JSON document', **result)
    result['same'] = rc == EXIT_SAME
    # Ansible takes a result with a status other than 0 for a failure unless it says otherwise.
    module.exit_json(failed=False, **result)


if __name__ == '__main__':
    main()
