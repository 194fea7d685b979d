#!/usr/bin/env python3
"""The root gap on the sheet developments against a model from first
principles.

    root_gap_check.py CLI FOLDER

For a table of elbows (N 2, 4, 7; gap g 0, 2, 6 mm) runs
`CLI --json --dxf --svg --segments N --root-gap G -- D RSR S BETA` (with
--pdf for N 4) in FOLDER and reads the DXF back with ezdxf.  The model: the neutral layer Dn = D - S,
B = pi Dn, alpha = Beta / (2(N - 1)); each face of a joint moves back g/2
square to the joint plane, so on the neutral layer a surface line at phi
(from the inner side, turned by the piece's seam) is

    h(phi) = (Rsr - Dn/2 cos phi) tan alpha - g / (2 cos alpha)

long from the piece's square line.  Checked, within 0.01 mm:

- every vertex of every piece's outline lies on the model's edges: a
  type-I piece one curve and its square edge, a type-II piece the curve on
  both sides of its middle line;
- every marking line drawn across a piece is as long as the model's piece
  there (h, or 2h for a type II);
- the JSON's `root_gap` and `ordinates` (h at the divisions);
- the DXF's and the SVG's headers and the PDF's cover state the gap beside
  the allowances, and the cover's report adds the heights with it; without
  a gap none of them names one;
- with a gap, the gap-free model misses the outlines (the check sees it).
"""
import json
import os
import subprocess
import sys

import ezdxf
import numpy as np
from shapely.geometry import Point, Polygon

D, RSR, S, BETA = 530.0, 800.0, 3.0, 90.0
TOLERANCE = 0.01  # mm


class Model:
    def __init__(self, segments, gap):
        self.dn = D - S
        self.B = np.pi * self.dn
        self.alpha = np.radians(BETA) / (2 * (segments - 1))
        self.gap = gap
        self.segments = segments

    def h(self, u, theta_deg, gap=None):
        g = self.gap if gap is None else gap
        phi = 2 * np.pi * np.asarray(u) / self.B + np.radians(theta_deg)
        return (RSR - self.dn / 2 * np.cos(phi)) * np.tan(self.alpha) - g / (2 * np.cos(self.alpha))


def seam_angle(piece):
    return {"inner": 0.0, "outer": 180.0}.get(piece["seam"], piece["seam"])


def residuals(model, place, type_ii, theta, points, gap=None):
    """How far each vertex lies from the nearest edge of the model's piece."""
    xs, ys = points[:, 0], points[:, 1]
    h = model.h(xs - xs.min(), theta, gap)
    if type_ii:
        base = (ys.max() + ys.min()) / 2  # the curves stand symmetric about the middle line
        edges = [base + h, base - h]
    elif place == 1:
        base = ys.max()  # the square edge on top, the curve below
        edges = [np.full_like(h, base), base - h]
    else:
        base = ys.min()  # the square edge below, the curve above
        edges = [np.full_like(h, base), base + h]
    return np.min([np.abs(ys - e) for e in edges], axis=0)


def check_case(cli, folder, segments, gap, failures):
    name = f"n{segments}_g{gap:g}"
    where = os.path.join(folder, name)
    os.makedirs(where, exist_ok=True)
    args = [cli, "--json", "--dxf", "--svg", "--segments", str(segments), "--root-gap", f"{gap:g}", "--",
            f"{D:g}", f"{RSR:g}", f"{S:g}", f"{BETA:g}"]
    if segments == 4:
        args.insert(1, "--pdf")
    run = subprocess.run(args, cwd=where, capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{name}: exit {run.returncode}: {run.stderr.strip()}")
        return
    report = json.loads(run.stdout)
    model = Model(segments, gap)
    if abs(report["Dn"] - model.dn) > 1e-9 or report["root_gap"] != gap:
        failures.append(f"{name}: JSON Dn {report['Dn']}, root_gap {report['root_gap']}")
    n = report["divisions"]
    wanted = model.h(np.arange(n // 2 + 1) * model.B / n, 0.0)
    if np.max(np.abs(np.array(report["ordinates"]) - wanted)) > 1e-6:
        failures.append(f"{name}: ordinates {report['ordinates']}, the model {list(wanted)}")

    dxf = next(os.path.join(where, f) for f in report["files"] if f.endswith(".dxf"))
    msp = ezdxf.readfile(dxf).modelspace()
    marking = [e for e in msp.query("LINE") if e.dxf.layer == "MARKING"
               and abs(e.dxf.start.x - e.dxf.end.x) < 1e-9 and abs(e.dxf.start.y - e.dxf.end.y) > 1e-6]
    gap_free_misses = 0
    for place, piece in enumerate(report["pieces"], start=1):
        lines = [e for e in msp.query("POLYLINE") if e.dxf.layer == piece["name"]]
        if len(lines) != 1:
            failures.append(f"{name} {piece['name']}: {len(lines)} outlines")
            continue
        points = np.array([(v.dxf.location.x, v.dxf.location.y) for v in lines[0].vertices])
        type_ii, theta = piece["type"] == "II", seam_angle(piece)
        off = residuals(model, place, type_ii, theta, points)
        if off.max() > TOLERANCE:
            failures.append(f"{name} {piece['name']}: a vertex {off.max():.4f} mm off the model")
        gap_free_misses += int(np.sum(residuals(model, place, type_ii, theta, points, gap=0) > 0.5))
        polygon, left = Polygon(points), points[:, 0].min()
        crossing = [m for m in marking
                    if polygon.contains(Point(m.dxf.start.x, (m.dxf.start.y + m.dxf.end.y) / 2))]
        if not crossing:
            failures.append(f"{name} {piece['name']}: no marking lines")
        for m in crossing:
            length = abs(m.dxf.end.y - m.dxf.start.y)
            model_length = (2 if type_ii else 1) * model.h(m.dxf.start.x - left, theta)
            if abs(length - model_length) > TOLERANCE:
                failures.append(f"{name} {piece['name']}: marking line at x = {m.dxf.start.x:.2f} is "
                                f"{length:.4f} mm, the model {model_length:.4f}")
    if gap > 0 and gap_free_misses == 0:
        failures.append(f"{name}: the outlines lie on the gap-free model too")
    check_stated(where, report, model, failures)


def check_stated(where, report, model, failures):
    """The headers of the DXF and the SVG, and the PDF's cover, state a gap
    as they state the allowances, and the cover's report adds the heights
    it marks; without a gap none of them names one."""
    gap = model.gap
    texts = {}
    for f in report["files"]:
        path = os.path.join(where, f)
        if f.endswith(".dxf"):
            texts[f] = open(path, encoding="cp1251").read()
        elif f.endswith(".svg"):
            texts[f] = open(path, encoding="utf-8").read()
        elif f.endswith(".pdf"):
            texts[f] = " ".join(subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True,
                                               check=True).stdout.split())
    header = f"стык 0.00 мм; зазор в корне шва {gap:.2f} мм"
    for f, text in texts.items():
        named = "зазор в корне шва" in text.lower()
        if gap == 0 and named:
            failures.append(f"{f}: names a root gap without one")
        if gap > 0 and not f.endswith(".pdf") and header not in text:
            failures.append(f"{f}: no «{header}» in its header")
        if gap > 0 and f.endswith(".pdf"):
            h1 = f"{model.h(0.0, 0.0):.2f}"
            for wanted in (f"на стык 0.00 мм; зазор в корне шва {gap:.2f} мм.",
                           f"Зазор в корне шва: {gap:g} мм; высоты с зазором: h1 = {h1};"):
                if wanted not in text:
                    failures.append(f"{f}: no «{wanted}» on the cover")


def main():
    cli, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    failures = []
    for segments in (2, 4, 7):
        for gap in (0.0, 2.0, 6.0):
            check_case(cli, folder, segments, gap, failures)
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
