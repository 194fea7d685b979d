#!/usr/bin/env python3
"""Measures the check bars of a calibrated template in the PDF itself.

    export_check_calibration.py CLI FOLDER

Runs `CLI --pdf --calibration 98x101` for small elbows in FOLDER (on
upright and on landscape pages) and, on
every page, renders the strip through the middle of each 100 mm check bar
at 100 pixels a millimetre and adds up the bar's cover of the pixels (its
blue takes the red out of white): the horizontal bar must measure
100 × 100/98 = 102.04 mm and the vertical one 100 × 100/101 = 99.01 mm,
within 0.01 mm; every page names the scale it was drawn at; the same
template uncalibrated measures 100.00 mm both ways.

    export_check_calibration.py --measure PDF X Y [TOLERANCE [PAGES [PX_PER_MM]]]

measures every page of a PDF written elsewhere (the window's, or a printed
copy): its bars must be X and Y mm within TOLERANCE (0.01 unless given),
and it must have PAGES pages when that is given (0: any number); the
strips are rendered at PX_PER_MM (100 unless given).
"""
import os
import re
import subprocess
import sys

PX_PER_MM = 100
DPI = PX_PER_MM * 25.4
MARGIN, BAND, BAR = 8, 14, 100  # the page frame's constants, in the template's mm


def run(*args, cwd):
    return subprocess.run(list(args), cwd=cwd, capture_output=True, text=True, timeout=120)


def page_sizes(pdf):
    info = run("pdfinfo", "-f", "1", "-l", "1000", pdf, cwd=None).stdout
    return [(float(w) * 25.4 / 72, float(h) * 25.4 / 72)
            for w, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]


def strip(pdf, page, x0, y0, width, height, folder):
    """The red channel of a rectangle (mm) of the page, as rows of pixels."""
    root = os.path.join(folder, "strip")
    px = [round(v * PX_PER_MM) for v in (x0, y0, width, height)]
    subprocess.run(["pdftoppm", "-f", str(page), "-l", str(page), "-r", str(DPI), "-x", str(px[0]),
                    "-y", str(px[1]), "-W", str(px[2]), "-H", str(px[3]), "-singlefile", pdf, root],
                   check=True, timeout=120)
    with open(root + ".ppm", "rb") as f:
        data = f.read()
    _, w, h, _, pixels = re.match(rb"(P6)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", data, re.S).groups()
    w, h = int(w), int(h)
    return [[pixels[3 * (r * w + c)] for c in range(w)] for r in range(h)]


def bar_length(red_line):
    return sum(1 - r / 255 for r in red_line) / PX_PER_MM


def measure(pdf, page, size, scale, folder):
    """The horizontal and the vertical bar of one page, in mm on the paper."""
    sx, sy = scale
    width = size[0] / sx  # the page in the template's mm
    height = size[1] / sy
    # Horizontal bar: 2 mm high at MARGIN + 3, ending at the window's right edge.
    y_mid = (MARGIN + 4) * sy
    x_end = (width - MARGIN) * sx
    rows = strip(pdf, page, x_end - BAR * sx - 3, y_mid - 0.1, BAR * sx + 6, 0.2, folder)
    horizontal = bar_length(rows[len(rows) // 2])
    # Vertical bar: 2 mm wide at MARGIN + 1, ending at the window's bottom edge.
    x_mid = (MARGIN + 2) * sx
    y_end = (height - MARGIN) * sy
    rows = strip(pdf, page, x_mid - 0.1, y_end - BAR * sy - 3, 0.2, BAR * sy + 6, folder)
    vertical = bar_length([row[len(row) // 2] for row in rows])
    return horizontal, vertical


def check(cli, folder, calibration, expected, failures, elbow=("100", "150", "1", "60")):
    os.makedirs(folder, exist_ok=True)
    args = [cli, "--pdf"] + (["--calibration", calibration] if calibration else []) + ["--", *elbow]
    done = run(*args, cwd=folder)
    if done.returncode != 0:
        failures.append(f"{' '.join(args)}: exit {done.returncode}: {done.stderr}")
        return
    pdf = os.path.join(folder, "x".join(elbow) + ".pdf")
    sizes = page_sizes(pdf)
    scale = (expected[0] / 100, expected[1] / 100)  # the drawing scale each way
    text = run("pdftotext", "-layout", pdf, "-", cwd=None).stdout.split("\f")
    for page, size in enumerate(sizes, 1):
        horizontal, vertical = measure(pdf, page, size, scale, folder)
        print(f"{calibration or 'none'}: page {page}: {horizontal:.3f} x {vertical:.3f} mm")
        for name, got, want in (("horizontal", horizontal, expected[0]), ("vertical", vertical, expected[1])):
            if abs(got - want) > 0.01:
                failures.append(f"{calibration}: page {page}: {name} bar {got:.3f} mm, expected {want:.2f}")
        if calibration:
            wanted = f"калибровка: масштаб {expected[0]:.2f} % × {expected[1]:.2f} %"
            if wanted not in text[page - 1]:
                failures.append(f"{calibration}: page {page} does not say {wanted!r}")
    if calibration:
        ticks_clear(pdf, sizes, scale, failures, calibration)
    if not sizes:
        failures.append(f"{pdf}: no pages")


def calibration_words(pdf):
    """Per page, the boxes (mm, y down) of the words of the line
    «калибровка: масштаб X % × Y %», from pdftotext -bbox."""
    html = run("pdftotext", "-bbox", pdf, "-", cwd=None).stdout
    pages = []
    for page in re.findall(r"<page .*?</page>", html, re.S):
        words = [(float(a) * 25.4 / 72, float(b) * 25.4 / 72, float(c) * 25.4 / 72, float(d) * 25.4 / 72, w)
                 for a, b, c, d, w in re.findall(
                     r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                     page)]
        start = next((i for i, word in enumerate(words) if word[4] == "калибровка:"), None)
        pages.append([] if start is None else words[start:start + 7])
    return pages


def ticks_clear(pdf, sizes, scale, failures, label):
    """The calibration line must keep off the top check bar and its ticks,
    which run from the bar's top (MARGIN + 3) to the long ticks' ends
    (MARGIN + 8) over the bar's 100 mm (and the last tick's width)."""
    sx, sy = scale
    for page, (size, words) in enumerate(zip(sizes, calibration_words(pdf)), 1):
        if not words:
            failures.append(f"{label}: page {page} has no calibration line")
            continue
        width = size[0] / sx
        bar = ((width - MARGIN - BAR) * sx - 0.2, (MARGIN + 3) * sy, (width - MARGIN) * sx + 0.2, (MARGIN + 8) * sy)
        for x0, y0, x1, y1, word in words:
            if x0 < bar[2] and x1 > bar[0] and y0 < bar[3] and y1 > bar[1]:
                failures.append(f"{label}: page {page}: «{word}» at x {x0:.1f}…{x1:.1f}, y {y0:.1f}…{y1:.1f} mm "
                                f"overlaps the check bar's ticks ({bar[0]:.1f}…{bar[2]:.1f}, {bar[1]:.1f}…{bar[3]:.1f})")


def measure_file(pdf, expected, tolerance, folder, pages=None):
    """Every page's bars against the expected lengths; the failures."""
    failures = []
    sizes = page_sizes(pdf)
    if not sizes:
        return [f"{pdf}: no pages"]
    if pages is not None and len(sizes) != pages:
        failures.append(f"{pdf}: {len(sizes)} pages, expected {pages}")
    scale = (expected[0] / 100, expected[1] / 100)
    for page, size in enumerate(sizes, 1):
        horizontal, vertical = measure(pdf, page, size, scale, folder)
        print(f"{pdf}: page {page}: {horizontal:.3f} x {vertical:.3f} mm")
        for name, got, want in (("horizontal", horizontal, expected[0]), ("vertical", vertical, expected[1])):
            if abs(got - want) > tolerance:
                failures.append(f"{pdf}: page {page}: {name} bar {got:.3f} mm, expected {want:.2f}")
    return failures


def main():
    if sys.argv[1] == "--measure":
        pdf, x, y = sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
        tolerance = float(sys.argv[5]) if len(sys.argv) > 5 else 0.01
        pages = int(sys.argv[6]) if len(sys.argv) > 6 and int(sys.argv[6]) > 0 else None
        if len(sys.argv) > 7:
            global PX_PER_MM, DPI
            PX_PER_MM = int(sys.argv[7])
            DPI = PX_PER_MM * 25.4
        failures = measure_file(pdf, (x, y), tolerance, os.path.dirname(os.path.abspath(pdf)), pages)
        for failure in failures:
            print(failure)
        sys.exit(1 if failures else 0)
    cli, folder = sys.argv[1:]
    failures = []
    check(cli, os.path.join(folder, "calibrated"), "98x101", (100 * 100 / 98, 100 * 100 / 101), failures)
    check(cli, os.path.join(folder, "true"), None, (100, 100), failures)
    # Landscape pages: across is still the page's width as laid out.
    check(cli, os.path.join(folder, "landscape"), "98x101", (100 * 100 / 98, 100 * 100 / 101), failures,
          ("150", "150", "1", "15"))
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
