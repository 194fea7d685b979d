#!/usr/bin/env python3
"""Checks the reducing elbow's files against a model of it built in 3D from
first principles.

    reducing_check.py CLI

For a table of elbows CLI writes the DXF and the JSON.  The model: the
neutral frustum has its axis along z, radius r1 at z = 0 and r2 at z = H
(the JSON's neutral diameters; H is found again here).  Joint plane k
passes through the axis at z_k with its normal tilted by +theta, -theta,
+theta ... from the axis in the xz plane, theta = Beta / (2 (N - 1)).  The
pieces are assembled with 3D rotation matrices: the piece past joint k
turns half a turn about the plane's normal through the centre of the
joint's ellipse, the centre taken as the middle of the ellipse's major
axis found from the two generators in the bend's plane.  Each z_k is
found by the secant method so that the next piece's axis passes at Rsr
from the bend centre, and H by the same so that the outlet ends on the
arc's end: the rule the program states, solved a second way.

Checked against the model: the two faces of every joint are the same
ellipse (points of one face turned onto the other), the bend angle
(inlet axis to outlet axis) is Beta, the axes' deviation from the arc and
the cut positions are those of the JSON, every marking line in the DXF is
a generator as long as the model's (within 0.01 mm) and all of a piece's
lines meet in one point (the apex, radial in the development), every
vertex of an outline lies, read back about that apex, on the piece's own
cuts (within 0.01 mm), and the pieces' areas add up to the frustum's
lateral area pi (r1 + r2) slant.
"""
import json
import math
import os
import subprocess
import sys
import tempfile

import ezdxf
import numpy as np
from shapely.geometry import Point, Polygon

TOL = 0.01
CASES = [
    # D, Rsr, S, Beta, N, D2
    (530, 800, 3, 90, 3, 325),
    (530, 800, 3, 90, 4, 700),
    (530, 800, 3, 90, 6, 325),
    (530, 800, 3, 90, 6, 1060),
    (325, 600, 4, 60, 4, 219),
    (219, 500, 2, 45, 3, 273),
    (530, 800, 3, 90, 5, 265),
]


def rot(axis, angle):
    axis = axis / np.linalg.norm(axis)
    k = np.array([[0, -axis[2], axis[1]], [axis[2], 0, -axis[0]], [-axis[1], axis[0], 0]])
    return np.eye(3) + math.sin(angle) * k + (1 - math.cos(angle)) * k @ k


class Cone:
    def __init__(self, r1, r2, h):
        self.r1, self.r2, self.h = r1, r2, h

    def r(self, z):
        return self.r1 + (self.r2 - self.r1) * z / self.h

    def meet(self, z0, normal, phi):
        """Where the generator at phi meets the plane through (0, 0, z0)."""
        # point (r(z) cos phi, r(z) sin phi, z); bisect on the plane's side
        def f(z):
            p = np.array([self.r(z) * math.cos(phi), self.r(z) * math.sin(phi), z])
            return np.dot(normal, p - np.array([0, 0, z0]))
        lo, hi = -self.h, 2 * self.h
        flo = f(lo)
        for _ in range(80):
            mid = (lo + hi) / 2
            if (f(mid) > 0) == (flo > 0):
                lo, flo = mid, f(mid)
            else:
                hi = mid
        z = (lo + hi) / 2
        return np.array([self.r(z) * math.cos(phi), self.r(z) * math.sin(phi), z])


def normal_of(k, theta):
    t = theta if k % 2 == 1 else -theta
    return np.array([math.sin(t), 0.0, math.cos(t)])


class Elbow:
    """The assembled elbow for the cone `cone` and cuts `zs`."""

    def __init__(self, cone, zs, theta):
        self.cone, self.zs, self.theta = cone, zs, theta
        self.motions = [(np.eye(3), np.zeros(3))]  # piece k: p -> R p + t
        self.centres = []
        for k, z in enumerate(zs, start=1):
            n = normal_of(k, theta)
            a, b = cone.meet(z, n, 0.0), cone.meet(z, n, math.pi)
            c = (a + b) / 2
            turn = rot(n, math.pi)
            R, t = self.motions[-1]
            # next(p) = prev(turn (p - c) + c)
            R2 = R @ turn
            t2 = R @ (c - turn @ c) + t
            self.motions.append((R2, t2))
            self.centres.append(c)

    def axis(self, k):
        R, t = self.motions[k]
        z_from = 0 if k == 0 else self.zs[k - 1]
        z_to = self.cone.h if k == len(self.zs) else self.zs[k]
        return R @ np.array([0, 0, z_from]) + t, R @ np.array([0, 0, z_to]) + t, R @ np.array([0, 0, 1.0])


def line_distance(p, d, o):
    v = o - p
    return np.linalg.norm(v - np.dot(v, d) * d)


def solve_cuts(cone, n, theta, rsr, o):
    zs = []
    for k in range(1, n):
        def miss(z):
            e = Elbow(cone, zs + [z], theta)
            p, _, d = e.axis(k)
            return line_distance(p, d, o) - rsr
        z0 = (zs[-1] if zs else 0) + rsr * math.tan(theta)
        z1 = z0 + 1
        f0, f1 = miss(z0), miss(z1)
        for _ in range(50):
            if abs(f1) < 1e-10 or f1 == f0:
                break
            z0, z1 = z1, z1 - f1 * (z1 - z0) / (f1 - f0)
            f0, f1 = f1, miss(z1)
        zs.append(z1)
    return zs


def build(r1, r2, rsr, beta, n):
    theta = beta / (2 * (n - 1))
    o = np.array([rsr, 0, 0])
    arc_end = np.array([rsr - rsr * math.cos(beta), 0, rsr * math.sin(beta)])

    def outlet_miss(h):
        cone = Cone(r1, r2, h)
        zs = solve_cuts(cone, n, theta, rsr, o)
        e = Elbow(cone, zs, theta)
        _, end, d = e.axis(n - 1)
        return np.dot(end - arc_end, d), e

    h = 2 * (n - 1) * rsr * math.tan(theta)
    for _ in range(50):
        miss, e = outlet_miss(h)
        if abs(miss) < 1e-9:
            break
        h -= miss
    return e


def assert_close(what, got, want, tol=TOL):
    if not abs(got - want) <= tol:
        raise AssertionError(f"{what}: {got} != {want} (tolerance {tol})")


def check_model(e, case, data):
    d, rsr, s, beta_deg, n, d2 = case
    beta = math.radians(beta_deg)
    red = data["reducing"]
    # Every joint closes: the face of piece k and that of piece k + 1 at
    # joint k are one ellipse in the bend.
    for k, z in enumerate(e.zs, start=1):
        nrm = normal_of(k, e.theta)
        for phi in np.linspace(0, 2 * math.pi, 24, endpoint=False):
            p = e.cone.meet(z, nrm, phi)
            R, t = e.motions[k - 1]
            here = R @ p + t
            # the same ellipse seen from the next piece: the point of its face
            # that the half turn brought here
            turn = rot(nrm, math.pi)
            c = e.centres[k - 1]
            q = turn @ (p - c) + c  # on the cone again, and on the plane
            assert_close("on the cone", math.hypot(q[0], q[1]), e.cone.r(q[2]), 1e-6)
            assert_close("on the plane", np.dot(nrm, q - np.array([0, 0, z])), 0, 1e-6)
            R2, t2 = e.motions[k]
            there = R2 @ q + t2
            assert_close(f"joint {k} closes", np.linalg.norm(here - there), 0, 1e-6)
    _, _, d_in = e.axis(0)
    _, _, d_out = e.axis(n - 1)
    assert_close("bend angle", math.degrees(math.acos(np.clip(np.dot(d_in, d_out), -1, 1))), beta_deg, 1e-9)
    o = np.array([rsr, 0, 0])
    deviation = 0
    for k in range(n):
        a, b, _ = e.axis(k)
        for p in (a, b):
            deviation = max(deviation, abs(np.linalg.norm(p - o) - rsr))
    assert_close("axis deviation", red["axis_deviation_mm"], deviation, 1e-6)
    assert_close("axis length", red["axis_length_mm"], e.cone.h, 1e-6)
    for k, piece in enumerate(red["pieces"]):
        z_from = 0 if k == 0 else e.zs[k - 1]
        z_to = e.cone.h if k == n - 1 else e.zs[k]
        assert_close("cut on the axis", piece["axis_span_mm"][0], z_from, 1e-6)
        assert_close("cut on the axis", piece["axis_span_mm"][1], z_to, 1e-6)
    return deviation


def read_pieces(path):
    doc = ezdxf.readfile(path)
    outlines, lines = {}, []
    for entity in doc.modelspace():
        if entity.dxftype() == "POLYLINE" and entity.dxf.layer not in ("MARKING", "TEXT"):
            outlines[entity.dxf.layer] = [(v.dxf.location.x, v.dxf.location.y) for v in entity.vertices]
        elif entity.dxftype() == "LINE" and entity.dxf.layer == "MARKING":
            lines.append(((entity.dxf.start.x, entity.dxf.start.y), (entity.dxf.end.x, entity.dxf.end.y)))
    return outlines, lines


def apex_of(segments):
    """The least-squares common point of the lines."""
    a = np.zeros((2, 2))
    b = np.zeros(2)
    for p, q in segments:
        p, q = np.array(p), np.array(q)
        d = (q - p) / np.linalg.norm(q - p)
        m = np.eye(2) - np.outer(d, d)
        a += m
        b += m @ p
    return np.linalg.solve(a, b)


def check_files(e, case, data, dxf):
    d, rsr, s, beta_deg, n, d2 = case
    outlines, lines = read_pieces(dxf)
    apex_height = e.cone.r1 * e.cone.h / (e.cone.r1 - e.cone.r2)  # apex at z = apex_height
    sin_a = abs(e.cone.r2 - e.cone.r1) / math.hypot(e.cone.h, e.cone.r2 - e.cone.r1)
    total = 0
    for k, piece in enumerate(data["pieces"]):
        poly = Polygon(outlines[piece["name"]])
        assert poly.is_valid, piece["name"]
        total += poly.area
        mine = [seg for seg in lines if poly.buffer(0.05).contains(Point((np.array(seg[0]) + seg[1]) / 2))]
        assert len(mine) >= 3, (piece["name"], len(mine))
        apex = apex_of(mine)
        for p, q in mine:  # every line radial
            dd = (np.array(q) - p) / np.linalg.norm(np.array(q) - p)
            v = apex - p
            assert_close("radial", np.linalg.norm(v - np.dot(v, dd) * dd), 0, TOL)
        # Lengths: the model's generators from cut to cut, at the divisions.
        ends, _ = model_ends(e, k, piece, rsr)
        seam = math.radians(piece["seam_deg"])
        div = data["reducing"]["divisions"]
        want = []
        for j in range(div):
            u = (2 * math.pi * j / div - seam) % (2 * math.pi)
            if 1e-9 < u < 2 * math.pi - 1e-9:
                a, b = ends(seam + u)
                want.append(np.linalg.norm(b - a))
        got = sorted(math.dist(p, q) for p, q in mine)
        want.sort()
        assert len(got) == len(want), (piece["name"], len(got), len(want))
        for g, w in zip(got, want):
            assert_close(f"{piece['name']} generator", g, w)
        # Every vertex, read back about the apex, on one of the two cuts.
        vertices = np.array(outlines[piece["name"]])
        first = vertices[0] - apex
        second = vertices[1] - apex  # the lower edge runs from the seam end
        span = math.atan2(first[0] * second[1] - first[1] * second[0], np.dot(first, second))
        sense = 1 if span > 0 else -1
        for v in vertices:
            rel = v - apex
            psi = sense * math.atan2(first[0] * rel[1] - first[1] * rel[0], np.dot(first, rel))
            a, b = ends(seam + psi / sin_a)
            apex3 = np.array([0, 0, apex_height])
            rho = np.linalg.norm(rel)
            off = min(abs(rho - np.linalg.norm(a - apex3)), abs(rho - np.linalg.norm(b - apex3)))
            assert_close(f"{piece['name']} outline on its cut", off, 0, TOL)
    slant = math.hypot(e.cone.h, e.cone.r2 - e.cone.r1)
    lateral = math.pi * (e.cone.r1 + e.cone.r2) * slant
    assert_close("areas add up to the frustum", total / lateral, 1, 1e-5)


def model_ends(e, k, piece, rsr):
    n = len(e.zs) + 1
    R, _ = e.motions[k]
    a, _, _ = e.axis(k)
    o = np.array([rsr, 0, 0])
    inner = 1 if np.dot(R @ np.array([1.0, 0, 0]), o - a) >= 0 else -1
    up = (normal_of(k, e.theta), e.zs[k - 1]) if k > 0 else (np.array([0, 0, 1.0]), 0.0)
    down = (normal_of(k + 1, e.theta), e.zs[k]) if k < n - 1 else (np.array([0, 0, 1.0]), e.cone.h)

    def ends(phi_prime):
        ph = math.atan2(math.sin(phi_prime), inner * math.cos(phi_prime))
        return e.cone.meet(up[1], up[0], ph), e.cone.meet(down[1], down[0], ph)

    return ends, inner


def run(cli, case, folder):
    d, rsr, s, beta, n, d2 = case
    out = subprocess.run(
        [cli, "--segments", str(n), "--outlet-diameter", str(d2), "--dxf", "--json", "--", str(d), str(rsr), str(s),
         str(beta)], cwd=folder, capture_output=True, text=True, check=True)
    data = json.loads(out.stdout)
    dxf = [f for f in data["files"] if f.endswith(".dxf")][0]
    return data, os.path.join(folder, dxf)


def main():
    cli = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        for case in CASES:
            data, dxf = run(cli, case, folder)
            red = data["reducing"]
            r1, r2 = red["Dn_inlet"] / 2, red["Dn_outlet"] / 2
            d, rsr, s, beta, n, d2 = case
            e = build(r1, r2, rsr, math.radians(beta), n)
            deviation = check_model(e, case, data)
            check_files(e, case, dict(data, pieces=red["pieces"]), dxf)
            print(f"{case}: H = {e.cone.h:.3f} mm, axis deviation {deviation:.3f} mm: ok")


if __name__ == "__main__":
    main()
