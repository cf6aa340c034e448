#!/usr/bin/env python3
"""Makes the portable zip: FILEs under one folder NAME/, reproducibly.

    make_zip.py OUTPUT.zip NAME FILE...

The same files give the same bytes, whatever their times, permissions and
the order they are given in: entries are sorted by name, and each carries the
time SOURCE_DATE_EPOCH (in UTC) and no owner or permission bits.
"""
import os
import sys
import time
import zipfile


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_zip.py OUTPUT.zip NAME FILE...")
    output, folder, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    # A zip's times are those of MS-DOS: local time without a zone, in steps
    # of two seconds, from 1980.
    stamp = time.gmtime(max(epoch, 315532800) // 2 * 2)[:6]

    def entry(name, attributes):
        info = zipfile.ZipInfo(name, date_time=stamp)
        info.create_system = 0  # MS-DOS attributes, as Windows writes them
        info.external_attr = attributes
        return info

    with zipfile.ZipFile(output, "w") as archive:
        archive.writestr(entry(folder + "/", 0x10), b"")  # FILE_ATTRIBUTE_DIRECTORY
        for path in sorted(files, key=os.path.basename):
            with open(path, "rb") as source:
                data = source.read()
            info = entry(folder + "/" + os.path.basename(path), 0x20)  # ..._ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
