#!/usr/bin/env python3
"""Reads a sheet plan's files back with independent libraries.

    sheet_check.py CLI FOLDER ARG...

Runs `CLI --json --dxf ARG...` in FOLDER, then opens every sheet's DXF with
ezdxf and checks its pieces as polygons with shapely: the sheet's outline on
the layer SHEET from (0, 0) to (length, width); every piece inside the sheet
and at least the margin from its edge; no two pieces closer than the gap;
every piece of the job exactly once (each elbow's segments, every copy);
the pieces' areas adding up to the utilisation the JSON reports, sheet by
sheet and overall; every label's box inside a piece, and every piece 30 mm
high and wide carrying its name; each sheet's remnant the free length
beyond its last piece; a straight end cut apart ("I-1 патрубок") a
rectangle; every DXF's first line a comment naming its sheet, size and
thickness as the JSON does, its outlines' layers those the JSON lists;
the sheets between the area bound and the strip block's and the shelves'
counts, and the utilisation with the last sheets' remnants as stock.

With --expect-filled among the ARGs (taken out before the command line
runs) the fill across elbows must stand, on fewer sheets than the strip
block and the shelves; every plan that it makes is held to the same
checks, the pieces' outlines overlapping nowhere (their intersections'
areas add up to nothing).

With --common-cut among the ARGs every open polyline on the layer COMMON
is a cut two pieces share: each of its points within 0.01 mm of the
outlines of exactly two pieces, its ends corners of both, as many points
of each outline on it as it has (the mating curves coincide along the
whole cut); such a pair stands touching, overlapping by no more than the
files' rounding, while every other pair keeps the gap; the cuts number
the JSON's joints (and --expect-joints N, taken out too, pins them).

With --batch FILE among the ARGs the job's last line is checked, and each
piece's thickness is read from the row it names (the row's own JSON line):
every sheet holds one thickness, the one its DXF and JSON name, the sheets
thinnest first; the pieces of a job of several rows are told apart by their
row in the layer's name.

With --pdf among the ARGs the PDF is read back with poppler: its page
count the cover's count of template and cutting-plan pages plus the cover,
every page numbered "лист P из M", a cutting-plan page per sheet right
after the cover with the sheet's size, pieces, utilisation and remnant and
a table row per piece whose elbow, copy, name, position and turn are the
JSON's; the cover naming the plates of every piece rolled from several.
"""
import collections
import json
import math
import os
import re
import subprocess
import sys

import ezdxf
import numpy as np
from shapely.geometry import LineString, Point, Polygon, box

TOLERANCE = 1e-3  # mm: the files' four decimals
COINCIDE = 0.01  # mm: how far apart the two outlines of a common cut may be


def shared_pairs(number, commons, polygons, failures):
    """The pairs of pieces (indices) each common cut lies on."""
    pairs = set()
    for line in commons:
        on = []
        for i, polygon in enumerate(polygons):
            if polygon.distance(line) > COINCIDE:
                continue
            ring = polygon.exterior
            if all(ring.distance(Point(c)) <= COINCIDE for c in line.coords):
                on.append(i)
        if len(on) != 2:
            failures.append(f"sheet {number}: a common cut lies on {len(on)} outlines")
            continue
        for i in on:
            corners = polygons[i].exterior.coords
            for end in (line.coords[0], line.coords[-1]):
                if min(math.dist(end, c) for c in corners) > COINCIDE:
                    failures.append(f"sheet {number}: a common cut ends at {end}, no corner of its piece")
            near = sum(1 for c in corners[:-1] if line.distance(Point(c)) <= COINCIDE)
            if near < len(line.coords):
                failures.append(f"sheet {number}: {near} points of a piece on a cut of {len(line.coords)}")
        pairs.add(tuple(on))
    return pairs


def check_pair(number, pieces, i, j, gap, shared, failures):
    """Two pieces keep the gap, or touch along a common cut without overlapping."""
    a, b = pieces[i][1], pieces[j][1]
    overlap = a.intersection(b).area
    if (i, j) in shared:
        # The four decimals of the files leave slivers along the cut.
        if overlap > 2e-4 * a.length:
            failures.append(f"sheet {number}: {pieces[i][0]} and {pieces[j][0]} overlap by {overlap:.4f} mm²")
        return
    d = a.distance(b)
    if d < gap - TOLERANCE:
        failures.append(f"sheet {number}: {pieces[i][0]} and {pieces[j][0]} {d:.4f} mm apart")
    if overlap > 1e-6:
        failures.append(f"sheet {number}: {pieces[i][0]} and {pieces[j][0]} overlap by {overlap:.4f} mm²")


def option(args, name, default):
    for i, a in enumerate(args):
        if a == name:
            return args[i + 1]
        if a.startswith(name + "="):
            return a.split("=", 1)[1]
    return default


def close(text, value, tolerance):
    return abs(float(text) - value) <= tolerance + 1e-9


def segment_of(name):
    """The segment a piece belongs to: "II-1" for "II-1б", "I-1" for "I-1 патрубок а", "конус" for "конус а"."""
    if re.fullmatch(r"конус( [а-я]\d*)?", name):
        return "конус"
    return re.sub(r"( патрубок)?( ?[а-я]\d*)?$", "", name)


def cone_area(a, b, length, offset, steps=20000):
    """The lateral area of the frustum between the circle of radius a at z = 0
    and the one of radius b at z = length whose centre stands `offset` aside,
    points at the same angle joined by straight generators: a fine
    triangulation of the surface in 3D."""
    phi = np.linspace(0, 2 * np.pi, steps + 1)
    low = np.stack([a * np.cos(phi), a * np.sin(phi), np.zeros_like(phi)], axis=1)
    high = np.stack([offset + b * np.cos(phi), b * np.sin(phi), np.full_like(phi, length)], axis=1)

    def triangles(p, q, r):
        return 0.5 * np.linalg.norm(np.cross(q - p, r - p), axis=1).sum()

    return triangles(low[:-1], low[1:], high[1:]) + triangles(low[:-1], high[1:], high[:-1])


def expected_area(report):
    """The developed area of one copy on the neutral layer, from first
    principles: a cone reducer's frustum, or the reducing elbow's whole
    frustum (its joints are single cuts, so its pieces make up the cone
    from the inlet to the outlet without a gap or an overlap)."""
    if report.get("kind") in ("cone", "eccentric"):
        d = report["diameters"]
        a, b = sorted([d["inlet_neutral"] / 2, d["outlet_neutral"] / 2], reverse=True)
        return cone_area(a, b, report["length"], a - b if report["kind"] == "eccentric" else 0)
    if "reducing" in report:
        r = report["reducing"]
        r1, r2, h = r["Dn_inlet"] / 2, r["Dn_outlet"] / 2, r["axis_length_mm"]
        return math.pi * (r1 + r2) * math.hypot(h, r2 - r1)
    return None


def apex_of(lines):
    """The point nearest to every line (least squares), and its largest distance from them."""
    rows, rhs = [], []
    for (x0, y0), (x1, y1) in lines:
        n = np.array([y0 - y1, x1 - x0]) / math.hypot(x1 - x0, y1 - y0)
        rows.append(n)
        rhs.append(n @ np.array([x0, y0]))
    apex, *_ = np.linalg.lstsq(np.array(rows), np.array(rhs), rcond=None)
    return apex, max(abs(n @ apex - c) for n, c in zip(rows, rhs))


def check_generator_edges(number, layer, polygon, generators, failures, allowance):
    """A plate of a cone's development: its marking lines meet in the apex,
    and at both extremes of the angle round it the plate ends on a whole
    straight generator, from its inner edge to its outer, never at a point;
    with a seam allowance at one of them at least (the allowance at the
    other end goes on square to its generator)."""
    inside = [g for g in generators if polygon.contains(Point((g[0][0] + g[1][0]) / 2, (g[0][1] + g[1][1]) / 2))]
    if len(inside) < 2:
        return
    apex, miss = apex_of(inside)
    if miss > 0.01:
        failures.append(f"sheet {number}: {layer}: its marking lines miss one apex by {miss:.4f} mm")
        return
    points = np.array(polygon.exterior.coords[:-1]) - apex
    middle = np.mean(points / np.linalg.norm(points, axis=1)[:, None], axis=0)
    middle /= np.linalg.norm(middle)
    angles = np.arctan2(middle[0] * points[:, 1] - middle[1] * points[:, 0], points @ middle)
    radii = np.linalg.norm(points, axis=1)
    missed = []
    for extreme in (angles.min(), angles.max()):
        on = radii[np.abs(angles - extreme) * radii < 0.01]
        if len(on) < 2 or on.max() - on.min() < 1:
            missed.append(f"sheet {number}: {layer}: its edge at {math.degrees(extreme):.3f}° is no generator")
    failures.extend(missed[1:] if allowance else missed)


def check_pdf(path, plan, failures):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    text = subprocess.run(["pdftotext", "-raw", path, "-"], capture_output=True, text=True, check=True).stdout
    texts = text.split("\f")[:pages]
    sheets = plan["sheets"]
    cover = " ".join(texts[0].split())
    counted = re.search(r"(\d+) лист\w* шаблона, (\d+) лист\w* плана раскроя и этот лист", cover)
    if not counted:
        failures.append("PDF: the cover counts no cutting-plan pages")
    elif int(counted.group(2)) != len(sheets) or 1 + int(counted.group(1)) + int(counted.group(2)) != pages:
        failures.append(f"PDF: the cover counts {counted.group(0)!r}, the file has {pages} pages, "
                        f"the JSON {len(sheets)} sheets")
    for number, page in enumerate(texts, start=1):
        label = re.search(r"лист (\d+) из (\d+)", page)
        if not label or (int(label.group(1)), int(label.group(2))) != (number, pages):
            failures.append(f"PDF page {number}: numbered {label.group(0) if label else None!r}")
    for index, sheet in enumerate(sheets):
        page = texts[1 + index]
        where = f"PDF page {index + 2}"
        if f"Раскрой {index + 1}\n" not in page:
            failures.append(f"{where}: no label Раскрой {index + 1}")
        head = re.search(r"Лист (\d+) из (\d+): ([\d.]+) × ([\d.]+) мм, толщина ([\d.]+) мм, деталей (\d+), "
                         r"использовано ([\d.]+) %, свободно в конце (-?\d+) мм\.", " ".join(page.split()))
        if not head:
            failures.append(f"{where}: no sheet line")
        else:
            n, of, width, length, thickness, count, used, free = head.groups()
            if (int(n), int(of), int(count)) != (index + 1, len(sheets), len(sheet["pieces"])) or not (
                    close(width, sheet["width"], 0.005) and close(length, sheet["length"], 0.005)
                    and float(thickness) == sheet["thickness"]
                    and close(used, sheet["utilisation"] * 100, 0.05) and close(free, sheet["remnant"], 0.5)):
                failures.append(f"{where}: {head.group(0)!r} against the JSON's sheet {index + 1}")
        rows = re.findall(r"^(\d+) (\S+) (\d+) (.+) (-?\d+\.\d) (-?\d+\.\d) (\d+)°$", page, re.M)
        if len(rows) != len(sheet["pieces"]):
            failures.append(f"{where}: {len(rows)} table rows, the JSON lists {len(sheet['pieces'])} pieces")
        for row, piece in zip(rows, sheet["pieces"]):
            number, elbow, copy, name, x, y, rotation = row
            if (elbow, int(copy), name, int(rotation)) != (piece["elbow"], piece["copy"], piece["name"],
                                                          piece["rotation"]) \
                    or not close(x, piece["x"], 0.05) or not close(y, piece["y"], 0.05):
                failures.append(f"{where}: row {row} against {piece}")
    if len(texts) > 1 + len(sheets) and not re.search(r"R\d+-C\d+", texts[1 + len(sheets)]):
        failures.append(f"PDF page {len(sheets) + 2}: not the first template page")
    # Every segment rolled from plates is named with its plates on the cover.
    plates = collections.defaultdict(list)
    for sheet in sheets:
        for p in sheet["pieces"]:
            plate = re.fullmatch(r"(I{1,2}-\d+)[а-я]\d*|(I{1,2}-\d+ патрубок|конус) [а-я]\d*", p["name"])
            if p["copy"] == 1 and plate:
                whole = plate.group(1) or plate.group(2)
                if p["name"] not in plates[whole]:
                    plates[whole].append(p["name"])
    for whole, names in plates.items():
        expected = whole + " = " + " + ".join(sorted(names))
        if expected not in cover:
            failures.append(f"PDF cover: no {expected!r}")


def check_comment(path, number, plan, failures):
    """The sheet file's first line: a comment naming the sheet, its size and thickness."""
    with open(path, "rb") as f:
        code, comment = f.readline(), f.readline().decode("cp1251").rstrip("\r\n")
    sheet = plan["sheets"][number - 1]
    head = re.fullmatch(r"лист (\d+) из (\d+): ([\d.]+) x ([\d.]+) мм, толщина ([\d.]+) мм", comment)
    if code.strip() != b"999" or not head or "thickness" not in sheet:
        failures.append(f"sheet {number}: first line {code!r} {comment!r}, not the sheet's comment")
    elif (int(head.group(1)), int(head.group(2))) != (number, len(plan["sheets"])) or [
            float(g) for g in head.groups()[2:]] != [sheet["width"], sheet["length"], sheet["thickness"]]:
        failures.append(f"sheet {number}: comment {comment!r} against the JSON's {sheet['thickness']} mm sheet")


def check_rows(number, sheet, row_thickness, failures):
    """A batch job's sheet: its pieces of the thickness of their rows, each row in its layer."""
    several = len(row_thickness) > 1
    found = {row_thickness.get(p.get("row")) for p in sheet["pieces"]}
    if len(found) != 1:
        failures.append(f"sheet {number}: pieces of the thicknesses {sorted(found, key=str)}")
    for p in sheet["pieces"]:
        if row_thickness.get(p.get("row")) != sheet.get("thickness"):
            failures.append(f"sheet {number} ({sheet.get('thickness')} mm): {p['layer']} of row {p.get('row')}, "
                            f"S = {row_thickness.get(p.get('row'))}")
        if several and f"-row{p.get('row')}_" not in p["layer"]:
            failures.append(f"sheet {number}: layer {p['layer']} does not name row {p.get('row')}")


def check_filled(plan, expected, failures):
    """The fill across elbows: standing where it needs fewer sheets than the strip block and the shelves."""
    sheets = len(plan["sheets"])
    if "filled" not in plan or "fill_sheets" not in plan:
        failures.append("the JSON gives no fill across elbows")
        return
    if plan["filled"] and not sheets == plan["fill_sheets"] < min(plan["strip_sheets"], plan["shelf_sheets"]):
        failures.append(f"filled on {sheets} sheets, fill {plan['fill_sheets']}, strip {plan['strip_sheets']}, "
                        f"shelves {plan['shelf_sheets']}")
    if not plan["filled"] and sheets > plan["fill_sheets"]:
        failures.append(f"{sheets} sheets where the fill needs {plan['fill_sheets']}")
    if expected and not plan["filled"]:
        failures.append(f"the fill across elbows does not stand ({sheets} sheets, fill {plan['fill_sheets']})")


def check_yardsticks(plan, areas_by_thickness, margin, failures):
    """The bound, the candidates and the utilisation with the remnant as stock, from the outlines.

    The area bound of each thickness (its outlines' area over the sheet less
    its margin, rounded up) is at most the plan's lower bound, which is at
    most the sheets used; those are at most the strip block's and the
    shelves'.  The free end of each thickness's last sheet is stock."""
    sheets = plan["sheets"]
    if not sheets:
        return
    usable = (sheets[0]["length"] - 2 * margin) * (sheets[0]["width"] - 2 * margin)
    area_bound = sum(math.ceil(a / usable - 1e-9) for a in areas_by_thickness.values())
    if not area_bound <= plan["sheets_lower_bound"] <= len(sheets) <= min(plan["strip_sheets"], plan["shelf_sheets"]):
        failures.append(f"area bound {area_bound}, lower bound {plan['sheets_lower_bound']}, sheets {len(sheets)}, "
                        f"strip {plan['strip_sheets']}, shelves {plan['shelf_sheets']}: out of order")
    stock = 0.0
    for i, s in enumerate(sheets):
        last = i + 1 == len(sheets) or sheets[i + 1].get("thickness") != s.get("thickness")
        stock += s["width"] * (s["length"] - (s["remnant"] if last else 0))
    expected = sum(areas_by_thickness.values()) / stock
    if abs(expected - plan["utilisation_remnant_as_stock"]) > 1e-6:
        failures.append(f"utilisation less the remnant {expected:.6f}, JSON says "
                        f"{plan['utilisation_remnant_as_stock']:.6f}")


def main():
    cli, folder, *args = sys.argv[1:]
    expect_filled = "--expect-filled" in args
    args = [a for a in args if a != "--expect-filled"]
    expect_joints = None
    if "--expect-joints" in args:
        at = args.index("--expect-joints")
        expect_joints = int(args[at + 1])
        del args[at:at + 2]
    joints = 0
    os.makedirs(folder, exist_ok=True)
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    run = subprocess.run([cli, "--json", "--dxf", *args], cwd=folder, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"otvod4-cli failed ({run.returncode}): {run.stderr}")
    lines = [json.loads(line) for line in run.stdout.splitlines()]
    report = lines[-1]
    plan = report["job"] if "job" in report else report
    # A batch job's thicknesses, from each accepted row's inputs.
    row_thickness = {line["row"]: line["inputs"]["S"] for line in lines[:-1] if "refused" not in line}
    gap = float(option(args, "--gap", "10"))
    margin = float(option(args, "--margin", "10"))
    failures = []

    dxfs = sorted((f for f in plan["files"] if f.endswith(".dxf")),
                  key=lambda f: int(re.search(r"-sheet(\d+)\.dxf$", f).group(1)))
    if len(dxfs) != len(plan["sheets"]):
        failures.append(f"{len(dxfs)} DXF files for {len(plan['sheets'])} sheets")
    total_area = 0.0
    areas_by_thickness = collections.Counter()
    seen = collections.Counter()
    copy_areas = collections.Counter()
    copy_perimeters = collections.Counter()
    # Allowances make the cut larger than the developed surface.
    allowance = float(option(args, "--seam-allowance", "0")) > 0
    developed = expected_area(report)
    area_checked = developed is not None and not allowance and float(option(args, "--joint-allowance", "0")) == 0
    for number, (name, sheet) in enumerate(zip(dxfs, plan["sheets"]), start=1):
        length, width = sheet["length"], sheet["width"]
        check_comment(os.path.join(folder, name), number, plan, failures)
        doc = ezdxf.readfile(os.path.join(folder, name))
        # Every TEXT names a style the file defines: nothing for a reader to fix.
        auditor = doc.audit()
        for problem in auditor.errors + auditor.fixes:
            failures.append(f"sheet {number}: audit: {problem.message}")
        msp = doc.modelspace()
        outlines = [e for e in msp.query("POLYLINE") if e.dxf.layer == "SHEET"]
        if len(outlines) != 1:
            failures.append(f"sheet {number}: {len(outlines)} outlines on SHEET")
        else:
            corners = sorted((round(v.dxf.location.x, 3), round(v.dxf.location.y, 3)) for v in outlines[0].vertices)
            if corners != sorted([(0, 0), (length, 0), (length, width), (0, width)]):
                failures.append(f"sheet {number}: outline {corners}")
        pieces = []
        commons = [LineString([(v.dxf.location.x, v.dxf.location.y) for v in e.vertices])
                   for e in msp.query("POLYLINE") if e.dxf.layer == "COMMON"]
        if commons and "--common-cut" not in args:
            failures.append(f"sheet {number}: common cuts without --common-cut")
        for e in msp.query("POLYLINE"):
            if e.dxf.layer in ("SHEET", "MARKING", "TEXT", "0", "COMMON"):
                continue
            if not e.is_closed:
                failures.append(f"sheet {number}: open outline on {e.dxf.layer}")
            polygon = Polygon([(v.dxf.location.x, v.dxf.location.y) for v in e.vertices])
            if not polygon.is_valid:
                failures.append(f"sheet {number}: {e.dxf.layer} is not a simple polygon")
            pieces.append((e.dxf.layer, polygon))
        if len(pieces) != len(sheet["pieces"]):
            failures.append(f"sheet {number}: {len(pieces)} outlines, JSON lists {len(sheet['pieces'])}")
        if collections.Counter(layer for layer, _ in pieces) != collections.Counter(p["layer"] for p in sheet["pieces"]):
            failures.append(f"sheet {number}: the outlines' layers are not the JSON's")
        if "job" in report:
            check_rows(number, sheet, row_thickness, failures)
        usable = box(margin - TOLERANCE, margin - TOLERANCE, length - margin + TOLERANCE, width - margin + TOLERANCE)
        for layer, polygon in pieces:
            if not usable.contains(polygon):
                failures.append(f"sheet {number}: {layer} {polygon.bounds} leaves the sheet less its margin")
        polygons = [p for _, p in pieces]
        shared = shared_pairs(number, commons, polygons, failures)
        joints += len(commons)
        bounds = [p.bounds for p in polygons]
        for i in range(len(polygons)):
            for j in range(i + 1, len(polygons)):
                a, b = bounds[i], bounds[j]
                if a[0] > b[2] + gap or b[0] > a[2] + gap or a[1] > b[3] + gap or b[1] > a[3] + gap:
                    continue
                check_pair(number, pieces, i, j, gap, shared, failures)
        # The remnant: the free strip across the sheet beyond its last piece.
        far_end = max((p.bounds[2] for p in polygons), default=0.0)
        if abs(length - far_end - sheet["remnant"]) > TOLERANCE:
            failures.append(f"sheet {number}: remnant {sheet['remnant']:.4f}, pieces end at {far_end:.4f}")
        area = sum(p.area for p in polygons)
        total_area += area
        areas_by_thickness[sheet.get("thickness", 0)] += area
        if abs(area / (length * width) - sheet["utilisation"]) > 1e-6:
            failures.append(f"sheet {number}: pieces cover {area / (length * width):.6f}, "
                            f"JSON says {sheet['utilisation']:.6f}")
        listed = sum(p["area"] for p in sheet["pieces"])
        if abs(listed - area) > 1e-3 * max(1.0, area) * 1e-3:
            failures.append(f"sheet {number}: JSON areas {listed:.3f}, outlines {area:.3f}")
        # The whole box of every label (as the labels are placed: a capital's
        # height above the baseline, 0.35 of it below, a height a character).
        for text in msp.query("TEXT"):
            x, y, h, n = text.dxf.insert.x, text.dxf.insert.y, text.dxf.height, len(text.dxf.text)
            at = (box(x - h, y, x + 0.35 * h, y + n * h) if text.dxf.get("rotation", 0) == 90
                  else box(x, y - 0.35 * h, x + n * h, y + h))
            if not any(p.buffer(TOLERANCE).covers(at) for p in polygons):
                failures.append(f"sheet {number}: label {text.dxf.text!r} at {x:.1f},{y:.1f} leaves the pieces")
        # A piece with room for its name (30 mm high) carries it.
        names = {p["layer"]: p["name"] for p in sheet["pieces"]}
        texts = [t.dxf.text for t in msp.query("TEXT")]
        for layer, polygon in pieces:
            x0, y0, x1, y1 = polygon.bounds
            if min(x1 - x0, y1 - y0) >= 30 and names.get(layer) not in texts:
                failures.append(f"sheet {number}: {names.get(layer)} ({layer}) carries no name")
        for p in sheet["pieces"]:
            seen[(p["elbow"], p["copy"], p["name"])] += 1
            if p["copy"] == 1:
                copy_areas[p["elbow"]] += p["area"]
        lengths = {layer: polygon.length for layer, polygon in pieces}
        for p in sheet["pieces"]:
            if p["copy"] == 1:
                copy_perimeters[p["elbow"]] += lengths.get(p["layer"], 0)
        if developed is not None:
            generators = [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
                          for e in msp.query("LINE") if e.dxf.layer == "MARKING"
                          and math.dist((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)) >= 40]
            plates = {p["layer"] for p in sheet["pieces"] if segment_of(p["name"]) != p["name"]}
            for layer, polygon in pieces:
                if layer in plates:
                    check_generator_edges(number, layer, polygon, generators, failures, allowance)
        # A straight end cut apart is a plain rectangle, square to the sheet.
        for layer, polygon in pieces:
            if "patrubok" in layer and abs(polygon.area - polygon.envelope.area) > 1e-6 * polygon.area:
                failures.append(f"sheet {number}: {layer} is no rectangle")

    thicknesses = [s.get("thickness", 0) for s in plan["sheets"]]
    if thicknesses != sorted(thicknesses):
        failures.append(f"sheets not thinnest first: {thicknesses}")
    sheets_area = sum(s["length"] * s["width"] for s in plan["sheets"])
    if abs(total_area / sheets_area - plan["utilisation"]) > 1e-6:
        failures.append(f"overall {total_area / sheets_area:.6f}, JSON says {plan['utilisation']:.6f}")
    check_yardsticks(plan, areas_by_thickness, margin, failures)
    check_filled(plan, expect_filled, failures)
    if plan["sheets"] and plan["remnant"] != plan["sheets"][-1]["remnant"]:
        failures.append(f"plan remnant {plan['remnant']}, last sheet's {plan['sheets'][-1]['remnant']}")
    for key, count in seen.items():
        if count != 1:
            failures.append(f"{key} placed {count} times")
    # Every copy of every elbow has the same pieces, and they cover the
    # elbow's segments I-1, II-1 … I-2.
    by_copy = collections.defaultdict(set)
    for elbow, copy, name in seen:
        by_copy[(elbow, copy)].add(name)
    by_elbow = collections.defaultdict(list)
    for (elbow, copy), names in by_copy.items():
        by_elbow[elbow].append((copy, names))
    quantity = int(option(args, "--quantity", "1"))
    for elbow, copies in by_elbow.items():
        if "job" not in report and sorted(c for c, _ in copies) != list(range(1, quantity + 1)):
            failures.append(f"{elbow}: copies {sorted(c for c, _ in copies)}, expected 1 … {quantity}")
        first = copies[0][1]
        for copy, names in copies:
            if names != first:
                failures.append(f"{elbow} copy {copy}: pieces {sorted(names)} differ from {sorted(first)}")
        segments = {segment_of(n) for n in first}
        count = len(segments)
        expected = {"I-1", "I-2"} | {f"II-{k}" for k in range(1, count - 1)}
        if report.get("kind") in ("cone", "eccentric"):
            expected = {"конус"}
        if segments != expected:
            failures.append(f"{elbow}: segments {sorted(segments)}, expected {sorted(expected)}")

    # The pieces of one copy, plates and all, make up the developed surface.
    if area_checked:
        for elbow, area in copy_areas.items():
            # A chord stands at most 0.01 mm inside its curve.
            if abs(area - developed) > 0.01 * copy_perimeters[elbow] + 1e-6 * developed:
                failures.append(f"{elbow}: the pieces of one copy cover {area:.2f} mm², the surface {developed:.2f}")

    if "--pdf" in args:
        pdfs = [f for f in report.get("files", []) if f.endswith(".pdf")]
        if len(pdfs) != 1:
            failures.append(f"PDF files {pdfs}")
        else:
            check_pdf(os.path.join(folder, pdfs[0]), plan, failures)

    if "--common-cut" in args:
        common = plan.get("common_cut", {})
        if common.get("joints") != joints:
            failures.append(f"{joints} common cuts in the files, JSON says {common.get('joints')}")
        if expect_joints is not None and joints != expect_joints:
            failures.append(f"{joints} common cuts, expected {expect_joints}")
    if failures:
        sys.exit("\n".join(failures[:40]))
    print(f"{len(plan['sheets'])} sheets, {sum(seen.values())} pieces, utilisation {plan['utilisation']:.4f}")


if __name__ == "__main__":
    main()
