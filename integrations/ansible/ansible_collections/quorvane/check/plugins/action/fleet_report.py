# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT
"""Writes the fleet's report on the controller from what each host's comparison kept."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import os
import tempfile

from ansible.errors import AnsibleActionFail
from ansible.plugins.action import ActionBase
from ansible_collections.quorvane.check.plugins.plugin_utils.fleet_report import (
    csv_text,
    host_outcome,
    json_text,
    report_document,
)


def write_whole(path, text):
    """Writes the file whole or not at all: a failed write leaves an older report as it was."""
    folder = os.path.dirname(path) or '.'
    fd, made = tempfile.mkstemp(prefix='.%s.' % os.path.basename(path), dir=folder)
    try:
        with os.fdopen(fd, 'wb') as out:
            out.write(text.encode('utf-8'))
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(made, 0o666 & ~umask)
        os.replace(made, path)
    except BaseException:
        os.unlink(made)
        raise


class ActionModule(ActionBase):

    TRANSFERS_FILES = False
    _VALID_ARGS = frozenset(('hosts', 'csv', 'json', 'record', 'fact'))

    def __init__(self, *args, **kwargs):
        super(ActionModule, self).__init__(*args, **kwargs)
        self._supports_check_mode = True

    def _kept_facts(self, hostvars, host, fact):
        try:
            return hostvars[host].get(fact)
        except Exception:  # a name that is no host of the inventory
            return None

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        dummy, args = self.validate_argument_spec(argument_spec=dict(
            hosts=dict(type='list', elements='str', required=True),
            csv=dict(type='path'),
            json=dict(type='path'),
            record=dict(type='str'),
            fact=dict(type='str', default='fleet_check_outcome'),
        ))
        hostvars = (task_vars or {}).get('hostvars', {})
        outcomes = [host_outcome(host, self._kept_facts(hostvars, host, args['fact']))
                    for host in args['hosts']]
        document = report_document(outcomes, args['record'])

        written = []
        for key, render in (('csv', csv_text), ('json', lambda o: json_text(document))):
            if not args[key]:
                continue
            path = os.path.abspath(args[key])
            try:
                write_whole(path, render(outcomes))
            except (IOError, OSError) as e:
                raise AnsibleActionFail('the report %s cannot be written: %s' % (path, e))
            result[key] = path
            written.append(path)

        result.update(
            changed=bool(written),
            summary=[outcome['summary'] for outcome in outcomes],
            totals=document['summary'],
            outcomes=dict((o['host'], {'outcome': o['outcome'], 'summary': o['summary']})
                          for o in outcomes),
        )
        return result
