# -*- coding: utf-8 -*-
# Copyright: quorvane contributors
# SPDX-License-Identifier: MIT
"""One report of a fleet's comparisons: each host's outcome, a CSV table and a JSON document.

Runs on the controller only (the action plugin fleet_report uses it).
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import base64
import csv
import io
import json

REPORT_FORMAT = 1

SAME = 'same'
DIFFERS = 'differs'
FAILED = 'failed'

CSV_COLUMNS = ['host', 'name', 'fact', 'reference_value', 'host_value']


def text_of(value):
    """A name or value as text: quorvane-cli gives bytes that are no UTF-8 as {"base64": ...}."""
    if isinstance(value, dict) and 'base64' in value:
        try:
            raw = base64.b64decode(value['base64'])
        except (TypeError, ValueError):
            return ''
        return raw.decode('utf-8', 'replace')
    if value is None:
        return ''
    return u'%s' % (value,)


def _count(counts, key):
    # Documents before quorvane-cli's format 2 held the counts as texts.
    try:
        return int(counts.get(key, 0))
    except (TypeError, ValueError):
        return 0


def _failure_reason(failure):
    task = failure.get('task') or ''
    message = failure.get('msg') or 'no message'
    return u'%s: %s' % (task, message) if task else message


def host_outcome(host, facts):
    """What one host's comparison came to.

    facts is what the role fleet_check keeps for the host: the folder compared, the result of
    quorvane.check.compare (empty when it never ran) and the failure of a step (empty when none
    failed), each of which may lack fields a newer version adds or an older one lacked.
    """
    facts = facts if isinstance(facts, dict) else {}
    outcome = {'host': host, 'directory': text_of(facts.get('directory'))}
    # Empty where the step never ran.
    result = facts.get('result') if isinstance(facts.get('result'), dict) else None
    result = result or None
    failure = facts.get('failure') if isinstance(facts.get('failure'), dict) else None
    failure = failure or None

    if result is not None and 'rc' in result:
        outcome['rc'] = result['rc']
    reason = None
    if failure is not None:
        reason = _failure_reason(failure)
    elif not facts:
        reason = 'no comparison ran on this host'
    elif result is None:
        reason = 'the comparison did not run'
    elif result.get('unreachable'):
        reason = u'unreachable: %s' % (result.get('msg') or 'no message')
    elif result.get('failed'):
        reason = result.get('msg') or 'the comparison failed without a message'
    elif result.get('skipped'):
        reason = 'the comparison was skipped'
    elif result.get('rc') not in (0, 1):
        reason = u'quorvane-cli ended with the exit status %s' % (result.get('rc'),)

    if reason is not None:
        outcome.update(outcome=FAILED, reason=reason)
        return _ordered(outcome, u'%s: failed (%s)' % (host, reason))

    counts = dict(result.get('counts') or {})
    outcome.update(
        outcome=SAME if result['rc'] == 0 else DIFFERS,
        counts=counts,
        differences=list(result.get('differences') or []),
        only_in_record=list(result.get('only_in_record') or []),
        only_on_host=list(result.get('only_on_host') or []),
    )
    compared = _count(counts, 'same_name')
    if outcome['outcome'] == SAME:
        return _ordered(outcome, u'%s: same (%d files compared)' % (host, compared))
    return _ordered(outcome, u'%s: differs (%d differing of %d compared, %d only in the record, %d only on the host)' % (
        host, _count(counts, 'differing'), compared,
        _count(counts, 'only_in_record'), _count(counts, 'only_on_host')))


def _ordered(outcome, summary):
    """The host, its outcome and its line first, for a reader of the JSON document."""
    ordered = {'host': outcome['host'], 'outcome': outcome['outcome'], 'summary': summary}
    ordered.update((key, value) for key, value in outcome.items() if key not in ordered)
    return ordered


def report_document(outcomes, record):
    tally = {'hosts': len(outcomes), SAME: 0, DIFFERS: 0, FAILED: 0}
    for outcome in outcomes:
        tally[outcome['outcome']] += 1
    return {
        'format': REPORT_FORMAT,
        'record': record,
        'summary': tally,
        'hosts': outcomes,
    }


def json_text(document):
    return json.dumps(document, indent=2, ensure_ascii=False) + '\n'


def _cell(text):
    # As quorvane-cli's own table: a text a spreadsheet would run as a formula is kept a text.
    if text[:1] in ('=', '+', '-', '@'):
        try:
            float(text)
        except ValueError:
            return "'" + text
    return text


def csv_rows(outcomes):
    """One row for each host and differing fact of a file, each file on one side and each failure."""
    for outcome in outcomes:
        host = outcome['host']
        if outcome['outcome'] == FAILED:
            yield [host, '', 'error', '', outcome['reason']]
            continue
        for difference in outcome['differences']:
            name = text_of(difference.get('name'))
            record = difference.get('record') or {}
            found = difference.get('host') or {}
            for fact in difference.get('differing') or []:
                yield [host, name, fact, text_of(record.get(fact)), text_of(found.get(fact))]
        for name in outcome['only_in_record']:
            yield [host, text_of(name), 'presence', 'present', 'absent']
        for name in outcome['only_on_host']:
            yield [host, text_of(name), 'presence', 'absent', 'present']


def csv_text(outcomes):
    """RFC 4180 in UTF-8 with a byte-order mark and CR LF, as quorvane-cli writes its tables."""
    out = io.StringIO()
    writer = csv.writer(out, lineterminator='\r\n')
    writer.writerow(CSV_COLUMNS)
    for row in csv_rows(outcomes):
        writer.writerow([_cell(u'%s' % (cell,)) for cell in row])
    return u'\ufeff' + out.getvalue()
