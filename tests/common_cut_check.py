#!/usr/bin/env python3
"""Reads a common-cut layout back with independent libraries.

    common_cut_check.py CLI FOLDER ARG...

Runs `CLI --json --dxf --common-cut ARG...` in FOLDER and the same without
--common-cut in FOLDER/plain, then checks against a model of the elbow
written here from the curve itself:

- the joints cut once are the neighbouring pairs whose seams lie half a
  turn apart, the others are named as left apart;
- the saved length is the joints times the length of the mitre curve
  y = (Rsr - cos(2 pi s + theta) Dn/2) t over x = s B, 0 <= s <= 1 + a/B,
  measured as a polyline of 400 000 chords;
- the DXF has one open polyline on COMMON a joint cut once, lying on the
  model's curve, and coinciding within 0.01 mm with the lower edge of the
  piece above and the upper edge of the piece below;
- no two pieces overlap (intersection area within 0.01 mm^2 per mm of
  curve), the pieces of a joint cut once touch, the others keep the gap;
- every piece is the outline it is without --common-cut, moved up or down;
- the text report's line names the joints and the saved length.
"""
import json
import math
import os
import subprocess
import sys

import ezdxf
import numpy as np
from shapely.geometry import LineString, Polygon

COINCIDE = 0.01  # mm
PIECE_GAP = 10  # mm, between pieces that share no cut


def option(args, name, default=None):
    for i, a in enumerate(args):
        if a == name:
            return args[i + 1]
        if a.startswith(name + "="):
            return a.split("=", 1)[1]
    return default


def seam_angles(args, n):
    """The seams of the segments, inlet to outlet, by the placement rule."""
    angle = option(args, "--seam-angle")
    if angle is not None:
        first = float(angle)
        return [(first + 180 * (i % 2)) % 360 for i in range(n)]
    seams = option(args, "--seams", "alternate")
    return {
        "alternate": [180 * (i % 2) for i in range(n)],
        "side": [90 + 180 * (i % 2) for i in range(n)],
        "inner": [0] * n,
        "outer": [180] * n,
    }[seams]


def run(cli, folder, args):
    os.makedirs(folder, exist_ok=True)
    out = subprocess.run([cli] + args, cwd=folder, capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"{cli} {' '.join(args)}: exit {out.returncode}\n{out.stderr}")
    return out.stdout


def outlines(path, names):
    doc = ezdxf.readfile(path)
    pieces = {}
    common = []
    for e in doc.modelspace().query("POLYLINE"):
        points = [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        if e.dxf.layer in names:
            assert e.is_closed, f"{e.dxf.layer} is not closed"
            pieces[e.dxf.layer] = points
        elif e.dxf.layer == "COMMON":
            assert not e.is_closed, "a common cut is an open polyline"
            common.append(points)
    layers = [layer.dxf.name for layer in doc.layers]
    return pieces, common, layers


def edges(outline):
    """The lower edge (left to right) and the upper edge (left to right)."""
    k = 0
    while k + 1 < len(outline) and outline[k + 1][0] > outline[k][0]:
        k += 1
    return outline[: k + 1], list(reversed(outline[k + 1 :]))


def curve_length(dn, b, t, theta, s_end):
    s = np.linspace(0, s_end, 400001)
    x = s * b
    y = -np.cos(2 * np.pi * s + math.radians(theta)) * dn / 2 * t
    return float(np.sum(np.hypot(np.diff(x), np.diff(y))))


def check_common_line(line, upper, lower, model, name):
    """The shared cut lies on the model's curve and on both pieces' edges."""
    xs = np.array([p[0] for p in line])
    ys = np.array([p[1] for p in line])
    # y + h(x) is the piece's base less its allowance: one constant.
    offset = ys + model(xs - xs[0])
    assert offset.max() - offset.min() <= 2e-3, f"{name}: the common cut leaves the curve by {offset.ptp()}"
    shared = LineString(line)
    for edge, what in ((edges(upper)[0], "lower edge above"), (edges(lower)[1], "upper edge below")):
        distance = shared.hausdorff_distance(LineString(edge))
        assert distance <= COINCIDE, f"{name}: the {what} is {distance:.4f} mm from the common cut"


def main():
    cli, folder, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    report = json.loads(run(cli, folder, ["--json", "--dxf", "--common-cut"] + args))
    text = run(cli, os.path.join(folder, "text"), ["--dxf", "--common-cut"] + args)
    run(cli, os.path.join(folder, "plain"), ["--dxf"] + args)
    names = [p["name"] for p in report["pieces"]]
    n = len(names)
    seams = seam_angles(args, n)

    # Which joints are one curve.
    joined = [k for k in range(n - 1) if abs(abs(seams[k] - seams[k + 1]) - 180) < 1e-9]
    unjoined = [[names[k], names[k + 1]] for k in range(n - 1) if k not in joined]
    cc = report["common_cut"]
    assert cc["joints"] == len(joined), (cc, joined)
    assert cc["unjoined"] == unjoined, (cc["unjoined"], unjoined)

    # The saved length against the curve's own length.
    dn, b = report["Dn"], report["B"]
    beta = math.radians(report["inputs"]["Beta"])
    t = math.tan(beta / (2 * (n - 1)))
    s_end = 1 + float(option(args, "--seam-allowance", "0")) / b
    length = curve_length(dn, b, t, seams[0], s_end)
    assert abs(cc["curve_length_mm"] - length) <= COINCIDE, (cc["curve_length_mm"], length)
    assert abs(cc["saved_length_mm"] - len(joined) * length) <= COINCIDE * max(1, len(joined))
    figure = f"{cc['saved_length_mm']:.2f}"
    assert f"Общий рез: стыков {len(joined)}, длина реза меньше на {figure} мм" in text, text

    stem = [f for f in report["files"] if f.endswith(".dxf")]
    assert len(stem) == 1 and stem[0].endswith("-common.dxf"), report["files"]
    pieces, common, layers = outlines(os.path.join(folder, stem[0]), names)
    assert sorted(pieces) == sorted(names), (sorted(pieces), names)
    assert ("COMMON" in layers) == bool(joined), layers
    assert len(common) == len(joined), (len(common), joined)

    # Each shared cut on the curve and on both its pieces' edges.
    for line, k in zip(common, joined):
        theta = math.radians(seams[k])
        model = lambda x, th=theta: (report["inputs"]["Rsr"] - np.cos(2 * np.pi * x / b + th) * dn / 2) * t
        check_common_line(line, pieces[names[k]], pieces[names[k + 1]], model, f"{names[k]}/{names[k + 1]}")

    # Nothing overlaps; joints cut once touch, the others keep the gap.
    polygons = [Polygon(pieces[name]) for name in names]
    for i in range(n):
        assert polygons[i].is_valid, names[i]
        for j in range(i + 1, n):
            overlap = polygons[i].intersection(polygons[j]).area
            assert overlap <= COINCIDE * length, f"{names[i]} and {names[j]} overlap by {overlap} mm²"
        if i + 1 < n:
            apart = polygons[i].distance(polygons[i + 1])
            if i in joined:
                assert apart <= COINCIDE, f"{names[i]} and {names[i + 1]} are {apart} mm apart"
            else:
                assert apart >= PIECE_GAP - COINCIDE, f"{names[i]} and {names[i + 1]} only {apart} mm apart"

    # The same outlines as without common cuts, only moved along y.
    plain_stem = [f for f in os.listdir(os.path.join(folder, "plain")) if f.endswith(".dxf")]
    plain, plain_common, _ = outlines(os.path.join(folder, "plain", plain_stem[0]), names)
    assert not plain_common
    for name in names:
        a, p = np.array(pieces[name]), np.array(plain[name])
        assert a.shape == p.shape, name
        assert np.abs(a[:, 0] - p[:, 0]).max() <= 1e-4, name
        dy = a[:, 1] - p[:, 1]
        assert dy.max() - dy.min() <= 2e-4, f"{name} changed its shape"
    print(f"{n} pieces, {len(joined)} common cuts of {length:.3f} mm")


if __name__ == "__main__":
    main()
