#!/usr/bin/env python3
"""Reads the cutting layout back as a cutting program would.

    export_check_dxf.py WRITER FOLDER PAPER D RSR S BETA

Runs WRITER (export_write_files) for the elbow, opens its DXF with ezdxf and
checks: version R12, an audit without errors or fixes, no SPLINE, one closed
outline per piece on its own layer, each B wide and enclosing B x h4 (type I)
or 2 x B x h4 (type II) within 0.05 %, 13 marking lines per piece on the
marking layer and the texts on the text layer.  The exit code of the
`ezdxf audit` command is not used: it is 0 even when the audit finds errors.
"""
import json
import os
import subprocess
import sys

import ezdxf

PIECES = (("I-1", 1), ("I-2", 1), ("II-1", 2), ("II-2", 2))


def shoelace(points):
    twice = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        twice += x0 * y1 - x1 * y0
    return twice / 2


def main():
    writer, folder, paper, *inputs = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([writer, folder, paper, *inputs], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"writer failed ({run.returncode}): {run.stderr}")
    info = json.loads(run.stdout)
    B, h4 = info["B"], info["h4"]
    failures = []

    doc = ezdxf.readfile(info["dxf"])
    if doc.dxfversion != "AC1009":
        failures.append(f"version {doc.dxfversion}, expected AC1009")
    auditor = doc.audit()
    for error in auditor.errors:
        failures.append(f"audit error: {error}")
    for fix in auditor.fixes:
        failures.append(f"audit fix: {fix}")

    msp = doc.modelspace()
    kinds = {e.dxftype() for e in msp}
    if not kinds <= {"POLYLINE", "LINE", "TEXT"}:
        failures.append(f"unexpected entities {sorted(kinds)}")

    for name, factor in PIECES:
        if name not in doc.layers:
            failures.append(f"layer {name} is not defined")
        on_layer = [e for e in msp if e.dxf.layer == name]
        if len(on_layer) != 1 or on_layer[0].dxftype() != "POLYLINE":
            failures.append(f"{name}: {len(on_layer)} entities, expected one POLYLINE")
            continue
        outline = on_layer[0]
        if not outline.is_closed:
            failures.append(f"{name}: outline is not closed")
        points = [(v.dxf.location.x, v.dxf.location.y) for v in outline.vertices]
        xs = [p[0] for p in points]
        width = max(xs) - min(xs)
        if abs(width - B) > 1e-3:
            failures.append(f"{name}: width {width}, expected B = {B}")
        area = abs(shoelace(points))
        expected = factor * B * h4
        if abs(area - expected) > 5e-4 * expected:
            failures.append(f"{name}: area {area}, expected {expected} ({(area / expected - 1) * 100:+.4f} %)")

    marks = [e for e in msp if e.dxf.layer == "MARKING"]
    if len(marks) != 4 * 13 or any(e.dxftype() != "LINE" for e in marks):
        failures.append(f"marking layer holds {len(marks)} entities, expected 52 LINEs")
    texts = [e for e in msp if e.dxf.layer == "TEXT"]
    words = [t.dxf.text for t in texts]
    if len(texts) != 4 * 13 + 4 * 2 + 1 or any(t.dxftype() != "TEXT" for t in texts):
        failures.append(f"text layer holds {len(texts)} entities, expected 61 TEXTs")
    for name, _ in PIECES:
        if name not in words:
            failures.append(f"no name text for {name}")
    if not any(w.startswith("D = " + inputs[0] + " ") for w in words):
        failures.append("no text with the inputs")

    for failure in failures:
        print(failure)
    print(f"{info['dxf']}: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
