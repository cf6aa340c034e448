#!/usr/bin/env python3
"""Reads ProductVersion and FileVersion of every file in the folders given with
python3-pefile (fast_load, then the resource directory only): the reference
that quorvane's version reader is measured against."""
import os
import sys

import pefile


def versions(path):
    try:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    except pefile.PEFormatError:
        return {}
    found = {}
    for info in getattr(pe, "FileInfo", None) or []:
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                for key, value in table.entries.items():
                    if key in (b"ProductVersion", b"FileVersion"):
                        found.setdefault(key, value)
    pe.close()
    return found


count = 0
for folder in sys.argv[1:]:
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            versions(path)
            count += 1
print(f"{count} files")
