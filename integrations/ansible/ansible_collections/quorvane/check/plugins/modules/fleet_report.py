# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r'''
---
module: fleet_report
short_description: Write one report of a fleet's comparisons on the controller
version_added: "0.1.0"
description:
  - Gathers what the role C(quorvane.check.fleet_check) kept on each host of C(hosts) (the fact
    named by C(fact)) and writes one report on the controller, a CSV table and a JSON document.
  - Each host comes out C(same), C(differs) or C(failed), with one summary line that says why; a
    host that kept nothing (its comparison never ran) is C(failed).
  - The CSV table has the columns C(host), C(name), C(fact), C(reference_value) and
    C(host_value), in UTF-8 with a byte-order mark and CR LF line ends, as quorvane-cli writes its
    tables. It has one row for each host and differing fact of a file (C(time), C(size),
    C(product_version), C(file_version)), one for each file that only one side holds (the fact
    C(presence), with C(present) or C(absent) on each side) and one for each host that failed (the
    fact C(error), its reason as the host's value).
  - The JSON document holds C(format) (1), C(record), C(summary) (the counts of hosts that are the
    same, differ or failed) and C(hosts), one object per host in the order of C(hosts), with its
    C(outcome), C(summary) line, C(directory) and either C(reason) or the comparison's C(counts),
    C(differences), C(only_in_record) and C(only_on_host), as M(quorvane.check.compare) returns them.
  - Each file is written whole or not at all. Runs on the controller only, also in check mode.
author:
  - quorvane contributors (@quorvane)
options:
  hosts:
    description:
      - The hosts of the report, in its order; usually C(ansible_play_hosts_all).
    type: list
    elements: str
    required: true
  csv:
    description:
      - Path on the controller of the CSV table; a relative path is taken from the folder
        ansible-playbook runs in. No table when not given.
    type: path
  json:
    description:
      - Path on the controller of the JSON document; a relative path is taken from the folder
        ansible-playbook runs in. No document when not given.
    type: path
  record:
    description:
      - The data file the hosts were compared with, named in the JSON document.
    type: str
  fact:
    description:
      - The host fact that holds each host's C(directory), C(result) (registered from
        M(quorvane.check.compare)) and C(failure) (C(task) and C(msg) of the step that failed).
    type: str
    default: fleet_check_outcome
attributes:
  check_mode:
    support: full
    description: The report is the product of a check, so it is written in check mode too.
  diff_mode:
    support: none
    description: No diff is shown.
  platform:
    support: full
    platforms: posix
    description: Runs on the controller.
seealso:
  - module: quorvane.check.compare
'''

EXAMPLES = r'''
- name: Write the fleet report
  quorvane.check.fleet_report:
    hosts: "{{ ansible_play_hosts_all }}"
    csv: fleet-report.csv
    json: fleet-report.json
    record: release.dat
  run_once: true
  register: report

- name: One line per host
  ansible.builtin.debug:
    msg: "{{ report.summary }}"
  run_once: true
'''

RETURN = r'''
summary:
  description: One line per host, in the order of C(hosts).
  returned: always
  type: list
  elements: str
  sample: ["web1: same (12 files compared)", "web2: differs (1 differing of 12 compared, 0 only in the record, 0 only on the host)"]
totals:
  description: How many hosts there were, and how many are the same, differ or failed.
  returned: always
  type: dict
  sample: {"hosts": 2, "same": 1, "differs": 1, "failed": 0}
outcomes:
  description: Each host's outcome (C(same), C(differs) or C(failed)) and summary line, by host.
  returned: always
  type: dict
  sample: {"web1": {"outcome": "same", "summary": "web1: same (12 files compared)"}}
csv:
  description: The absolute path of the CSV table.
  returned: when C(csv) is given
  type: str
  sample: /home/ops/fleet-report.csv
json:
  description: The absolute path of the JSON document.
  returned: when C(json) is given
  type: str
  sample: /home/ops/fleet-report.json
'''
