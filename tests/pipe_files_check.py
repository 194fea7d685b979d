#!/usr/bin/env python3
"""The files of elbows cut from pipe against an independent model.

    pipe_files_check.py PIPE_FILES_WRITE FOLDER

For a table of elbows (N 2 … 12, thin and thick walls, a bevel, kerfs,
root gaps, straight ends, with and without a stock plan) the writer makes
the wrap-around templates' PDF and the cutter's DXF in FOLDER; this script
builds the mitred pipe from first principles with numpy and checks:

  DXF  (ezdxf)  layers CUT, MARKING and TEXT; every mitre cut one open
       polyline over x = 0 … π·D lying, vertices and chord middles, within
       0.01 mm of the model's torch line y = m − s·(D/2)·tan α·cos(2x/D);
       the pieces between the cuts are the model's pieces, and with the
       kerfs and the offcut they add up to the pipe;
  PDF  (poppler)  the band measured at 254 dpi on a roll: the reference
       line π·D + 30 mm long and the quarter lines at 0 and π·D apart by
       π·D, within 0.3 mm (at the calibrated scale where one is asked);
       the cover's heel, centre and throat lengths of every piece, the
       cuts' names and places, the kerf, and the notes of a thick wall and
       a bevel.
"""
import math
import os
import re
import subprocess
import sys

import ezdxf
import numpy as np

PX_PER_MM = 10  # 254 dpi
TOLERANCE = 0.01  # mm, a DXF chord from the model's curve
BAND_TOLERANCE = 0.3  # mm, the printed band
OVERLAP = 30

# NAME, PAPER, D, RSR, S, BETA, N, DIVISIONS (0 auto), STRAIGHT_IN, STRAIGHT_OUT,
# KERF, GAP, BEVEL, LAND, STOCK (0 none), QUANTITY, CALIBRATION
CASES = [
    "n2_mitre,roll-610,219,300,6,90,2,12,50,80,2,0,0,0,0,1,100",
    "n3_thin_auto,roll-914,530,800,3,90,3,0,0,0,3,2,0,0,0,1,100",
    "n4_calibrated,roll-610,325,500,8,60,4,12,0,0,0,0,0,0,0,1,98x102",
    "n5_ost_stock,roll-914,1020,1000,10,90,5,0,0,0,3,2,0,0,11700,3,100",
    "n6_thick_bevel_stock,roll-914,273,400,16,90,6,16,100,100,2,1,30,2,6000,4,100",
    "n8_thick,roll-610,159,250,10,45,8,12,0,30,1,0,0,0,0,1,100",
    "n12_tiled_stock,A4,114,200,5,90,12,12,0,0,1.5,0,0,0,6000,2,100",
]


class Case:
    def __init__(self, text):
        f = text.split(",")
        self.name, self.paper = f[0], f[1]
        (self.d, self.rsr, self.s, self.beta, n, divisions, self.t_in, self.t_out, self.kerf, self.gap,
         self.bevel, self.land, self.stock, quantity) = [float(v) for v in f[2:16]]
        self.n, self.divisions, self.quantity = int(n), int(divisions), int(quantity)
        cal = f[16].lower().split("x")
        self.cal_x = float(cal[0])
        self.cal_y = float(cal[-1])
        self.text = text


class Model:
    """The elbow cut from one pipe, from first principles."""

    def __init__(self, c):
        self.r = c.d / 2
        self.alpha = math.radians(c.beta) / (2 * (c.n - 1))
        t = math.tan(self.alpha)
        self.amplitude = self.r * t
        self.circumference = math.pi * c.d
        self.kerf_along = c.kerf / math.cos(self.alpha)
        gap = c.gap / (2 * math.cos(self.alpha))  # each face moves back g/2 square to the joint
        names = ["I-1"] + ["II-%d" % i for i in range(1, c.n - 1)] + ["I-2"]
        self.pieces = []  # (name, axis length, heel, centre, throat)
        for i, name in enumerate(names):
            faces = 1 if name.startswith("I-") else 2
            straight = c.t_in if i == 0 else c.t_out if i == c.n - 1 else 0
            def line(rho):
                return faces * ((c.rsr - rho) * t - gap) + straight
            self.pieces.append((name, line(0), line(-self.r), line(0), line(self.r)))
        # The joints' torch lines: the kerf's middle, the curve nearest the
        # start where the piece before has its throat (every other piece
        # turned half a turn, so on the throat line, then the heel line …).
        self.middles, self.signs = [], []
        at = 0
        for j in range(c.n - 1):
            at += self.pieces[j][1]
            self.middles.append(at + self.kerf_along / 2)
            self.signs.append(1 if j % 2 == 0 else -1)
            at += self.kerf_along
        self.total = at + self.pieces[-1][1]

    def torch(self, middle, sign, x):
        return middle - sign * self.amplitude * np.cos(2 * np.asarray(x) / (2 * self.r))


def fail(case, message):
    print("%s: %s" % (case.name, message))
    return 1


def dxf_cuts(path):
    doc = ezdxf.readfile(path)
    layers = {layer.dxf.name for layer in doc.layers}
    msp = doc.modelspace()
    polylines = [[(v.dxf.location.x, v.dxf.location.y) for v in p.vertices] for p in msp.query("POLYLINE[layer=='CUT']")]
    closed = [p.is_closed for p in msp.query("POLYLINE[layer=='CUT']")]
    squares = [(l.dxf.start.y, l.dxf.end.y) for l in msp.query("LINE[layer=='CUT']")]
    ends = [l.dxf.start.y for l in msp.query("LINE[layer=='MARKING']")
            if abs(l.dxf.start.y - l.dxf.end.y) < 1e-9]
    texts = [t.dxf.text for t in msp.query("TEXT[layer=='TEXT']")]
    return layers, polylines, closed, squares, max(ends), texts


def curve_errors(model, points, middle, sign):
    """The largest distance (along y) of the vertices and chord middles from the model's line."""
    p = np.array(points)
    mid = (p[1:] + p[:-1]) / 2
    return max(np.max(np.abs(p[:, 1] - model.torch(middle, sign, p[:, 0]))),
               np.max(np.abs(mid[:, 1] - model.torch(middle, sign, mid[:, 0]))))


def check_mitre(case, model, points):
    """The cut's middle and turn read off the polyline, after its fit to the model's curve."""
    p = np.array(points)
    errors = 0
    if abs(p[0, 0]) > 1e-3 or abs(p[-1, 0] - model.circumference) > 1e-3:
        errors += fail(case, "a mitre runs over x %.4f … %.4f, not 0 … π·D" % (p[0, 0], p[-1, 0]))
    middle = np.interp(model.circumference / 4, p[:, 0], p[:, 1])
    sign = 1 if p[0, 1] < middle else -1
    error = curve_errors(model, points, middle, sign)
    if error > TOLERANCE:
        errors += fail(case, "a mitre strays %.4f mm from the model's curve" % error)
    return middle, sign, errors


def check_single_dxf(case, model, folder):
    layers, polylines, closed, squares, length, texts = dxf_cuts(os.path.join(folder, case.name + "-pipe.dxf"))
    errors = 0
    if not {"CUT", "MARKING", "TEXT"} <= layers:
        errors += fail(case, "layers %s" % sorted(layers))
    if len(polylines) != case.n - 1 or any(closed):
        return errors + fail(case, "%d mitre polylines (closed: %s), not %d open" % (len(polylines), closed, case.n - 1))
    found = sorted(check_mitre(case, model, p) for p in polylines)
    for j, (middle, sign, e) in enumerate(found):
        errors += e
        if abs(middle - model.middles[j]) > 1e-3 or sign != model.signs[j]:
            errors += fail(case, "cut %d at %.4f turned %d, the model's at %.4f turned %d"
                           % (j + 1, middle, sign, model.middles[j], model.signs[j]))
    ys = sorted(y for y, _ in squares)
    if len(ys) != 2 or abs(ys[0]) > 1e-3 or abs(ys[1] - model.total) > 1e-3 or abs(length - model.total) > 1e-3:
        errors += fail(case, "square ends %s, pipe %.4f; the model's pipe %.4f" % (ys, length, model.total))
    # The pieces between the cuts add up to the pipe.
    bounds = [0] + [m for m, _, _ in found] + [model.total]
    half = [0] + [model.kerf_along / 2] * (case.n - 1) + [0]
    pieces = [bounds[i + 1] - bounds[i] - half[i] - half[i + 1] for i in range(case.n)]
    want = [p[1] for p in model.pieces]
    if not np.allclose(pieces, want, atol=1e-3) or abs(sum(pieces) + (case.n - 1) * model.kerf_along - model.total) > 1e-3:
        errors += fail(case, "pieces between the cuts %s, the model's %s" % (pieces, want))
    for name, *_ in model.pieces:
        if name not in texts:
            errors += fail(case, "no name %s between its cuts" % name)
    return errors


def check_stock_dxf(case, model, folder, pipes):
    errors = 0
    counted = {}
    for k in range(1, pipes + 1):
        layers, polylines, closed, squares, length, _ = dxf_cuts(os.path.join(folder, "%s-pipe%d.dxf" % (case.name, k)))
        if not {"CUT", "MARKING", "TEXT"} <= layers or any(closed):
            errors += fail(case, "pipe %d: layers %s, closed cuts %s" % (k, sorted(layers), closed))
        cuts = []
        for p in polylines:
            middle, _, e = check_mitre(case, model, p)
            errors += e
            cuts.append((middle, model.kerf_along))
        cuts += [(y, case.kerf) for y, _ in squares]
        cuts.sort()
        at, pieces = 0, []
        for middle, width in cuts:
            pieces.append(middle - width / 2 - at)
            at = middle + width / 2
        offcut = length - at
        for piece in pieces:
            match = [round(p[1], 2) for p in model.pieces if abs(p[1] - piece) < 1e-3]
            if not match:
                errors += fail(case, "pipe %d: a piece of %.4f mm is none of the model's" % (k, piece))
                continue
            counted[match[0]] = counted.get(match[0], 0) + 1
        if offcut < -1e-3 and offcut + cuts[-1][1] / 2 < -1e-3:
            errors += fail(case, "pipe %d: the cuts run %.4f mm past its end" % (k, -offcut))
    want = {}
    for _, length, *_ in model.pieces:
        want[round(length, 2)] = want.get(round(length, 2), 0) + case.quantity
    if counted != want:
        errors += fail(case, "pieces (length: count) on the pipes %s, the job's %s" % (counted, want))
    return errors


def render(pdf, page, dpi, folder, crop=None, gray=False):
    root = os.path.join(folder, "render")
    args = ["pdftoppm", "-f", str(page), "-l", str(page), "-r", str(dpi), "-singlefile"]
    if gray:
        args.append("-gray")
    if crop:
        args += ["-x", str(crop[0]), "-y", str(crop[1]), "-W", str(crop[2]), "-H", str(crop[3])]
    subprocess.run(args + [pdf, root], check=True, timeout=120)
    with open(root + (".pgm" if gray else ".ppm"), "rb") as f:
        data = f.read()
    _, w, h, _, pixels = re.match(rb"(P[56])\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", data, re.S).groups()
    shape = (int(h), int(w)) if gray else (int(h), int(w), 3)
    image = np.frombuffer(pixels, dtype=np.uint8).reshape(shape)
    return image if gray else image.astype(int)


def longest_dark_column(image):
    """The column of the longest run of black pixels, and the run's rows: on a
    roll the band's reference line, the only long black line down the page."""
    dark = image < 50
    best = (0, 0, 0, 0)
    for x in np.flatnonzero(dark.sum(axis=0) > best[0]):
        column = np.concatenate(([0], dark[:, x].astype(np.int8), [0]))
        edges = np.flatnonzero(np.diff(column))
        runs = edges[1::2] - edges[::2]
        i = int(np.argmax(runs))
        if runs[i] > best[0]:
            best = (runs[i], x, edges[2 * i], edges[2 * i + 1])
    return best[1:]


def check_band(case, model, pdf, page, folder):
    """The band's reference line and its quarter lines at 0 and π·D, measured at 254 dpi."""
    low = 4  # px a mm, to find the band
    image = render(pdf, page, low * 25.4, folder, gray=True)
    x, top, bottom = longest_dark_column(image)
    scale = 100 / case.cal_y  # along the roll, the page's y
    want_length = (model.circumference + OVERLAP) * scale
    errors = 0
    ends = []
    for y in (top, bottom):
        crop = [int((x / low - 1) * PX_PER_MM), int((y / low - 8) * PX_PER_MM), 2 * PX_PER_MM, 16 * PX_PER_MM]
        part = render(pdf, page, 254, folder, crop)
        dark = np.flatnonzero(part.max(axis=2).min(axis=1) < 60)  # the black line, not the grey edges
        ends.append(crop[1] + (dark[0] if y == top else dark[-1] + 1))
    length = (ends[1] - ends[0]) / PX_PER_MM
    if abs(length - want_length) > BAND_TOLERANCE:
        errors += fail(case, "the band's reference line is %.2f mm, want %.2f" % (length, want_length))
    # The quarter lines (blue) 5 mm below the reference line, at u = 0 and u = π·D.
    rows = []
    for y, reach in ((ends[0] / PX_PER_MM, 3), (ends[1] / PX_PER_MM - OVERLAP * scale, 6)):
        crop = [int((x / low - 7) * PX_PER_MM), int((y - reach) * PX_PER_MM), 4 * PX_PER_MM, 2 * reach * PX_PER_MM]
        part = render(pdf, page, 254, folder, crop)
        blue = (part[:, :, 2] - part[:, :, 0] > 60).sum(axis=1)
        hit = np.flatnonzero(blue >= part.shape[1] * 0.8)
        if len(hit) == 0:
            errors += fail(case, "no quarter line near %.1f mm" % y)
            return errors
        rows.append(crop[1] + hit.mean())
    around = (rows[1] - rows[0]) / PX_PER_MM
    print("%s: band %.2f mm (want %.2f), π·D %.2f mm (want %.2f)"
          % (case.name, length, want_length, around, model.circumference * scale))
    if abs(around - model.circumference * scale) > BAND_TOLERANCE:
        errors += fail(case, "the quarter lines 0 and π·D stand %.2f mm apart, want %.2f"
                       % (around, model.circumference * scale))
    return errors


def check_cover(case, model, pdf):
    text = subprocess.run(["pdftotext", "-layout", "-f", "1", "-l", "1", pdf, "-"], capture_output=True,
                          text=True, check=True).stdout
    everything = " ".join(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                         check=True).stdout.split())
    errors = 0
    start = 0
    for i, (name, length, heel, centre, throat) in enumerate(model.pieces):
        # The square line the band is wrapped from: a type II piece's middle,
        # a type I piece's bend end past its straight end.
        square = (start + case.t_in if i == 0 else start + length - case.t_out if i == case.n - 1
                  else start + length / 2)
        want = [heel, centre, throat, square, start, start + length]
        row = next((l.split() for l in text.splitlines() if l.split()[:1] == [name]), None)
        numbers = [float(v) for v in row if re.fullmatch(r"-?\d+\.\d\d", v)] if row else []
        if len(numbers) != 7 or not np.allclose(numbers[:3] + numbers[4:], want, atol=0.006):
            errors += fail(case, "cover row %s: %s, the model's %s" % (name, row, want))
        start += length + model.kerf_along
    for j in range(case.n - 1 if case.paper.startswith("roll") else 0):
        place = "рез %d из %d, между %s и %s" % (j + 1, case.n - 1, model.pieces[j][0], model.pieces[j + 1][0])
        if place not in everything:
            errors += fail(case, "no «%s»" % place)
    wanted = ["Ширина реза %g мм" % case.kerf]
    if case.s > 0.05 * case.d:
        wanted.append("Стенка толще 5 % диаметра")
    if case.bevel > 0:
        wanted.append("Скос кромки %g°" % case.bevel)
    for w in wanted:
        if w not in everything:
            errors += fail(case, "no «%s»" % w)
    return errors


def main():
    writer, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    errors = 0
    for text in CASES:
        case = Case(text)
        run = subprocess.run([writer, folder, text], capture_output=True, text=True, timeout=300)
        if run.returncode != 0:
            errors += fail(case, "the writer failed: " + run.stdout + run.stderr)
            continue
        pipes, _tiles = (int(v) for v in run.stdout.split()[1:3])
        model = Model(case)
        errors += check_stock_dxf(case, model, folder, pipes) if case.stock > 0 else check_single_dxf(case, model, folder)
        pdf = os.path.join(folder, case.name + ".pdf")
        errors += check_cover(case, model, pdf)
        if case.paper.startswith("roll"):
            pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(["pdfinfo", pdf], capture_output=True,
                                                                     text=True).stdout).group(1))
            errors += check_band(case, model, pdf, pages, folder)
        print("%s: checked" % case.name)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
