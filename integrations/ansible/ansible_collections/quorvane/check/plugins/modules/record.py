#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: record
short_description: Record a folder's files in a quorvane data file
version_added: "0.1.0"
description:
  - Runs C(quorvane-cli save DIRECTORY FILE) on the managed host. The data file records each
    file's name, last-write time, size, product version and file version, to be compared later
    with M(quorvane.check.compare) on this host or any other.
  - The data file is written whole or not at all, and only when it would change; an existing one
    keeps its owner and mode.
  - Pair it with M(ansible.builtin.fetch) to bring the record to the controller, as the role
    C(quorvane.check.record_reference) does.
author:
  - quorvane contributors (@quorvane)
requirements:
  - quorvane-cli on the managed host (Debian package C(quorvane-cli))
options:
  directory:
    description:
      - The folder on the managed host to record.
    type: path
    required: true
  dest:
    description:
      - Path on the managed host of the data file to write.
    type: path
    required: true
  recursive:
    description:
      - Record the files of the subfolders too, by their path from C(directory) (C(-r)).
    type: bool
    default: false
  names:
    description:
      - Record only these files of C(directory) (with C(recursive=true), paths from it). Each must
        be a file of the folder.
    type: list
    elements: str
  executable:
    description:
      - Path of quorvane-cli on the managed host. Looked up on the host's C(PATH) when not given.
    type: path
attributes:
  check_mode:
    support: full
    description: The record is made in a temporary folder and compared with C(dest), which is left as it is.
  diff_mode:
    support: none
    description: A data file is no text to read as a diff.
  platform:
    support: full
    platforms: posix
    description: Hosts with quorvane-cli for Linux.
notes:
  - A file that cannot be read fails the task (quorvane-cli would record it with the size -1) and
    C(dest) is left as it was.
seealso:
  - module: quorvane.check.compare
  - module: ansible.builtin.fetch
'''

EXAMPLES = r'''
- name: Record the release
  quorvane.check.record:
    directory: /srv/release/1.4
    dest: /tmp/release.dat
    recursive: true

- name: Bring the record to the controller
  ansible.builtin.fetch:
    src: /tmp/release.dat
    dest: records/release.dat
    flat: true
'''

RETURN = r'''
dest:
  description: The data file.
  returned: always
  type: str
  sample: /tmp/release.dat
rc:
  description: The exit status of quorvane-cli.
  returned: always
  type: int
  sample: 0
cmd:
  description: The command that ran (its data file is a temporary one, moved to C(dest) afterwards).
  returned: always
  type: list
  elements: str
  sample: [/usr/bin/quorvane-cli, save, -r, --, /srv/release/1.4, /tmp/ansible-tmp/record.dat]
stderr_lines:
  description: What quorvane-cli wrote on standard error.
  returned: always
  type: list
  elements: str
  sample: []
'''

import filecmp
import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.quorvane.check.plugins.module_utils.quorvane_cli import (
    EXIT_SAME,
    cli_message,
    cli_path,
    run_cli,
)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            directory=dict(type='path', required=True),
            dest=dict(type='path', required=True),
            recursive=dict(type='bool', default=False),
            names=dict(type='list', elements='str'),
            executable=dict(type='path'),
        ),
        supports_check_mode=True,
    )
    params = module.params
    dest = params['dest']

    # Recorded beside the module first: dest changes only when the record does.
    made = os.path.join(module.tmpdir, 'record.dat')
    argv = [cli_path(module, params['executable']), 'save']
    if params['recursive']:
        argv.append('-r')
    argv += ['--', params['directory'], made] + (params['names'] or [])
    rc, dummy, stderr = run_cli(module, argv)
    result = dict(changed=False, dest=dest, rc=rc, cmd=argv, stderr_lines=stderr.splitlines())
    if rc != EXIT_SAME:
        module.fail_json(msg=cli_message(stderr, rc), **result)

    result['changed'] = not (os.path.isfile(dest) and filecmp.cmp(made, dest, shallow=False))
    if result['changed'] and not module.check_mode:
        module.atomic_move(made, dest)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
