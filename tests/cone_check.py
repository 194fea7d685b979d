#!/usr/bin/env python3
"""Checks the developed cone reducers against a model of their surfaces
built from first principles.

    cone_check.py WRITER

WRITER (tests/cone_write.cpp) writes each case's DXF and prints its figures.
The model: the neutral circles of the two ends (the neutral layer's table
written out again here) lie in planes L apart, the small one moved sideways
so that the two touch one line parallel to the axis for an eccentric
reducer.  The surface between them is cut into thin triangles (the
triangulation a plater lays out with a tape: each true length taken from
the 3D points) and unrolled one triangle after the other; the developed
outline read back from the DXF (ezdxf) must lie on that unrolled surface's
end curves within 0.01 mm, every marking line must be a generator of its
true 3D length, the end curves as long as the circles (pi x Dn), the area
that of the surface, the flat generator of an eccentric reducer L long;
with allowances and notches the outline stays one simple polygon (shapely).
"""
import json
import math
import subprocess
import sys
import tempfile

import ezdxf
import numpy as np
from shapely.geometry import Polygon

TOLERANCE = 0.01  # mm
FINE = 20000      # about as many triangles round the surface in the model


def neutral_diameter(d, s):
    r = d / 2 - s
    e = r / s
    if 0.1 <= e <= 0.8:
        k = 0.1239 * e + 0.3151
    elif 0.8 < e <= 4:
        k = 0.0024 * e ** 3 - 0.025 * e ** 2 + 0.0903 * e + 0.353
    elif 4 < e <= 10:
        k = 0.0329 * math.log(e) + 0.4235
    else:
        k = 0.5
    return 2 * (r + k * s)


def case(d, d2, s, length=0, half=0, ecc=0, seam=0, joint=0, marks="none", div=12):
    return (d, d2, s, length, half, ecc, seam, joint, marks, div)


# The geometry cases: no allowances, so that the outline is the development.
GEOMETRY = [
    case(530, 325, 3, 400),
    case(325, 530, 3, 400),
    case(1020, 530, 8, half=45),
    case(2020, 1020, 10, 600, div=0),
    case(530, 325, 3, 400, ecc=1),
    case(530, 219, 6, 300, ecc=1, div=24),
    case(426, 159, 4, half=60, ecc=1),
    case(108, 57, 3, 100, ecc=1, div=16),
    case(57, 32, 3, 20),
]
# Allowances and marks: the outline still closes round its development.
SHAPED = [
    case(530, 325, 3, 400, seam=10, joint=5, marks="ticks"),
    case(1020, 530, 8, half=45, seam=100, joint=50, marks="notches"),
    case(57, 32, 3, 20, seam=5, joint=10, marks="notches", div=16),
    case(530, 325, 3, 400, ecc=1, seam=10, joint=5, marks="notches"),
    case(219, 108, 4, 150, ecc=1, seam=5, marks="notches", div=24),
]


def steps(fig):
    # A whole number of model steps to a division, so that every marking
    # line is a model generator.
    n = fig["divisions"]
    return n * (FINE // n + 1)


def surface(c, fig):
    """The two neutral circles as 3D points round the surface, from the seam
    (opposite the flat side) round to it again."""
    a, b = (max(fig["neutral"]) / 2, min(fig["neutral"]) / 2)
    length = fig["length"]
    off = -(a - b) if c[5] else 0.0
    phi = math.pi + np.linspace(0, 2 * math.pi, steps(fig) + 1)
    large = np.stack([a * np.sin(phi), -a * np.cos(phi), np.zeros_like(phi)], axis=1)
    small = np.stack([b * np.sin(phi), off - b * np.cos(phi), np.full_like(phi, length)], axis=1)
    return large, small


def unrolled(large, small):
    """Unrolls the strip of triangles (large i, small i, large i+1) and
    (small i, small i+1, large i+1) into the plane by their true sides;
    the first generator along +y from the origin."""
    n = len(large)
    lo = np.zeros((n, 2))
    hi = np.zeros((n, 2))
    hi[0] = (0, np.linalg.norm(small[0] - large[0]))

    def cross(u, v):
        return u[0] * v[1] - u[1] * v[0]

    def third(p, q, dp, dq, away):
        # The point at dp from p and dq from q, across the line p-q from `away`.
        base = q - p
        d = np.linalg.norm(base)
        x = (dp * dp - dq * dq + d * d) / (2 * d)
        y = math.sqrt(max(dp * dp - x * x, 0))
        u = base / d
        v = np.array([-u[1], u[0]])
        if cross(base, away - p) > 0:
            v = -v
        return p + x * u + y * v

    for i in range(n - 1):
        behind = lo[i - 1] if i > 0 else np.array([1.0, hi[0][1] / 2])
        lo[i + 1] = third(lo[i], hi[i], np.linalg.norm(large[i + 1] - large[i]),
                          np.linalg.norm(large[i + 1] - small[i]), behind)
        hi[i + 1] = third(hi[i], lo[i + 1], np.linalg.norm(small[i + 1] - small[i]),
                          np.linalg.norm(small[i + 1] - large[i + 1]), lo[i])
    return lo, hi


def polar(points, apex, ref):
    v = points - apex
    ang = np.arctan2(v[:, 1], v[:, 0]) - math.atan2(ref[1], ref[0])
    ang = (ang + math.pi) % (2 * math.pi) - math.pi
    return np.hypot(v[:, 0], v[:, 1]), ang


def apex_of(lines):
    """The least-squares meeting point of the marking lines."""
    rows, rhs = [], []
    for p, q in lines:
        d = (q - p) / np.linalg.norm(q - p)
        n = np.array([-d[1], d[0]])
        rows.append(n)
        rhs.append(n @ p)
    return np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)[0]


def read(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    pieces = [e for e in msp if e.dxf.layer == "конус" and e.dxftype() == "POLYLINE"]
    outline = np.array([(v.dxf.location[0], v.dxf.location[1]) for v in pieces[0].vertices]) if pieces else None
    lines = [(np.array((e.dxf.start.x, e.dxf.start.y)), np.array((e.dxf.end.x, e.dxf.end.y)))
             for e in msp if e.dxf.layer == "MARKING" and e.dxftype() == "LINE"]
    return len(pieces), outline, lines


def shoelace(p):
    x, y = p[:, 0], p[:, 1]
    return 0.5 * float(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))


def check_geometry(c, fig, path, failures):
    name = ",".join(map(str, c))
    count, outline, lines = read(path)
    if count != 1:
        failures.append(f"{name}: {count} outlines on the layer конус")
        return
    large, small = surface(c, fig)
    lo, hi = unrolled(large, small)
    # The model's apex: where its first and middle generators meet.
    fine = steps(fig)
    mid = fine // 2
    model_apex = apex_of([(lo[0], hi[0]), (lo[mid], hi[mid])])
    rho_lo, ang_lo = polar(lo, model_apex, lo[mid] - model_apex)
    rho_hi, _ = polar(hi, model_apex, lo[mid] - model_apex)
    theta = 2 * abs(ang_lo[0])

    # The file's apex and its flat-side generator (the marking line in the middle).
    apex = apex_of(lines)
    n = fig["divisions"]
    if len(lines) != n - 1:
        failures.append(f"{name}: {len(lines)} marking lines, expected {n - 1}")
        return
    directions = [np.mean([p, q], axis=0) - apex for p, q in lines]
    # Angles from the lines' mean direction, which never wrap round.
    mean = np.sum([d / np.linalg.norm(d) for d in directions], axis=0)
    _, around = polar(np.array([apex + d for d in directions]), apex, mean)
    order = np.argsort(around)
    middle = lines[order[(n - 1) // 2]]
    ref = np.mean(middle, axis=0) - apex

    # Every marking line: a generator, radial, of its true 3D length.
    for rank, idx in enumerate(order):
        p, q = lines[idx]
        k = rank + 1
        i = k * fine // n
        true = float(np.linalg.norm(small[i] - large[i]))
        got = float(np.linalg.norm(q - p))
        if abs(got - true) > TOLERANCE:
            failures.append(f"{name}: marking line {k} is {got:.4f} mm, the generator {true:.4f}")
        r_p, a_p = polar(np.array([p, q]), apex, ref)
        if abs(a_p[0] - a_p[1]) * max(r_p) > TOLERANCE:
            failures.append(f"{name}: marking line {k} is not radial")
    if c[5]:
        flat = float(np.linalg.norm(middle[1] - middle[0]))
        if abs(flat - fig["length"]) > TOLERANCE:
            failures.append(f"{name}: the flat generator is {flat:.4f} mm, L = {fig['length']}")

    # Every vertex of the outline on one of the unrolled end curves.
    rho, ang = polar(outline, apex, ref)
    ang = np.abs(ang)  # the development is symmetric about its flat side
    model_a = np.abs(ang_lo[: mid + 1])[::-1]
    exp_lo = np.interp(ang, model_a, rho_lo[: mid + 1][::-1])
    exp_hi = np.interp(ang, model_a, rho_hi[: mid + 1][::-1])
    off = np.minimum(abs(rho - exp_lo), abs(rho - exp_hi))
    if off.max() > TOLERANCE:
        failures.append(f"{name}: a vertex {off.max():.4f} mm off the surface's end curves")
    if abs(ang.max() * 2 - theta) * rho.max() > TOLERANCE or abs(fig["angle"] - math.degrees(theta)) > 1e-6:
        failures.append(f"{name}: developed angle {math.degrees(ang.max() * 2)} in the file, "
                        f"{fig['angle']} stated, model {math.degrees(theta)}")

    # The end curves as long as the neutral circles; the area the surface's.
    on_lo = abs(rho - exp_lo) <= TOLERANCE
    on_hi = abs(rho - exp_hi) <= TOLERANCE
    closed = np.vstack([outline, outline[:1]])
    seg = np.linalg.norm(np.diff(closed, axis=0), axis=1)
    both_lo = on_lo & np.roll(on_lo, -1)
    both_hi = on_hi & np.roll(on_hi, -1)
    for got, dn, what in ((seg[both_lo].sum(), max(fig["neutral"]), "large"),
                          (seg[both_hi].sum(), min(fig["neutral"]), "small")):
        if abs(got - math.pi * dn) > TOLERANCE:
            failures.append(f"{name}: the {what} end curve is {got:.4f} mm, pi x Dn = {math.pi * dn:.4f}")
    tri = 0.5 * (np.linalg.norm(np.cross(small[:-1] - large[:-1], large[1:] - large[:-1]), axis=1) +
                 np.linalg.norm(np.cross(small[1:] - small[:-1], large[1:] - small[:-1]), axis=1))
    area = abs(shoelace(outline))
    if abs(area - tri.sum()) > 1e-4 * tri.sum():
        failures.append(f"{name}: area {area:.1f} mm², the surface {tri.sum():.1f}")
    if not c[5]:
        a, b = max(fig["neutral"]) / 2, min(fig["neutral"]) / 2
        slant = math.hypot(fig["length"], a - b)
        lateral = math.pi * (a + b) * slant
        if abs(tri.sum() - lateral) > 1e-5 * lateral:
            failures.append(f"{name}: the model's area {tri.sum():.1f}, pi (r1 + r2) slant {lateral:.1f}")
        r1 = a * slant / (a - b)
        if abs(fig["radii"][0] - r1) > TOLERANCE or abs(fig["radii"][1] - b * slant / (a - b)) > TOLERANCE:
            failures.append(f"{name}: radii {fig['radii']}, expected {r1}")
        if abs(fig["angle"] - 360 * a / r1) > 1e-6:
            failures.append(f"{name}: sector angle {fig['angle']}, expected {360 * a / r1}")


def check_shaped(c, fig, path, failures):
    name = ",".join(map(str, c))
    count, outline, lines = read(path)
    if count != 1 or outline is None or len(outline) < 8:
        failures.append(f"{name}: no outline")
        return
    large, small = surface(c, fig)
    lo, hi = unrolled(large, small)
    bare = abs(shoelace(np.vstack([lo, hi[::-1]])))
    area = abs(shoelace(outline))
    # The allowances add metal: at least the seam strip and both joint bands,
    # less the notches.
    if not area > bare:
        failures.append(f"{name}: area {area:.1f} mm² not above the development's {bare:.1f}")
    if not Polygon(outline).is_valid:
        failures.append(f"{name}: the outline crosses itself")
    x, y = outline[:, 0], outline[:, 1]
    if len({(round(px, 4), round(py, 4)) for px, py in zip(x, y)}) != len(outline):
        failures.append(f"{name}: a vertex repeats on the outline")


def main():
    writer = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for table, check in ((GEOMETRY, check_geometry), (SHAPED, check_shaped)):
            args = [",".join(map(str, c)) for c in table]
            out = subprocess.run([writer, folder] + args, check=True, capture_output=True, text=True).stdout
            for i, (c, line) in enumerate(zip(table, out.splitlines())):
                fig = json.loads(line)
                if "refused" in fig:
                    failures.append(f"{c}: refused: {fig['refused']}")
                    continue
                check(c, fig, f"{folder}/cone{i}.dxf", failures)
    for failure in failures:
        print(failure)
    print(f"{len(GEOMETRY) + len(SHAPED)} reducers, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
