#!/usr/bin/env bash
# Reads back the JSON (and CSV) reports of quorvane-cli with Python's own
# modules and holds them to the text report of the same run and to their
# published schemas (python3-jsonschema).
#   report_formats_test.sh QUORVANE_CLI FIXTURES_DIR SCHEMA_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
exec /usr/bin/python3 "$(dirname "$0")/report_formats_test.py" "$@"
