# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT
"""Runs the module compare; with src, the data file goes from the controller along with it."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.errors import AnsibleError
from ansible.module_utils.common.text.converters import to_text
from ansible.plugins.action import ActionBase

MODULE = 'quorvane.check.compare'


class ActionModule(ActionBase):

    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        self._supports_check_mode = True  # the comparison only reads
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp  # tmp no longer has any effect

        args = self._task.args.copy()
        src = args.pop('src', None)
        if src is None:
            result.update(self._execute_module(module_name=MODULE, module_args=args, task_vars=task_vars))
            return result
        if args.get('data') is not None:
            result.update(failed=True, msg='src and data are mutually exclusive')
            return result

        try:
            source = self._find_needle('files', src)
        except AnsibleError as e:
            result.update(failed=True, msg=to_text(e))
            return result

        # The record lies in the module's own temporary folder on the host, which
        # goes when the comparison is over; in one step, so check mode too.
        try:
            folder = self._connection._shell.tmpdir or self._make_tmp_path()
            record = self._connection._shell.join_path(folder, 'record.dat')
            self._transfer_file(source, record)
            self._fixup_perms2((folder, record))
            args['data'] = record
            result.update(self._execute_module(module_name=MODULE, module_args=args, task_vars=task_vars))
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return result
