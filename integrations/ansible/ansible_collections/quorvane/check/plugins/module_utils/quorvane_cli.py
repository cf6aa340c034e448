# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT
"""Running quorvane-cli on a managed host, for the collection's modules."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

EXIT_SAME = 0
EXIT_DIFFERS = 1
EXIT_ERROR = 2

MESSAGE_PREFIX = 'quorvane-cli: '


def cli_path(module, executable):
    """The program to run: the one given, else quorvane-cli found on the host's PATH."""
    if executable:
        return executable
    return module.get_bin_path('quorvane-cli', required=True)


def run_cli(module, argv):
    """Runs quorvane-cli; names that are no UTF-8 reach the messages as U+FFFD."""
    return module.run_command(argv, errors='surrogate_then_replace')


def cli_message(stderr, rc):
    """The program's own messages from its standard error (its usage text left out)."""
    lines = [line for line in stderr.splitlines() if line.strip()]
    own = [line for line in lines if line.startswith(MESSAGE_PREFIX)]
    if own:
        return '\n'.join(own)
    if lines:
        return '\n'.join(lines)
    return 'quorvane-cli ended with the exit status %d and no message' % rc
