#!/usr/bin/env python3
"""Reads a cutting layout's pieces back and checks that what is drawn on a
piece stays on it.

    pieces_check.py CLI FOLDER ARG...

Runs `CLI --json --dxf ARG...` (and again with `--labels strokes`) in
FOLDER, opens the DXF with ezdxf and the pieces' outlines with shapely, and
checks:

- every outline is a simple polygon (shapely's is_valid);
- the match marks against a model of the elbow from first principles: the
  mitre curve h(phi) = (Rsr - cos(phi) Dn/2) tan(Beta / (2(N - 1))) less
  the root gap's g / (2 cos(Beta / (2(N - 1)))), the joint allowance outside it, the straight ends, and the quarter points of
  each piece's seam.  A mark belongs at a quarter point exactly when it
  leaves at least 2 mm of metal across the piece along its marking line
  (from a notch's tip and flank ends, or a tick's bar, to the opposite edge
  and its own mark) and, for a notch, stands half its width clear of the
  strip's ends.  The piece's section at the quarter point shows the notches
  cut there; the ticks' bars are counted; the JSON's `marks_left_out` counts
  the marks the model leaves out, one for each edge;
- every tick and its bar lies on its piece;
- every piece's label (its box as the labels are placed: a capital's
  height above the baseline, 0.35 of it below, a height a character) lies
  inside its piece, no name stands beside a piece ROOMY high, and a name
  on a piece TALL high is at least FULL_NAME high; with the
  labels as strokes, every stroke below the header and left of the pieces'
  ends (where names beside a piece stand) lies inside a piece.
"""
import json
import math
import os
import subprocess
import sys

import ezdxf
from shapely.geometry import LineString, Polygon, box

NOTCH_DEPTH = 2.0
NOTCH_HALF_WIDTH = 2.0
TICK_LENGTH = 5.0
LIGAMENT = 2.0
TOLERANCE = 1e-3  # mm: the file's coordinates
DESCENT = 0.35
# mm: a piece at least this high has room for its name block at the
# smallest size (three lines 1.5 mm high and more), and never has its name
# set beside it.
ROOMY = 30
# mm: a piece at least TALL high has its name at least at full size.
TALL = 300
FULL_NAME = 6


def xy(v):
    return (v.x, v.y)


def option(args, name, default):
    for i, a in enumerate(args):
        if a == name:
            return args[i + 1]
    return default


def seam_angles(report):
    """The seam angle of every piece, degrees from the inner side."""
    names = [p["name"] for p in report["pieces"]]
    seam = report["seam"]
    angles = []
    for k, piece in enumerate(report["pieces"]):
        if isinstance(piece["seam"], (int, float)):
            angles.append(float(piece["seam"]))
        elif seam == "side":
            angles.append(90.0 if k % 2 == 0 else 270.0)
        else:
            angles.append(0.0 if piece["seam"] == "inner" else 180.0)
    return dict(zip(names, angles))


class Model:
    """The elbow's pieces as the mitre curve gives them."""

    def __init__(self, report):
        self.rsr = report["bases"]["Rsr_axis"]
        self.dn = report["Dn"]
        self.B = report["B"]
        n = report["segments"]
        alpha = report["inputs"]["Beta_rad"] / (2 * (n - 1))
        self.t = math.tan(alpha)
        # A root gap moves each face back g/2 square to the joint plane.
        self.setback = report["root_gap"] / (2 * math.cos(alpha))
        self.joint = report["joint_allowance"]
        self.seam = report["seam_allowance"]
        self.straight = report["straight_ends_mm"]
        self.segments = n
        self.angles = seam_angles(report)

    def h(self, u, theta):
        return (self.rsr - math.cos(2 * u / self.dn + math.radians(theta)) * self.dn / 2) * self.t - self.setback

    def quarters(self, theta):
        us = []
        for k in range(4):
            u = ((k * 90 - theta) % 360) / 360 * self.B
            if 1e-9 < u < self.B - 1e-9:
                us.append(u)
        return sorted(us)

    def piece(self, name, place):
        """Curved edges (1 or 2), the straight end's length, the seam angle."""
        edges = 2 if name.startswith("II-") else 1
        end = self.straight[0] if place == 1 else self.straight[1] if place == self.segments else 0
        return edges, end, self.angles[name]

    def section(self, name, place, u, cut=True):
        """The piece's height along the marking line at u, without marks."""
        edges, end, theta = self.piece(name, place)
        return edges * (self.h(u, theta) + (self.joint if cut else 0)) + end

    def notch_ligament(self, name, place, u):
        edges = self.piece(name, place)[0]
        w = NOTCH_HALF_WIDTH  # along the strip, mm
        return min(self.section(name, place, u - w), self.section(name, place, u + w),
                   self.section(name, place, u) - edges * NOTCH_DEPTH)

    def tick_ligament(self, name, place, u):
        edges = self.piece(name, place)[0]
        return self.section(name, place, u, cut=False) - edges * TICK_LENGTH


def pieces_of(msp, report):
    out = []
    for place, p in enumerate(report["pieces"], start=1):
        lines = [e for e in msp.query("POLYLINE") if e.dxf.layer == p["name"]]
        points = [(v.dxf.location.x, v.dxf.location.y) for v in lines[0].vertices] if lines else []
        out.append((p["name"], place, Polygon(points) if len(points) >= 3 else None))
    return out


def section_at(polygon, x):
    _, y0, _, y1 = polygon.bounds
    return polygon.intersection(LineString([(x, y0 - 1), (x, y1 + 1)])).length


def check_marks(msp, report, marks, pieces, failures):
    model = Model(report)
    expected_left_out = 0
    bars = [e for e in msp.query("LINE") if e.dxf.layer == "MARKING" and abs(e.dxf.start.y - e.dxf.end.y) < 1e-9
            and abs(abs(e.dxf.end.x - e.dxf.start.x) - 2 * 2.0) < 1e-6]
    for name, place, polygon in pieces:
        measured = polygon is not None and polygon.is_valid  # or reported
        left = polygon.bounds[0] if measured else 0
        edges = model.piece(name, place)[0]
        fit = 0
        for u in model.quarters(model.angles[name]):
            if marks == "notches":
                ligament = model.notch_ligament(name, place, u)
                clear = u - NOTCH_HALF_WIDTH > 0 and u + NOTCH_HALF_WIDTH < model.B + model.seam
            else:
                ligament = model.tick_ligament(name, place, u)
                clear = True
            if abs(ligament - LIGAMENT) < 0.01:
                continue  # too near the rule's edge for the file's precision
            fits = clear and ligament >= LIGAMENT
            fit += fits
            expected_left_out += 0 if fits else edges
            if marks == "notches" and measured:
                seen = section_at(polygon, left + u)
                wanted = model.section(name, place, u) - (edges * NOTCH_DEPTH if fits else 0)
                if abs(seen - wanted) > 0.005:
                    failures.append(f"{name}: section at u = {u:.2f} is {seen:.4f} mm, the model gives {wanted:.4f} "
                                    f"({'notched' if fits else 'no notch'}, ligament {ligament:.3f})")
        if marks == "ticks" and measured:
            on = [b for b in bars if polygon.buffer(TOLERANCE).covers(LineString([xy(b.dxf.start), xy(b.dxf.end)]))]
            if len(on) != fit * edges:
                failures.append(f"{name}: {len(on)} tick bars, the model fits {fit * edges}")
    if report.get("marks_left_out") != expected_left_out:
        failures.append(f"JSON marks_left_out {report.get('marks_left_out')}, the model leaves out {expected_left_out}")


def check_ticks_on_pieces(msp, report, pieces, failures):
    """Every tick (a short line along a marking line) and its bar lie on a piece."""
    polygons = [p.buffer(TOLERANCE) for _, _, p in pieces if p is not None]
    tick = TICK_LENGTH + report["joint_allowance"]
    for e in msp.query("LINE"):
        line = LineString([xy(e.dxf.start), xy(e.dxf.end)])
        if e.dxf.layer != "MARKING" or not (abs(line.length - tick) < 1e-6 or abs(line.length - 4) < 1e-6):
            continue
        if not any(p.covers(line) for p in polygons):
            failures.append(f"tick {line.wkt} lies off every piece")


def label_box(t):
    x, y, h, n = t.dxf.insert.x, t.dxf.insert.y, t.dxf.height, len(t.dxf.text)
    if t.dxf.get("rotation", 0) == 90:
        return box(x - h, y, x + DESCENT * h, y + n * h)
    return box(x, y - DESCENT * h, x + n * h, y + h)


def check_labels(msp, report, pieces, header_floor, failures):
    polygons = [p.buffer(TOLERANCE) for _, _, p in pieces if p is not None]
    for t in msp.query("TEXT"):
        if t.dxf.insert.y > header_floor:
            continue
        beside = [(name, p) for name, _, p in pieces if t.dxf.text.startswith(name + ": ")]
        if beside:
            name, polygon = beside[0]
            if polygon.bounds[3] - polygon.bounds[1] >= ROOMY:
                failures.append(f"name set beside its piece: {t.dxf.text!r}")
            continue
        b = label_box(t)
        if not any(p.covers(b) for p in polygons):
            failures.append(f"label {t.dxf.text!r} {b.bounds} leaves its piece")
        named = [p for name, _, p in pieces if name == t.dxf.text and p is not None]
        if named and named[0].bounds[3] - named[0].bounds[1] >= TALL and t.dxf.height < FULL_NAME - TOLERANCE:
            failures.append(f"name {t.dxf.text!r} {t.dxf.height:.2f} mm high on a piece {TALL} mm high or more")


def check_strokes(path, pieces, header_floor, failures):
    # Names beside their pieces (right of them all) are the labels' check.
    right = max(p.bounds[2] for _, _, p in pieces if p is not None)
    polygons = [p.buffer(TOLERANCE) for _, _, p in pieces if p is not None]
    outside = 0
    msp = ezdxf.readfile(path).modelspace()
    for e in msp:
        if e.dxf.layer != "ENGRAVE":
            continue
        points = ([xy(v.dxf.location) for v in e.vertices] if e.dxftype() == "POLYLINE"
                  else [xy(e.dxf.start), xy(e.dxf.end)])
        if min(p[1] for p in points) > header_floor or min(p[0] for p in points) >= right - TOLERANCE:
            continue
        stroke = LineString(points) if len(points) > 1 else None
        if stroke is not None and not any(p.covers(stroke) for p in polygons):
            outside += 1
    if outside:
        failures.append(f"{outside} engraving strokes outside every piece")


def run(cli, folder, args, extra=()):
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    done = subprocess.run([cli, "--json", "--dxf", *extra, *args], cwd=folder, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"otvod4-cli failed ({done.returncode}): {done.stderr}")
    report = json.loads(done.stdout)
    dxf = [f for f in report["files"] if f.endswith(".dxf")][0]
    return report, os.path.join(folder, dxf)


def main():
    cli, folder, *args = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    failures = []
    report, path = run(cli, folder, args)
    msp = ezdxf.readfile(path).modelspace()
    pieces = pieces_of(msp, report)
    for name, _, polygon in pieces:
        if polygon is None:
            failures.append(f"{name}: no outline")
        elif not polygon.is_valid:
            failures.append(f"{name}: the outline is not a simple polygon")
    marks = option(args, "--marks", "none")
    if marks != "none":
        check_marks(msp, report, marks, pieces, failures)
    check_ticks_on_pieces(msp, report, pieces, failures)
    header_floor = max(p.bounds[3] for _, _, p in pieces if p is not None) + 1
    check_labels(msp, report, pieces, header_floor, failures)
    _, strokes = run(cli, folder, args, ["--labels", "strokes"])
    check_strokes(strokes, pieces, header_floor, failures)
    if failures:
        sys.exit("\n".join(failures[:40]) + f"\n{len(failures)} failures")
    print(f"{len(pieces)} pieces, marks {marks}: {report.get('marks_left_out', 0)} left out")


if __name__ == "__main__":
    main()
