#!/usr/bin/env python3
"""Reads the elbow's solid back from its STL and OBJ files and checks it
against a model of the mitred elbow built from first principles.

    solid_check.py WRITER [CLI]

WRITER writes each case as FOLDER/i.stl and FOLDER/i.obj
(tests/solid_write.cpp); CLI, when given, is the command line, whose
--stl and --obj files of the CLI_CASES are checked the same way.  The model: the bend lies in the XY plane about
the origin, the inlet's square end at (Rsr, 0, 0) facing -Y.  With
alpha = Beta / (2(N - 1)) the joints lie at the angles alpha, 3 alpha, ...
on the radius Rsr / cos(alpha); an end piece is Rsr tan(alpha) long plus its
straight end, a middle one 2 Rsr tan(alpha).  Every end of a piece is a ring
of the wall: on a mitre the plane through the Z axis at the joint's angle
cuts it as an ellipse stretched by 1 / cos(alpha) along the radius; on a
square end it is a circle.  The OBJ gives the bodies (one per segment, in
order) and the STL must carry the same triangles in the same order.

A root gap g moves every joint's two faces back g/2 along the joint's
normal.  A reducing elbow's pieces are cut from the frustum whose outer
cone runs from D/2 to D2/2 over its length H, the inner cone S / cos(alpha)
inside it; the reader cuts its own cones with the writer's planes and
placements (FOLDER/i.txt): the volume of each piece is integrated over
cross-sections of the wall between its two planes, its end rings are the
planes' sections of the outer cone found along the generators from the
apex, the joints' faces of neighbouring pieces are one ellipse, and the
inlet and the outlet are circles of D and D2 where the bend's arc starts and
ends.  A cone reducer's volume is the frustum's pi/3 L (R^2 + Rr + r^2),
outer less inner, for the oblique (eccentric) frustum as well.
"""
import math
import os
import subprocess
import sys
import tempfile

import numpy as np

STL_DTYPE = np.dtype([("normal", "<f4", 3), ("v", "<f4", (3, 3)), ("attr", "<u2")])


def case(d, rsr, s, beta, n, t_in=0.0, t_out=0.0, gap=0.0):
    return (d, rsr, s, beta, n, t_in, t_out, gap)


CASES = [
    case(530, 800, 3, 90, 5, 200, 0),
    case(530, 800, 3, 90, 5),
    case(530, 800, 3, 90, 2),
    case(530, 800, 3, 90, 2, 150, 300),
    case(530, 800, 3, 60, 4),
    case(530, 800, 3, 45, 4, 0, 120),
    case(2020, 3000, 10, 90, 12),
    case(2020, 2000, 12, 90, 12, 500, 500),
    case(57, 100, 3, 15, 2),
    case(57, 40, 3, 90, 5, 30, 10),
    case(57, 100, 2, 75, 12),
    case(114, 200, 4, 30, 4, 0, 0),
    case(530, 800, 3, 90, 5, 200, 0, 6),
    case(57, 100, 3, 90, 2, 0, 0, 2),
    case(1020, 1500, 8, 60, 12, 50, 50, 4),
]


# Reducing elbows: D RSR S BETA N and the outlet's outer D2.
REDUCING_CASES = [
    (530, 800, 3, 90, 5, 325),
    (325, 800, 3, 90, 5, 530),
    (530, 800, 3, 90, 2, 426),
    (530, 1000, 4, 60, 4, 219),
    (1020, 1500, 8, 90, 12, 720),
    (57, 100, 2, 45, 3, 45),
]


# Cone reducers: D D2 S L ECCENTRIC TOP.
CONE_CASES = [
    (530, 325, 3, 400, 0, 0),
    (325, 530, 3, 400, 0, 0),
    (530, 325, 3, 400, 1, 0),
    (530, 325, 3, 400, 1, 1),
    (219, 530, 6, 300, 1, 0),
    (57, 45, 2, 20, 0, 0),
    (1420, 1020, 12, 1500, 1, 1),
]


# The command line's own files: its options, the elbow's four fields, the
# name it writes them under, and the case as the model reads it.
CLI_CASES = [
    (["--segments", "5", "--tangent-in", "200"], ["530", "800", "3", "90"], "530x800x3x90-n5-t200-0",
     case(530, 800, 3, 90, 5, 200, 0)),
    (["--segments", "2", "--tangent-out", "30", "--diameter", "inner"], ["51", "100", "3", "45"],
     "51x100x3x45-Dinner-n2-t0-30", case(57, 100, 3, 45, 2, 0, 30)),
]

CLI_KINDS = [
    (["--segments", "5", "--outlet-diameter", "325"], ["530", "800", "3", "90"], "530x800x3x90-to325-n5",
     "530,800,3,90,5,0,0,0,325"),
    (["--cone", "325", "--length", "400"], ["530", "3"], "530x3-cone325x400", "cone,530,325,3,400,0,0"),
    (["--cone", "325", "--length", "400", "--eccentric", "--flat-side", "top"], ["530", "3"],
     "530x3-cone325x400-ecc-top", "cone,530,325,3,400,1,1"),
]
WRITER = None


def read_stl(path):
    data = open(path, "rb").read()
    assert len(data) >= 84, "STL shorter than its header"
    assert not data[:5] == b"solid", "binary STL header begins with 'solid'"
    count = int(np.frombuffer(data[80:84], "<u4")[0])
    assert len(data) == 84 + 50 * count, "STL size does not match its count"
    tris = np.frombuffer(data[84:], STL_DTYPE, count)
    assert np.all(tris["attr"] == 0)
    return tris


def read_obj(path):
    bodies = []
    vertices = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if not parts or parts[0] == "#":
                continue
            if parts[0] == "o":
                bodies.append((parts[1], []))
            elif parts[0] == "v":
                assert all("," not in p for p in parts[1:]), line
                vertices.append([float(p) for p in parts[1:4]])
            elif parts[0] == "f":
                bodies[-1][1].append([int(p) - 1 for p in parts[1:4]])
            else:
                raise AssertionError("unknown OBJ line: " + line)
    return bodies, np.array(vertices)


def names(n):
    return ["I-1"] + ["II-%d" % i for i in range(1, n - 1)] + ["I-2"]


def model_rings(d, rsr, beta_deg, n, t_in, t_out, gap=0.0):
    """Each piece's two end rings as (centre, in-plane unit U, semi-axis along U)
    and its axis length."""
    beta = math.radians(beta_deg)
    alpha = beta / (2 * (n - 1))
    r_out = d / 2
    joint_r = rsr / math.cos(alpha)
    inlet = (np.array([rsr, -t_in, 0.0]), np.array([1.0, 0, 0]), r_out)
    outlet_centre = rsr * np.array([math.cos(beta), math.sin(beta), 0]) + t_out * np.array(
        [-math.sin(beta), math.cos(beta), 0])
    outlet = (outlet_centre, np.array([math.cos(beta), math.sin(beta), 0]), r_out)
    # a joint's two faces stand g/2 off its plane, each on its own piece:
    # the piece's axis meets the face (g/2)/cos(alpha) from the joint
    setback = gap / 2 / math.cos(alpha)
    joints = []
    for j in range(n - 1):
        theta = (2 * j + 1) * alpha
        u = np.array([math.cos(theta), math.sin(theta), 0])
        before = np.array([-math.sin(theta - alpha), math.cos(theta - alpha), 0])
        after = np.array([-math.sin(theta + alpha), math.cos(theta + alpha), 0])
        ring = r_out / math.cos(alpha)
        joints.append(((joint_r * u - setback * before, u, ring), (joint_r * u + setback * after, u, ring)))
    pieces = []
    for i in range(n):
        start = inlet if i == 0 else joints[i - 1][1]
        end = outlet if i == n - 1 else joints[i][0]
        length = 2 * rsr * math.tan(alpha) - 2 * setback
        if i == 0:
            length = rsr * math.tan(alpha) + t_in - setback
        if i == n - 1:
            length = rsr * math.tan(alpha) + t_out - setback
        pieces.append(((start, end), length))
    return pieces


def rings_box(rings, r_out):
    lo = np.full(3, np.inf)
    hi = np.full(3, -np.inf)
    for centre, u, a in rings:
        # points centre + a cos(phi) U + r sin(phi) Z: the extent along axis j
        # is sqrt((a U_j)^2 + (r Z_j)^2).
        half = np.sqrt((a * u) ** 2 + (r_out * np.array([0, 0, 1.0])) ** 2)
        lo = np.minimum(lo, centre - half)
        hi = np.maximum(hi, centre + half)
    return lo, hi


def check_closed(tris, label):
    """Closed, wound one way, the normals as the winding and outward: the
    body's volume."""
    v = tris["v"].astype(np.float64)
    # closed, and wound one way: every directed edge once, its reverse once.
    flat = tris["v"].reshape(-1, 3)
    _, ids = np.unique(flat, axis=0, return_inverse=True)
    ids = ids.reshape(-1, 3)
    directed = {}
    for t in ids:
        for k in range(3):
            e = (int(t[k]), int(t[(k + 1) % 3]))
            assert e[0] != e[1], label + ": degenerate triangle"
            directed[e] = directed.get(e, 0) + 1
    for e, c in directed.items():
        assert c == 1, "%s: edge %s used %d times in one direction" % (label, e, c)
        assert directed.get((e[1], e[0]), 0) == 1, "%s: edge %s not closed" % (label, e)
    # the stored normals agree with the winding
    cross = np.cross(v[:, 1] - v[:, 0], v[:, 2] - v[:, 0])
    lengths = np.linalg.norm(cross, axis=1)
    assert np.all(lengths > 0), label + ": zero-area triangle"
    agree = np.einsum("ij,ij->i", cross / lengths[:, None], tris["normal"].astype(np.float64))
    assert np.all(agree > 0.999), "%s: normal against the winding (%g)" % (label, agree.min())
    # outward: the signed volume (divergence theorem) is positive and is the
    # wall's ring times the axis length
    volume = np.einsum("ij,ij->i", v[:, 0], np.cross(v[:, 1], v[:, 2])).sum() / 6
    assert volume > 0, label + ": inward normals (negative volume)"
    return volume


def check_body(tris, d, s, piece, label):
    rings, length = piece
    v = tris["v"].astype(np.float64)
    volume = check_closed(tris, label)
    ring = math.pi / 4 * (d ** 2 - (d - 2 * s) ** 2)
    expected = ring * length
    assert abs(volume / expected - 1) < 1e-3, "%s: volume %g, wall %g" % (label, volume, expected)
    # where its segment is: the box of its two end rings
    lo, hi = rings_box(rings, d / 2)
    tol = 0.25 + 1e-5 * d
    got_lo, got_hi = v.reshape(-1, 3).min(axis=0), v.reshape(-1, 3).max(axis=0)
    assert np.all(np.abs(got_lo - lo) < tol) and np.all(np.abs(got_hi - hi) < tol), (
        "%s: box %s %s, model %s %s" % (label, got_lo, got_hi, lo, hi))
    return volume


def check_case(folder, i, c):
    d, rsr, s, beta, n, t_in, t_out, gap = c
    label = "case %s" % (c,)
    tris = read_stl(os.path.join(folder, "%d.stl" % i))
    bodies, obj_v = read_obj(os.path.join(folder, "%d.obj" % i))
    assert [b[0] for b in bodies] == names(n), "%s: bodies %s" % (label, [b[0] for b in bodies])
    faces = np.array([f for _, fs in bodies for f in fs])
    assert len(faces) == len(tris), label + ": OBJ and STL differ in triangles"
    assert np.allclose(obj_v[faces], tris["v"], atol=1e-3 + 2e-7 * d), label + ": OBJ and STL differ"
    pieces = model_rings(d, rsr, beta, n, t_in, t_out, gap)
    start = 0
    total = 0.0
    for (name, fs), piece in zip(bodies, pieces):
        total += check_body(tris[start:start + len(fs)], d, s, piece, label + " " + name)
        start += len(fs)
    centre_line = sum(length for _, length in pieces)
    wall = math.pi / 4 * (d ** 2 - (d - 2 * s) ** 2) * centre_line
    assert abs(total / wall - 1) < 1e-3, "%s: volume %g, wall %g" % (label, total, wall)
    # the whole: within the axis polyline's extent widened by the outer
    # radius (on a mitre by the ellipse's longer semi-axis)
    lo, hi = rings_box([r for p in pieces for r in p[0]], d / 2)
    v = tris["v"].reshape(-1, 3)
    assert np.all(v.min(axis=0) > lo - 0.25 - 1e-5 * d) and np.all(v.max(axis=0) < hi + 0.25 + 1e-5 * d)
    assert abs(v[:, 2].max() - d / 2) < 1e-3 * d and abs(v[:, 2].min() + d / 2) < 1e-3 * d


def disc_left(r, x):
    """Area of the disc of radius r (an array) where x' <= x."""
    x = np.clip(x, -r, r)
    return r ** 2 * (np.pi - np.arccos(x / r)) + x * np.sqrt(np.maximum(r ** 2 - x ** 2, 0))


def strip_area(r, lo, hi):
    return np.where(hi > lo, disc_left(r, hi) - disc_left(r, np.maximum(lo, -r)), 0.0)


def reducing_piece_volume(outer, inner, zf, tf, zt, tt):
    """The wall between the planes z + x tf = zf and z + x tt = zt of the
    piece's own cone frame, by cross-sections square to the axis."""
    reach = max(float(outer(0.0)), float(outer(zt))) * 1.5
    z = np.linspace(zf - abs(tf) * reach - 1, zt + abs(tt) * reach + 1, 200001)
    lo = np.full_like(z, -np.inf)
    hi = np.full_like(z, np.inf)
    for z0, t, after in ((zf, tf, True), (zt, tt, False)):
        if t == 0:
            keep = z >= z0 if after else z <= z0
            hi = np.where(keep, hi, -np.inf)
            continue
        bound = (z0 - z) / t
        # after the start plane: z + x t >= z0; before the end plane: <=
        if (t > 0) == after:
            lo = np.maximum(lo, bound)
        else:
            hi = np.minimum(hi, bound)
    area = strip_area(outer(z), lo, hi) - strip_area(inner(z), lo, hi)
    return np.trapz(area, z)


def in_space(x, z, rsr):
    return np.array([rsr - x, z, 0.0])


def reducing_ring(piece, outer_r0, slope, z0, t, rsr, psi):
    """The outer cone's section by the plane through the axis at z0 tilted by
    t, found along the generators from the apex: a line meets a plane."""
    zf, _, zt, _, sign, afx, afz, atx, atz = piece
    a = in_space(afx, afz, rsr)
    d = in_space(atx, atz, rsr) - a
    d /= np.linalg.norm(d)
    inner = np.array([-d[1], d[0], 0.0])
    apex = a + (-outer_r0 / slope - zf) * d
    round_ = np.outer(np.cos(psi), inner) + np.outer(np.sin(psi), [0, 0, 1.0])
    on_cone = a + (outer_r0 + slope * zf) * round_
    g = on_cone - apex
    normal = t * sign * inner + d
    point = a + (z0 - zf) * d
    k = (normal @ (point - apex)) / (g @ normal)
    return apex + k[:, None] * g


def nearest(points, ring):
    """Each point's distance to the closed polyline `ring`."""
    a = ring
    b = np.roll(ring, -1, axis=0)
    ab = b - a
    ap = points[:, None, :] - a[None, :, :]
    s = np.clip(np.einsum("ijk,jk->ij", ap, ab) / np.einsum("jk,jk->j", ab, ab), 0, 1)
    foot = a[None] + s[..., None] * ab[None]
    return np.linalg.norm(points[:, None, :] - foot, axis=2).min(axis=1)


def check_reducing(folder, i, c):
    d, rsr, s, beta, n, d2 = c
    label = "reducing %s" % (c,)
    lines = open(os.path.join(folder, "%d.txt" % i)).read().split("\n")
    length = float(lines[0])
    pieces = [[float(x) for x in line.split()] for line in lines[1:] if line.strip()]
    assert len(pieces) == n, label
    tris = read_stl(os.path.join(folder, "%d.stl" % i))
    bodies, obj_v = read_obj(os.path.join(folder, "%d.obj" % i))
    assert [b[0] for b in bodies] == names(n), label
    faces = np.array([f for _, fs in bodies for f in fs])
    assert np.allclose(obj_v[faces], tris["v"], atol=1e-3 + 2e-7 * d), label + ": OBJ and STL differ"
    slope = (d2 - d) / 2 / length
    width = s * math.sqrt(1 + slope ** 2)
    outer = lambda z: d / 2 + slope * z
    inner = lambda z: d / 2 - width + slope * z
    psi = np.linspace(0, 2 * np.pi, 2048, endpoint=False)
    m = len(obj_v) // (4 * n)
    start = 0
    tol = 0.25 + 1e-5 * max(d, d2)
    total = expected_total = 0.0
    ends = []
    for b, ((name, fs), piece) in enumerate(zip(bodies, pieces)):
        zf, tf, zt, tt = piece[:4]
        where = label + " " + name
        body = tris[start:start + len(fs)]
        volume = check_closed(body, where)
        expected = reducing_piece_volume(outer, inner, zf, tf, zt, tt)
        assert abs(volume / expected - 1) < 1e-3, "%s: volume %g, wall %g" % (where, volume, expected)
        total += volume
        expected_total += expected
        start += len(fs)
        # its box is its two outer end rings'
        rings = [reducing_ring(piece, d / 2, slope, z0, t, rsr, psi) for z0, t in ((zf, tf), (zt, tt))]
        ends.append(rings)
        model = np.vstack(rings)
        got = body["v"].reshape(-1, 3).astype(np.float64)
        assert np.all(np.abs(got.min(axis=0) - model.min(axis=0)) < tol) and np.all(
            np.abs(got.max(axis=0) - model.max(axis=0)) < tol), "%s: box %s %s, model %s %s" % (
                where, got.min(axis=0), got.max(axis=0), model.min(axis=0), model.max(axis=0))
        # the body's own rings lie on the model's
        verts = obj_v[4 * m * b:4 * m * (b + 1)]
        for ring in (0, 1):
            off = nearest(verts[ring * m:(ring + 1) * m], rings[ring])
            assert off.max() < tol, "%s: ring %d off the cone's section by %g" % (where, ring, off.max())
    assert abs(total / expected_total - 1) < 1e-3, label
    # a joint is one cut: the next piece's start ring is this one's end ring
    for b in range(n - 1):
        verts = obj_v[4 * m * (b + 1):4 * m * (b + 1) + m]
        off = nearest(verts, ends[b][1])
        assert off.max() < tol, "%s: joint %d faces apart by %g" % (label, b + 1, off.max())
    # the inlet and the outlet sit where the bend's arc starts and ends
    beta_r = math.radians(beta)
    inlet = obj_v[0:m]
    outlet = obj_v[4 * m * (n - 1) + m:4 * m * (n - 1) + 2 * m]
    centre = rsr * np.array([math.cos(beta_r), math.sin(beta_r), 0])
    normal = np.array([-math.sin(beta_r), math.cos(beta_r), 0])
    assert np.all(np.abs(inlet[:, 1]) < 1e-3), label + ": inlet not square"
    assert np.all(np.abs(np.linalg.norm(inlet - [rsr, 0, 0], axis=1) - d / 2) < 1e-3 * d), label
    assert np.all(np.abs((outlet - centre) @ normal) < 1e-3 * d), label + ": outlet not square"
    assert np.all(np.abs(np.linalg.norm(outlet - centre, axis=1) - d2 / 2) < 1e-3 * d2), label


def check_cone(folder, i, c):
    d, d2, s, length, eccentric, top = c
    label = "cone %s" % (c,)
    tris = read_stl(os.path.join(folder, "%d.stl" % i))
    bodies, obj_v = read_obj(os.path.join(folder, "%d.obj" % i))
    assert [b[0] for b in bodies] == ["конус"], label
    volume = check_closed(tris, label)
    big, small = max(d, d2) / 2, min(d, d2) / 2
    width = s * math.sqrt(1 + ((big - small) * (2 if eccentric else 1) / length) ** 2)
    frustum = lambda r1, r2: math.pi / 3 * length * (r1 ** 2 + r1 * r2 + r2 ** 2)
    expected = frustum(d / 2, d2 / 2) - frustum(d / 2 - width, d2 / 2 - width)
    assert abs(volume / expected - 1) < 1e-3, "%s: volume %g, wall %g" % (label, volume, expected)
    v = obj_v
    tol = 0.25 + 1e-5 * d
    lo, hi = v.min(axis=0), v.max(axis=0)
    assert np.all(np.abs(lo - [-big, 0, -big]) < tol) and np.all(np.abs(hi - [big, length, big]) < tol), (
        "%s: box %s %s" % (label, lo, hi))
    m = len(v) // 4
    ends = (0, length, 0, length)
    radii = (d / 2, d2 / 2, d / 2 - width, d2 / 2 - width)
    for ring in range(4):
        points = v[ring * m:(ring + 1) * m]
        assert np.all(np.abs(points[:, 1] - ends[ring]) < 1e-3), label + ": end not square"
        # the eccentric reducer's flat side: every ring touches one line
        # parallel to the axis, outside at the big radius, inside the wall in
        if eccentric:
            flat = (big if ring < 2 else big - width) * (1 if top else -1)
            reach = points[:, 2].max() if top else points[:, 2].min()
            assert abs(reach - flat) < 1e-3 * d, "%s: ring %d reaches %g, flat side %g" % (label, ring, reach, flat)
        else:
            assert np.all(np.abs(np.hypot(points[:, 0], points[:, 2]) - radii[ring]) < 1e-3 * d), label


def main():
    global WRITER
    writer = WRITER = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        args = [",".join(str(x) for x in c) for c in CASES]
        args += [",".join(str(x) for x in c[:5] + (0, 0, 0) + c[5:]) for c in REDUCING_CASES]
        args += ["cone," + ",".join(str(x) for x in c) for c in CONE_CASES]
        subprocess.run([writer, folder] + args, check=True)
        for i, c in enumerate(CASES):
            check_case(folder, i, c)
        for i, c in enumerate(REDUCING_CASES):
            check_reducing(folder, len(CASES) + i, c)
        for i, c in enumerate(CONE_CASES):
            check_cone(folder, len(CASES) + len(REDUCING_CASES) + i, c)
    if len(sys.argv) > 2:
        check_cli(sys.argv[2])
    print("solid: %d elbows, %d reducing elbows, %d reducers checked" % (
        len(CASES), len(REDUCING_CASES), len(CONE_CASES)))


def check_cli(cli):
    """The files the command line writes with --stl and --obj, named as the
    other layout files, are the same solid."""
    with tempfile.TemporaryDirectory() as folder:
        for i, (options, fields, stem, c) in enumerate(CLI_CASES):
            subprocess.run([cli, "--stl", "--obj"] + options + ["--"] + fields, cwd=folder, check=True,
                           stdout=subprocess.DEVNULL)
            for end in ("stl", "obj"):
                os.rename(os.path.join(folder, "%s.%s" % (stem, end)), os.path.join(folder, "%d.%s" % (i, end)))
            check_case(folder, i, c)
    # a reducing elbow and the reducers: the same solid as the writer's,
    # whose files are checked above
    with tempfile.TemporaryDirectory() as folder:
        for i, (options, fields, stem, writer_case) in enumerate(CLI_KINDS):
            subprocess.run([cli, "--stl", "--obj"] + options + ["--"] + fields, cwd=folder, check=True,
                           stdout=subprocess.DEVNULL)
            subprocess.run([WRITER, folder, writer_case], check=True)
            for end in ("stl", "obj"):
                got = open(os.path.join(folder, "%s.%s" % (stem, end)), "rb").read()
                assert got == open(os.path.join(folder, "0." + end), "rb").read(), stem + "." + end
    print("solid: %d command-line files checked" % (len(CLI_CASES) + len(CLI_KINDS)))


if __name__ == "__main__":
    main()
