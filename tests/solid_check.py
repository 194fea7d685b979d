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
"""
import math
import os
import subprocess
import sys
import tempfile

import numpy as np

STL_DTYPE = np.dtype([("normal", "<f4", 3), ("v", "<f4", (3, 3)), ("attr", "<u2")])


def case(d, rsr, s, beta, n, t_in=0.0, t_out=0.0):
    return (d, rsr, s, beta, n, t_in, t_out)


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
]


# The command line's own files: its options, the elbow's four fields, the
# name it writes them under, and the case as the model reads it.
CLI_CASES = [
    (["--segments", "5", "--tangent-in", "200"], ["530", "800", "3", "90"], "530x800x3x90-n5-t200-0",
     case(530, 800, 3, 90, 5, 200, 0)),
    (["--segments", "2", "--tangent-out", "30", "--diameter", "inner"], ["51", "100", "3", "45"],
     "51x100x3x45-Dinner-n2-t0-30", case(57, 100, 3, 45, 2, 0, 30)),
]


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


def model_rings(d, rsr, beta_deg, n, t_in, t_out):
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
    joints = []
    for j in range(n - 1):
        theta = (2 * j + 1) * alpha
        u = np.array([math.cos(theta), math.sin(theta), 0])
        joints.append((joint_r * u, u, r_out / math.cos(alpha)))
    ends = [inlet] + joints + [outlet]
    pieces = []
    for i in range(n):
        length = 2 * rsr * math.tan(alpha)
        if i == 0:
            length = rsr * math.tan(alpha) + t_in
        if i == n - 1:
            length = rsr * math.tan(alpha) + t_out
        pieces.append(((ends[i], ends[i + 1]), length))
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


def check_body(tris, d, s, piece, label):
    rings, length = piece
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
    ring = math.pi / 4 * (d ** 2 - (d - 2 * s) ** 2)
    expected = ring * length
    assert volume > 0, label + ": inward normals (negative volume)"
    assert abs(volume / expected - 1) < 1e-3, "%s: volume %g, wall %g" % (label, volume, expected)
    # where its segment is: the box of its two end rings
    lo, hi = rings_box(rings, d / 2)
    tol = 0.25 + 1e-5 * d
    got_lo, got_hi = v.reshape(-1, 3).min(axis=0), v.reshape(-1, 3).max(axis=0)
    assert np.all(np.abs(got_lo - lo) < tol) and np.all(np.abs(got_hi - hi) < tol), (
        "%s: box %s %s, model %s %s" % (label, got_lo, got_hi, lo, hi))
    return volume


def check_case(folder, i, c):
    d, rsr, s, beta, n, t_in, t_out = c
    label = "case %s" % (c,)
    tris = read_stl(os.path.join(folder, "%d.stl" % i))
    bodies, obj_v = read_obj(os.path.join(folder, "%d.obj" % i))
    assert [b[0] for b in bodies] == names(n), "%s: bodies %s" % (label, [b[0] for b in bodies])
    faces = np.array([f for _, fs in bodies for f in fs])
    assert len(faces) == len(tris), label + ": OBJ and STL differ in triangles"
    assert np.allclose(obj_v[faces], tris["v"], atol=1e-3 + 2e-7 * d), label + ": OBJ and STL differ"
    pieces = model_rings(d, rsr, beta, n, t_in, t_out)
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


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        args = [",".join(str(x) for x in c) for c in CASES]
        subprocess.run([writer, folder] + args, check=True)
        for i, c in enumerate(CASES):
            check_case(folder, i, c)
    if len(sys.argv) > 2:
        check_cli(sys.argv[2])
    print("solid: %d elbows checked" % len(CASES))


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
    print("solid: %d command-line files checked" % len(CLI_CASES))


if __name__ == "__main__":
    main()
