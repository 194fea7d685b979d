#!/usr/bin/env python3
"""Checks what the command line gives from pipe against a model of the
mitred pipe written from first principles.

    cli_pipe_check.py OTVOD4_CLI

For a table of elbows (N 2 ... 12, thin and thick walls, kerf, straight
ends) the JSON's outside and inside heights, the heel, centre and throat
lengths and the total pipe length are held to the model: a piece's square
plane holds the bend axis, the mitre plane leans alpha = Beta / (2(N - 1))
from it, and a line along the pipe at angle phi on a circle of radius rho
meets it at (Rsr - rho cos phi) tan alpha.  The pressure of a multiple
mitre is worked by ASME B31.3 equations (4a) and (4b).  The stock plan:
every pipe adds up (pieces, cuts and offcut to its length), holds pieces of
its own D and S only, every piece of every copy is placed once, and the
cut table's rows are the plan's cuts with their middles on the side line.
"""
import csv
import io
import json
import math
import os
import subprocess
import sys
import tempfile

import numpy as np

CLI = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(args, cwd):
    done = subprocess.run([CLI] + args, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{args}: exit {done.returncode}: {done.stderr}")
    return done.stdout


def close(a, b, tol=1e-6):
    return abs(a - b) <= tol * max(1.0, abs(b))


def elbow_cases():
    rows = []
    for n in range(2, 13):
        rows.append((530, 800, 3, 90, n, 0, 0, 0))
        rows.append((219, 330, 16, 60, n, 2, 50, 30))
    rows.append((1020, 1500, 10, 90, 4, 3, 0, 0))
    rows.append((159, 240, 4.5, 15, 7, 1.5, 20, 0))
    return rows


def check_elbow(case, cwd):
    d, rsr, s, beta, n, kerf, t_in, t_out = case
    name = f"{case}"
    out = run(["--from-pipe", "--json", "--segments", str(n), "--kerf", str(kerf), "--tangent-in", str(t_in),
               "--tangent-out", str(t_out), "--", str(d), str(rsr), str(s), str(beta)], cwd)
    pipe = json.loads(out)["pipe"]
    alpha = math.radians(beta / (2 * (n - 1)))
    t = math.tan(alpha)
    r, ri = d / 2, d / 2 - s
    check(close(pipe["alpha"], math.degrees(alpha)), f"{name}: alpha")
    check(close(pipe["circumference"], math.pi * d), f"{name}: circumference")
    divisions = pipe["divisions"]
    count = pipe["division_count"]
    check(len(divisions) == count + 1, f"{name}: divisions")
    phi = 2 * math.pi * np.arange(count + 1) / count
    heights = np.array([x["height"] for x in divisions])
    inside = np.array([x["inside_height"] for x in divisions])
    check(np.allclose(heights, (rsr - r * np.cos(phi)) * t, atol=1e-6), f"{name}: outside heights")
    check(np.allclose(inside, (rsr - ri * np.cos(phi)) * t, atol=1e-6), f"{name}: inside heights")
    # The torch lies in the mitre plane square to the cut: its angle from
    # the surface normal is asin(sin alpha cos phi).
    torch = np.array([x["torch_angle"] for x in divisions])
    check(np.allclose(torch, np.degrees(np.arcsin(np.sin(alpha) * np.cos(phi))), atol=1e-6), f"{name}: torch")
    pieces = pipe["pieces"]
    check([p["name"] for p in pieces] == ["I-1"] + [f"II-{i}" for i in range(1, n - 1)] + ["I-2"], f"{name}: names")
    for i, p in enumerate(pieces):
        halves = 1 if i in (0, n - 1) else 2
        straight = t_in if i == 0 else t_out if i == n - 1 else 0
        check(close(p["heel"], halves * (rsr + r) * t + straight), f"{name}: {p['name']} heel")
        check(close(p["centre"], halves * rsr * t + straight), f"{name}: {p['name']} centre")
        check(close(p["throat"], halves * (rsr - r) * t + straight), f"{name}: {p['name']} throat")
        check(p["turned"] == (i % 2 == 1), f"{name}: {p['name']} turned")
    total = 2 * (n - 1) * rsr * t + (n - 1) * kerf / math.cos(alpha) + t_in + t_out
    check(close(pipe["total_length"], total), f"{name}: total length {pipe['total_length']} != {total}")
    # The cuts: between every two pieces, kerf/cos alpha wide along the pipe.
    for j, joint in enumerate(pipe["joints"]):
        check(close(joint["side"], pieces[j]["end"] + kerf / math.cos(alpha) / 2), f"{name}: cut {j + 1} side")
        check(close(abs(joint["heel"] - joint["throat"]), 2 * r * t), f"{name}: cut {j + 1} spread")


def check_pressure(cwd):
    # D 530, S 8, Rsr 800, Beta 90, N 4, Sa 137, E 1, c 1.
    out = run(["--from-pipe", "--json", "--design-pressure", "2", "--allowable-stress", "137", "--joint-efficiency",
               "1", "--corrosion", "1", "--", "530", "800", "8", "90"], cwd)
    doc = json.loads(out)
    p = doc["pressure"]
    tc, r2, theta = 7.0, (530 - 8) / 2, math.radians(15)
    k = 137 * 1 * 1 * tc / r2
    p4a = k * tc / (tc + 0.643 * math.tan(theta) * math.sqrt(r2 * tc))
    p4b = k * (800 - r2) / (800 - 0.5 * r2)
    check(close(p["Pm_crotch"], p4a, 1e-9) and close(p["Pm_intrados"], p4b, 1e-9), "pressure: 4a and 4b")
    check(close(p["Pm"], min(p4a, p4b), 1e-9) and p["equation"] == "4a", "pressure: Pm")
    check(close(p["min_R1"], 25 / math.tan(theta) + 265, 1e-9), "pressure: least R1")
    codes = [w["code"] for w in doc["warnings"]]
    check("asme-b31.3-mitre-pressure" in codes, "pressure: the warning for Pm below P")


def check_pipe_adds_up(pipe, where):
    used = sum(p["length"] for p in pipe["pieces"]) + sum(c["width"] for c in pipe["cuts"]) + pipe["offcut"]
    # The last cut may run off the pipe's end.
    last = pipe["cuts"][-1]["width"] if pipe["cuts"] else 0
    check(pipe["length"] - 1e-6 <= used <= pipe["length"] + last + 1e-6, f"{where}: adds up to {used}")
    at = 0.0
    for item in sorted([(p["start"], p["length"]) for p in pipe["pieces"]] +
                       [(c["at"], c["width"]) for c in pipe["cuts"]]):
        check(item[0] >= at - 1e-6, f"{where}: overlap at {item[0]}")
        at = item[0] + item[1]


def check_cut_table(plan, table, where):
    rows = list(csv.reader(io.StringIO(table)))
    check(rows[0][0] == "труба", f"{where}: header")
    rows = rows[1:]
    check(len(rows) == sum(len(p["cuts"]) for p in plan["pipes"]), f"{where}: a row a cut")
    flat = [(i + 1, c) for i, p in enumerate(plan["pipes"]) for c in p["cuts"]]
    for row, (number, cut) in zip(rows, flat):
        check(int(row[0]) == number, f"{where}: pipe of a row")
        check(abs(float(row[4]) - (cut["at"] + cut["width"] / 2)) <= 0.005, f"{where}: side line {row}")
        check(abs(float(row[8]) - cut["width"]) <= 0.005, f"{where}: kerf along {row}")


def check_stock(cwd):
    out = run(["--from-pipe", "--json", "--csv", "--kerf", "3", "--pipe-length", "11700", "--quantity", "3",
               "--preset", "ost-36-21-77:1000:90", "--", "10"], cwd)
    doc = json.loads(out)
    plan = doc["stock_plan"]
    for i, pipe in enumerate(plan["pipes"]):
        check_pipe_adds_up(pipe, f"single pipe {i + 1}")
    check(len(plan["pipes"]) == 1 and plan["lower_bound"] == 1, "single: one pipe")
    check(len([1 for p in plan["pipes"] for _ in p["pieces"]]) == 12, "single: every piece")
    with open(os.path.join(cwd, doc["files"][0]), encoding="utf-8") as f:
        check_cut_table(plan, f.read(), "single")

    # A batch of three sizes: one plan, no pipe shared by two sizes.
    with open(os.path.join(cwd, "order.csv"), "w", encoding="utf-8") as f:
        f.write("D,RSR,S,BETA,N,SA,JA,QTY\n530,800,8,90,4,,,5\n219,330,6,90,5,,,4\n530,800,10,60,3,,,2\n"
                "219,330,6,45,3,,,6\n")
    lines = run(["--from-pipe", "--batch", "order.csv", "--kerf", "2", "--pipe-length", "6000,9000", "--csv"],
                cwd).splitlines()
    job = json.loads(lines[-1])["job"]
    plan = job["stock_plan"]
    sizes = {"530x800x8x90": (530, 8), "219x330x6x90-n5": (219, 6), "530x800x10x60-n3": (530, 10),
             "219x330x6x45-n3": (219, 6)}
    copies = {"530x800x8x90": 5 * 4, "219x330x6x90-n5": 4 * 5, "530x800x10x60-n3": 2 * 3, "219x330x6x45-n3": 6 * 3}
    placed = {}
    for i, pipe in enumerate(plan["pipes"]):
        check_pipe_adds_up(pipe, f"batch pipe {i + 1}")
        for piece in pipe["pieces"]:
            check(sizes[piece["elbow"]] == (pipe["D"], pipe["S"]), f"batch pipe {i + 1}: {piece['elbow']} on it")
            key = (piece["elbow"], piece["copy"], piece["name"])
            check(key not in placed, f"batch: {key} twice")
            placed[key] = True
    for elbow, count in copies.items():
        check(sum(1 for k in placed if k[0] == elbow) == count, f"batch: every piece of {elbow}")
    check(len(plan["pipes"]) >= plan["lower_bound"], "batch: the bound")
    with open(os.path.join(cwd, job["files"][0]), encoding="utf-8") as f:
        check_cut_table(plan, f.read(), "batch")


def main():
    with tempfile.TemporaryDirectory() as cwd:
        for case in elbow_cases():
            check_elbow(case, cwd)
        check_pressure(cwd)
        check_stock(cwd)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("all from-pipe outputs agree with the model")


main()
