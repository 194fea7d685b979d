#!/usr/bin/env python3
"""Checks the plates of a sheet plan against the elbow's own geometry.

    plate_check.py CLI FOLDER ARG...

Runs `CLI --json --dxf ARG...` in FOLDER/plates (ARG a job whose pieces are
rolled from plates, one copy) and once more in FOLDER/whole on a sheet that
takes every piece whole.  Each piece is read back from the DXF with ezdxf,
turned back into its own frame from the JSON's position and turn, and its
first edge (x = 0, a longitudinal seam) is placed round the pipe from its
height alone: a type-I piece is h(φ) high there, a type-II piece 2h(φ),

    h(φ) = (Rsr − cos φ × Dn/2) × tan α − g / (2 cos α),   Dn = D − S,

α = Beta / (2(N − 1)), g the root gap,

with the sign of φ from the way the height grows along the strip.  Then:
every plate edge stands on a marking line (φ a multiple of 360°/N, N the
JSON's divisions); no plate edge of a segment stands on the surface line
of a seam or plate edge of the segment next to it; and every segment keeps
its match marks: on each curved edge one V-notch (or one tick's bar on the
marking layer) at each quarter point, 0°, 90°, 180°, 270°, that is not a
seam, counted on the plates, on the whole pieces, and against each other.
"""
import collections
import json
import math
import os
import re
import subprocess
import sys

import ezdxf
from shapely.geometry import LineString, Point, Polygon

ON_LINE = 0.2  # degrees: the heights' four decimals place an edge far closer
QUARTERS = (0, 90, 180, 270)


def option(args, name):
    for i, a in enumerate(args):
        if a == name:
            return args[i + 1]
    return None


def without(args, name):
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a == name:
            skip = True
        else:
            out.append(a)
    return out


def run(cli, folder, args):
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    done = subprocess.run([cli, "--json", "--dxf", "--nest-seconds", "0.2", *args], cwd=folder,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"otvod4-cli failed ({done.returncode}): {done.stderr}")
    return json.loads(done.stdout.splitlines()[-1])


def segment_of(name):
    return re.sub(r"[а-я]\d*$", "", name)


def own_frame(points, x, y, rotation):
    a = -math.radians(rotation)
    c, s = math.cos(a), math.sin(a)
    return [((px - x) * c - (py - y) * s, (px - x) * s + (py - y) * c) for px, py in points]


def height_at(polygon, x):
    cut = polygon.intersection(LineString([(x, -1e6), (x, 1e6)]))
    lo, hi = cut.bounds[1], cut.bounds[3]
    return hi - lo


def first_edge_angle(outline, type_ii, elbow):
    """Degrees round the pipe of the piece's edge at x = 0, from its height."""
    polygon = Polygon(outline)
    start = polygon.bounds[0]  # 0 but for the files' rounding
    h0 = height_at(polygon, start + 1e-3)
    h1 = height_at(polygon, start + 3.0)
    if type_ii:
        h0, h1 = h0 / 2, h1 / 2
    t, rsr, half, setback = elbow
    h0 += setback  # the root gap takes it from every surface line
    cosine = max(-1.0, min(1.0, (rsr - h0 / t) / half))
    phi = math.degrees(math.acos(cosine))
    if h1 < h0:
        phi = -phi
    return phi % 360


def near(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d) < ON_LINE


def notches(outline):
    """V-notches: a vertex 2 mm deep between two 2 mm either side along the edge."""
    count = 0
    n = len(outline)
    for i in range(n):
        (xa, ya), (xv, yv), (xb, yb) = outline[i - 1], outline[i], outline[(i + 1) % n]
        if abs(abs(xv - xa) - 2) < 1e-3 and abs(abs(xb - xv) - 2) < 1e-3 and (xb - xv) * (xv - xa) > 0 \
                and abs(abs(yv - (ya + yb) / 2) - 2) < 0.1:
            count += 1
    return count


def read(folder, report):
    """Every placed piece: its name, own outline, turn-back frame and marks."""
    pieces = []
    for name, sheet in zip(sorted((f for f in report["files"] if f.endswith(".dxf")),
                                  key=lambda f: int(re.search(r"sheet(\d+)", f).group(1))),
                           report["sheets"]):
        msp = ezdxf.readfile(os.path.join(folder, name)).modelspace()
        outlines = {e.dxf.layer: [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
                    for e in msp.query("POLYLINE") if e.dxf.layer not in ("SHEET", "MARKING", "TEXT", "0")}
        bars = [e for e in msp.query("LINE") if e.dxf.layer == "MARKING"
                and abs(math.hypot(e.dxf.end[0] - e.dxf.start[0], e.dxf.end[1] - e.dxf.start[1]) - 4) < 1e-3]
        for p in sheet["pieces"]:
            placed = outlines[p["layer"]]
            polygon = Polygon(placed)
            ticks = sum(1 for b in bars if polygon.covers(
                Point((b.dxf.start[0] + b.dxf.end[0]) / 2, (b.dxf.start[1] + b.dxf.end[1]) / 2)))
            own = own_frame(placed, p["x"], p["y"], p["rotation"])
            pieces.append({"name": p["name"], "outline": own, "notches": notches(own), "ticks": ticks})
    return pieces


def main():
    cli, folder, *args = sys.argv[1:]
    plated = run(cli, os.path.join(folder, "plates"), args)
    head, tail = args[:args.index("--")], args[args.index("--"):]
    whole_args = without(without(head, "--max-plate"), "--sheet") + ["--sheet", "20000x20000"] + tail
    whole = run(cli, os.path.join(folder, "whole"), whole_args)

    d, rsr, s, beta = (plated["inputs"][k] for k in ("D", "Rsr", "S", "Beta"))
    segments = plated["segments"]
    n = plated["divisions"]
    alpha = math.radians(beta) / (2 * (segments - 1))
    elbow = (math.tan(alpha), rsr, (d - s) / 2, plated["root_gap"] / (2 * math.cos(alpha)))
    marks = option(args, "--marks") or "none"
    failures = []
    order = [p["name"] for p in plated["pieces"]]  # the segments, inlet to outlet

    def by_segment(report, sub):
        seams = collections.defaultdict(list)
        counts = collections.Counter()
        for piece in read(os.path.join(folder, sub), report):
            segment = segment_of(piece["name"])
            angle = first_edge_angle(piece["outline"], segment.startswith("II"), elbow)
            seams[segment].append((piece["name"], angle, piece["name"] != segment))
            counts[segment] += piece["notches"] if marks == "notches" else piece["ticks"]
        return seams, counts

    plate_seams, plate_marks = by_segment(plated, "plates")
    whole_seams, whole_marks = by_segment(whole, "whole")
    if not any(plate for cuts in plate_seams.values() for _, _, plate in cuts):
        failures.append("no piece is rolled from plates")
    for segment, cuts in plate_seams.items():
        for name, angle, plate in cuts:
            if plate and not near(angle, round(angle * n / 360) * 360 / n):
                failures.append(f"{name}: cut at {angle:.3f}°, off the {n} marking lines "
                                f"(nearest {round(angle * n / 360) * 360 / n:.3f}°)")
    for a, b in zip(order, order[1:]):
        if not any(p for _, _, p in plate_seams[a] + plate_seams[b]):
            continue
        for name_a, angle_a, _ in plate_seams[a]:
            for name_b, angle_b, _ in plate_seams[b]:
                if near(angle_a, angle_b):
                    failures.append(f"seams of {name_a} and {name_b} meet at {angle_a:.2f}°")
    if marks != "none":
        for segment in order:
            edges = 2 if segment.startswith("II") else 1
            expect_plates = edges * sum(1 for q in QUARTERS if not any(near(q, a) for _, a, _ in plate_seams[segment]))
            expect_whole = edges * sum(1 for q in QUARTERS if not any(near(q, a) for _, a, _ in whole_seams[segment]))
            if plate_marks[segment] != expect_plates or whole_marks[segment] != expect_whole:
                failures.append(f"{segment}: {plate_marks[segment]} {marks} on its plates, {whole_marks[segment]} "
                                f"whole; the quarter points off its seams ask for {expect_plates} and {expect_whole}")
    if failures:
        sys.exit("\n".join(failures[:40]))
    total = sum(len(c) for c in plate_seams.values())
    print(f"{total} pieces on {n} divisions, {sum(plate_marks.values())} {marks} on plates, "
          f"{sum(whole_marks.values())} on whole pieces")


if __name__ == "__main__":
    main()
