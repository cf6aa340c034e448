#!/usr/bin/env python3
"""Holds the fleet report of fleet_test.sh to what its seven hosts hold.

    check_fleet_report.py REPORT.json REPORT.csv PLAYBOOK_OUTPUT WORK_DIR CLOSED_PORT
"""

import csv
import io
import json
import sys

report_json, report_csv, playbook_output, work, closed_port = sys.argv[1:6]

no_folder_reason = ('Compare the folder with the record: quorvane-cli: ディレクトリ '
                    + work + '/hosts/no_folder は開けません: No such file or directory')
expected_summaries = [
    'match_local: same (2 files compared)',
    'match_ssh: same (2 files compared)',
    'missing_file: differs (0 differing of 1 compared, 1 only in the record, 0 only on the host)',
    'changed_version: differs (1 differing of 2 compared, 0 only in the record, 0 only on the host)',
    'no_folder: failed (' + no_folder_reason + ')',
    'extra_file: differs (0 differing of 2 compared, 0 only in the record, 2 only on the host)',
    # ssh's own words follow; unreachable_reason() checks them
    'no_ssh: failed (unreachable: ',
]
expected_rows = [
    ['host', 'name', 'fact', 'reference_value', 'host_value'],
    ['missing_file', 'readme.txt', 'presence', 'present', 'absent'],
    ['changed_version', 'bin/app.dll', 'product_version', '1.2', '1.3'],
    ['changed_version', 'bin/app.dll', 'file_version', '1.2.3.4', '1.2.3.5'],
    ['no_folder', '', 'error', '', no_folder_reason],
    ['extra_file', "'=sum.txt", 'presence', 'absent', 'present'],
    ['extra_file', '\ufffd.txt', 'presence', 'absent', 'present'],
    ['no_ssh', '', 'error', '', 'unreachable: '],
]

failures = []


def unreachable_reason(text):
    """The host that cannot be reached: ssh's message, which names the port."""
    return text.startswith('unreachable: ') and ('port %s' % closed_port) in text


def cut_reason(text):
    # The reason of no_ssh ends in ssh's message, which the test checks on its own.
    marker = 'unreachable: '
    if marker in text and unreachable_reason(text[text.index(marker):].rstrip(')')):
        return text[:text.index(marker) + len(marker)]
    return text


def expect(what, found, wanted):
    if found != wanted:
        failures.append('%s:\n  found  %r\n  wanted %r' % (what, found, wanted))


with open(report_json, encoding='utf-8') as f:
    report = json.load(f)
expect('the JSON format', report.get('format'), 1)
expect('the record', report.get('record'), 'release.dat')
expect('the totals', report.get('summary'), {'hosts': 7, 'same': 2, 'differs': 3, 'failed': 2})
hosts = report.get('hosts', [])
expect('the summary lines', [cut_reason(h.get('summary', '')) for h in hosts], expected_summaries)
expect('the outcomes', [h.get('outcome') for h in hosts],
       ['same', 'same', 'differs', 'differs', 'failed', 'differs', 'failed'])
expect('the folders', [h.get('directory') for h in hosts],
       [work + '/hosts/' + h for h in ('match_local', 'match_ssh', 'missing_file', 'changed_version',
                                      'no_folder', 'extra_file', 'no_ssh')])
by_host = dict((h.get('host'), h) for h in hosts)
if 'changed_version' in by_host:
    changed = by_host['changed_version']['differences']
    expect('the changed version', [(d['name'], d['differing'], d['record']['file_version'],
                                    d['host']['file_version']) for d in changed],
           [('bin/app.dll', ['product_version', 'file_version'], '1.2.3.4', '1.2.3.5')])
if 'extra_file' in by_host:
    # The name that is no UTF-8 keeps its bytes in the JSON document.
    expect('the files only on extra_file', by_host['extra_file']['only_on_host'],
           ['=sum.txt', {'base64': '/y50eHQ='}])
if 'no_folder' in by_host:
    expect('no_folder has a reason, the exit status and no findings', sorted(by_host['no_folder']),
           ['directory', 'host', 'outcome', 'rc', 'reason', 'summary'])
    expect('the exit status of no_folder', by_host['no_folder']['rc'], 2)

with open(report_csv, 'rb') as f:
    raw = f.read()
expect('the CSV table begins with a byte-order mark', raw[:3], b'\xef\xbb\xbf')
text = raw[3:].decode('utf-8')
expect('every CSV line ends with CR LF', text.replace('\r\n', '').count('\n'), 0)
rows = list(csv.reader(io.StringIO(text, newline='')))
expect('the CSV rows', [row[:4] + [cut_reason(row[4])] for row in rows if len(row) == 5], expected_rows)
expect('the CSV rows have five fields', [len(row) for row in rows], [5] * len(rows))

with open(playbook_output, encoding='utf-8') as f:
    output = f.read()
for line in expected_summaries:
    if '"%s' % line not in output:
        failures.append('the playbook did not show the line %r' % line)
recap = dict((line.split()[0], line) for line in output.splitlines()
             if ' : ok=' in line)
for host, fails in (('match_local', 0), ('match_ssh', 0), ('missing_file', 1),
                    ('changed_version', 1), ('no_folder', 1), ('extra_file', 1), ('no_ssh', 1)):
    if 'failed=%d ' % fails not in recap.get(host, ''):
        failures.append('the recap of %s: %r, wanted failed=%d' % (host, recap.get(host), fails))

if failures:
    print('\n'.join(failures), file=sys.stderr)
    sys.exit(1)
print('the fleet report holds what the hosts hold')
