#!/usr/bin/env python3
"""Writes one elbow's files once and runs both file checks on them.

    export_check_files.py WRITER FOLDER PAPER D RSR S BETA [SEGMENTS SEAMS SEAM JOINT]

The DXF is read back with ezdxf (export_check_dxf.py), the PDF and SVG
with poppler (export_check_print.py); see those for what is checked.
"""
import sys

import export_check_dxf
import export_check_print


def main():
    info = export_check_dxf.write(*sys.argv[1:])
    failures = [f"DXF: {f}" for f in export_check_dxf.check(info, sys.argv[4:])]
    failures += [f"PDF/SVG: {f}" for f in export_check_print.check(info, sys.argv[4:])]
    for failure in failures:
        print(failure)
    print(f"{info['dxf']}, {info['pdf']}: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
