#!/usr/bin/env python3
"""Reads the cutting layout back as a cutting program would.

    export_check_dxf.py WRITER FOLDER PAPER D RSR S BETA [SEGMENTS SEAMS SEAM JOINT]

Runs WRITER (export_write_files) for the elbow, opens its DXF with ezdxf and
checks: version R12 in millimetres ($INSUNITS 4, $MEASUREMENT 1), an audit
without errors or fixes, no SPLINE, one closed outline per piece on its own
layer named as the piece, each B plus the seam allowance wide and, without
allowances, enclosing B x h4 (type I) or 2 x B x h4 (type II) within 0.05 %;
11 marking lines per piece on the marking layer, none on an outline; the
names and the inputs on the text layer, every TEXT in the one text style
the STYLE table defines with a TrueType font file; everything inside
$EXTMIN/$EXTMAX.  The same layout with the labels as strokes has no TEXT
and its lettering on ENGRAVE, lying where the texts stood; without labels
it has neither; both audit clean and keep the outlines and marking lines.
The exit code of the `ezdxf audit` command is not used: it is 0 even when
the audit finds errors.
"""
import json
import os
import subprocess
import sys

import ezdxf
from ezdxf import bbox


def shoelace(points):
    twice = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        twice += x0 * y1 - x1 * y0
    return twice / 2


def read_audited(path, failures):
    doc = ezdxf.readfile(path)
    if doc.dxfversion != "AC1009":
        failures.append(f"{path}: version {doc.dxfversion}, expected AC1009")
    auditor = doc.audit()
    for error in auditor.errors:
        failures.append(f"{path}: audit error: {error}")
    for fix in auditor.fixes:
        failures.append(f"{path}: audit fix: {fix}")
    return doc


def geometry(msp):
    """The outlines and marking lines, as comparable tuples."""
    return sorted((e.dxftype(), e.dxf.layer, str([tuple(v.dxf.location) for v in e.vertices]
                                                 if e.dxftype() == "POLYLINE" else (e.dxf.start, e.dxf.end)))
                  for e in msp if e.dxf.layer not in ("TEXT", "ENGRAVE"))


def check_label_modes(info, text_msp, failures):
    texts = [e for e in text_msp if e.dxftype() == "TEXT"]
    text_geometry = geometry(text_msp)
    strokes = read_audited(info["dxf_strokes"], failures)
    none = read_audited(info["dxf_none"], failures)
    for doc, name in ((strokes, "strokes"), (none, "none")):
        msp = doc.modelspace()
        if any(e.dxftype() == "TEXT" for e in msp):
            failures.append(f"{name}: the file has TEXT entities")
        if "TEXT" in doc.layers:
            failures.append(f"{name}: the file defines the layer TEXT")
        if geometry(msp) != text_geometry:
            failures.append(f"{name}: the outlines or marking lines differ from the file with texts")
    if "ENGRAVE" in none.layers or any(e.dxf.layer == "ENGRAVE" for e in none.modelspace()):
        failures.append("none: the file has an ENGRAVE layer or lines on it")
    engraved = [e for e in strokes.modelspace() if e.dxf.layer == "ENGRAVE"]
    if "ENGRAVE" not in strokes.layers:
        failures.append("strokes: the layer ENGRAVE is not defined")
    if {e.dxftype() for e in engraved} - {"LINE", "POLYLINE"}:
        failures.append(f"strokes: ENGRAVE holds {sorted({e.dxftype() for e in engraved})}")
    # Every text's box (its height tall, a height a character wide, as the
    # labels are placed) holds lettering, and the lettering lies in the boxes.
    boxes = []
    for t in texts:
        x, y, h, n = t.dxf.insert.x, t.dxf.insert.y, t.dxf.height, len(t.dxf.text)
        boxes.append((x - 1.2 * h, y, x + 0.35 * h, y + n * h) if t.dxf.get("rotation", 0) == 90
                     else (x, y - 0.35 * h, x + n * h, y + 1.2 * h))
    points = []
    for e in engraved:
        points += ([(v.dxf.location.x, v.dxf.location.y) for v in e.vertices] if e.dxftype() == "POLYLINE"
                   else [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])
    inside = lambda p, b: b[0] - 1e-6 <= p[0] <= b[2] + 1e-6 and b[1] - 1e-6 <= p[1] <= b[3] + 1e-6
    empty = [t.dxf.text for t, b in zip(texts, boxes) if not any(inside(p, b) for p in points)]
    if empty:
        failures.append(f"strokes: no lettering where {len(empty)} texts stood, e.g. {empty[0]!r}")
    leaders = sum(1 for e in text_msp if e.dxf.layer == "TEXT" and e.dxftype() == "LINE")
    stray = [p for p in points if not any(inside(p, b) for b in boxes)]
    if len(stray) > 2 * leaders:
        failures.append(f"strokes: {len(stray)} points of lettering outside every text's box")


def write(writer, folder, paper, *inputs):
    """Runs the writer once for the elbow; its description of what it wrote."""
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([writer, folder, paper, *inputs], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"writer failed ({run.returncode}): {run.stderr}")
    return json.loads(run.stdout)


def check(info, inputs):
    """The faults found in the files written for `inputs` (D, Rsr, S, Beta …), as lines of text."""
    B, h4 = info["B"], info["h4"]
    seam, joint = info["seam_allowance"], info["joint_allowance"]
    pieces = [(name, 2 if name.startswith("II-") else 1) for name in info["pieces"]]
    failures = []

    doc = read_audited(info["dxf"], failures)

    for name, wanted in (("$INSUNITS", 4), ("$MEASUREMENT", 1)):
        if doc.header.get(name) != wanted:
            failures.append(f"{name} = {doc.header.get(name)}, expected {wanted}")

    msp = doc.modelspace()
    kinds = {e.dxftype() for e in msp}
    if not kinds <= {"POLYLINE", "LINE", "TEXT"}:
        failures.append(f"unexpected entities {sorted(kinds)}")

    outlines = []
    for name, factor in pieces:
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
        outlines.append(points)
        xs = [p[0] for p in points]
        width = max(xs) - min(xs)
        if abs(width - B - seam) > 1e-3:
            failures.append(f"{name}: width {width}, expected B + seam allowance = {B + seam}")
        area = abs(shoelace(points))
        expected = factor * B * h4
        if seam == 0 and joint == 0 and abs(area - expected) > 5e-4 * expected:
            failures.append(f"{name}: area {area}, expected {expected} ({(area / expected - 1) * 100:+.4f} %)")

    # Marking lines stand square to the strip, strictly between its ends.
    marks = [e for e in msp if e.dxf.layer == "MARKING" and e.dxftype() == "LINE" and
             abs(e.dxf.start.x - e.dxf.end.x) < 1e-9 and abs(e.dxf.start.y - e.dxf.end.y) > 1e-9]
    left = min(p[0] for points in outlines for p in points) if outlines else 0
    ends = (left, left + B + seam)
    marks_on_ends = [e for e in marks if any(abs(e.dxf.start.x - x) < 1e-3 for x in ends)]
    if len(marks) - (len(pieces) if seam > 0 else 0) != 11 * len(pieces):
        failures.append(f"{len(marks)} vertical marking lines, expected 11 per piece (and the seam edges)")
    if marks_on_ends:
        failures.append(f"{len(marks_on_ends)} marking lines lie on the ends of the outlines")
    texts = [e for e in msp if e.dxf.layer == "TEXT" and e.dxftype() == "TEXT"]
    words = [t.dxf.text for t in texts]
    # ezdxf adds a "Standard" style on reading when the file has none.
    with open(info["dxf"], "rb") as f:
        style_records = f.read().count(b"\r\n  0\r\nSTYLE\r\n")
    styles = [s.dxf.name for s in doc.styles if s.dxf.name != "Standard"]
    if style_records != 1:
        failures.append(f"{style_records} STYLE records, expected one")
    if styles != [info["style"]]:
        failures.append(f"text styles {styles}, expected only {info['style']!r}")
    elif not doc.styles.get(info["style"]).dxf.font.lower().endswith(".ttf"):
        failures.append(f"style font file {doc.styles.get(info['style']).dxf.font!r} is not TrueType")
    off_style = [t.dxf.text for t in texts if t.dxf.get("style") != info["style"]]
    if off_style:
        failures.append(f"{len(off_style)} texts not in the style {info['style']!r}, e.g. {off_style[0]!r}")
    check_label_modes(info, msp, failures)
    for name, _ in pieces:
        if name not in words and not any(w.startswith(name + ": ") for w in words):
            failures.append(f"no name text for {name}")
    if not any(w.startswith("D = " + inputs[0] + " ") for w in words):
        failures.append("no text with the inputs")
    for index, (name, _) in enumerate(pieces, 1):
        place = f"звено {index} из {len(pieces)}"
        if not any(place in w for w in words):
            failures.append(f"no text {place!r}")

    # Everything drawn lies inside the extents the header declares.
    lo, hi = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    box = bbox.extents(msp)
    if box.extmin.x < lo[0] - 1e-3 or box.extmin.y < lo[1] - 1e-3 or \
            box.extmax.x > hi[0] + 1e-3 or box.extmax.y > hi[1] + 1e-3:
        failures.append(f"drawing {box.extmin} … {box.extmax} exceeds $EXTMIN {lo} / $EXTMAX {hi}")
    if any(abs(a - b) > 1e-3 for a, b in zip((lo[0], lo[1], hi[0], hi[1]), info["extent"])):
        failures.append(f"$EXTMIN/$EXTMAX {lo} {hi}, the layout's extent {info['extent']}")

    return failures


def main():
    info = write(*sys.argv[1:])
    failures = check(info, sys.argv[4:])
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
