#!/usr/bin/env python3
"""The fleet report's outcomes and table for what a host may keep, beyond what the fleet test meets.

    fleet_report_test.py COLLECTIONS_DIR
"""

import csv
import importlib.machinery
import io
import os
import sys
import types
import unittest

# The module is loaded from the source folder, which the test leaves as it found it.
sys.dont_write_bytecode = True
collections = sys.argv.pop(1)
fleet_report = types.ModuleType('fleet_report')
importlib.machinery.SourceFileLoader('fleet_report', os.path.join(
    collections, 'ansible_collections/quorvane/check/plugins/plugin_utils/fleet_report.py'
)).exec_module(fleet_report)

SAME_RESULT = {'rc': 0, 'counts': {'differing': 0, 'same_name': 3}, 'differences': [],
               'only_in_record': [], 'only_on_host': []}


class HostOutcome(unittest.TestCase):

    def test_each_kind_of_kept_facts(self):
        cases = [
            # (what the host kept, outcome, summary line)
            (None, 'failed', 'h: failed (no comparison ran on this host)'),
            ({}, 'failed', 'h: failed (no comparison ran on this host)'),
            ({'directory': '/d', 'result': {}, 'failure': {}}, 'failed',
             'h: failed (the comparison did not run)'),
            ({'directory': '/d', 'result': {}, 'failure': {'task': 'Copy', 'msg': 'no space'}}, 'failed',
             'h: failed (Copy: no space)'),
            ({'directory': '/d', 'result': {}, 'failure': {'msg': 'no space'}}, 'failed',
             'h: failed (no space)'),
            ({'directory': '/d', 'result': {'unreachable': True, 'msg': 'refused'}, 'failure': {}}, 'failed',
             'h: failed (unreachable: refused)'),
            ({'directory': '/d', 'result': {'failed': True, 'rc': 2, 'msg': 'quorvane-cli: x'}}, 'failed',
             'h: failed (quorvane-cli: x)'),
            ({'directory': '/d', 'result': {'skipped': True}}, 'failed',
             'h: failed (the comparison was skipped)'),
            ({'directory': '/d', 'result': {'rc': 3}}, 'failed',
             'h: failed (quorvane-cli ended with the exit status 3)'),
            ({'directory': '/d', 'result': SAME_RESULT}, 'same', 'h: same (3 files compared)'),
            # Counts of a document before format 2 were texts: the line still reads.
            ({'directory': '/d', 'result': {'rc': 1, 'counts': {'differing': '1', 'same_name': '3'}}},
             'differs', 'h: differs (1 differing of 3 compared, 0 only in the record, 0 only on the host)'),
        ]
        for kept, outcome, summary in cases:
            with self.subTest(kept=kept):
                found = fleet_report.host_outcome('h', kept)
                self.assertEqual(found['outcome'], outcome)
                self.assertEqual(found['summary'], summary)
                self.assertEqual(list(found)[:3], ['host', 'outcome', 'summary'])

    def test_a_failure_keeps_the_exit_status(self):
        found = fleet_report.host_outcome('h', {'result': {'failed': True, 'rc': 2, 'msg': 'm'}})
        self.assertEqual(found['rc'], 2)


class Table(unittest.TestCase):

    def rows(self, outcomes):
        text = fleet_report.csv_text(outcomes)
        self.assertTrue(text.startswith('\ufeff'))
        return list(csv.reader(io.StringIO(text[1:], newline='')))

    def test_cells_a_spreadsheet_would_run_are_kept_texts(self):
        result = dict(SAME_RESULT, rc=1, only_on_host=['=1+2', '+x', '-5', '-x', '@a', '-1.5e3', {'base64': '/w=='}])
        rows = self.rows([fleet_report.host_outcome('h', {'result': result})])
        self.assertEqual([row[1] for row in rows[1:]],
                         ["'=1+2", "'+x", '-5', "'-x", "'@a", '-1.5e3', '\ufffd'])

    def test_a_fact_without_its_value_gives_an_empty_cell(self):
        # A newer quorvane-cli may name a fact whose value lies elsewhere.
        difference = {'name': 'a.dll', 'differing': ['content', 'size'],
                      'record': {'size': '1'}, 'host': {'size': '2'}}
        result = dict(SAME_RESULT, rc=1, differences=[difference])
        self.assertEqual(self.rows([fleet_report.host_outcome('h', {'result': result})])[1:],
                         [['h', 'a.dll', 'content', '', ''], ['h', 'a.dll', 'size', '1', '2']])

    def test_the_document_counts_each_outcome(self):
        outcomes = [fleet_report.host_outcome('a', {'result': SAME_RESULT}),
                    fleet_report.host_outcome('b', None)]
        document = fleet_report.report_document(outcomes, 'r.dat')
        self.assertEqual(list(document['summary'].items()),
                         [('hosts', 2), ('same', 1), ('differs', 0), ('failed', 1)])
        self.assertEqual(document['record'], 'r.dat')


if __name__ == '__main__':
    unittest.main()
