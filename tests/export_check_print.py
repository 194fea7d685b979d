#!/usr/bin/env python3
"""Checks the printable template and the SVG with independent readers.

    export_check_print.py WRITER FOLDER PAPER D RSR S BETA

Runs WRITER (export_write_files) for the elbow, then with poppler's tools:
every page has the paper's size to 0.5 mm; the fonts are embedded DejaVu;
the cover carries the instruction and the report, every tile page its label;
and, rendered at 10 pixels per millimetre, the blue check bars on the cover,
the first and the last tile measure 100 mm along both axes.  The SVG parses
as XML and its size in mm is the layout sheet's.
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

PX_PER_MM = 10  # rendered at 254 dpi
MM_PER_PT = 25.4 / 72


def tool(*args):
    run = subprocess.run(args, capture_output=True)
    if run.returncode != 0:
        sys.exit(f"{args[0]} failed: {run.stderr.decode(errors='replace')}")
    return run.stdout


def read_ppm(data):
    """Width, height and RGB bytes of a binary PPM (P6, maxval 255)."""
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width, height = int(fields.group(1)), int(fields.group(2))
    return width, height, data[fields.end():]


def longest_blue_run(pdf, page, rect_mm, along_x):
    """Longest run of blue pixels in the rendered page around rect (mm, y down)."""
    pad = 5
    x = int((rect_mm[0] - pad) * PX_PER_MM)
    y = int((rect_mm[1] - pad) * PX_PER_MM)
    w = int((rect_mm[2] - rect_mm[0] + 2 * pad) * PX_PER_MM)
    h = int((rect_mm[3] - rect_mm[1] + 2 * pad) * PX_PER_MM)
    data = tool("pdftoppm", "-r", str(25.4 * PX_PER_MM), "-f", str(page), "-l", str(page), "-x", str(x), "-y",
                str(y), "-W", str(w), "-H", str(h), pdf)
    width, height, rgb = read_ppm(data)

    def blue(i, j):
        k = 3 * (j * width + i)
        return rgb[k] < 80 and rgb[k + 1] < 80 and rgb[k + 2] > 180

    best = 0
    outer, inner = (height, width) if along_x else (width, height)
    for a in range(outer):
        run = 0
        for b in range(inner):
            if blue(b, a) if along_x else blue(a, b):
                run += 1
                best = max(best, run)
            else:
                run = 0
    return best


def sheets(n):
    """The Russian for n sheets: 1 лист, 2 листа, 5 листов, 11 листов, 21 лист."""
    if n % 10 == 1 and n % 100 != 11:
        return f"{n} лист"
    if n % 10 in (2, 3, 4) and n % 100 not in (12, 13, 14):
        return f"{n} листа"
    return f"{n} листов"


def write(writer, folder, paper, *inputs):
    """Runs the writer once for the elbow; its description of what it wrote."""
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([writer, folder, paper, *inputs], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"writer failed ({run.returncode}): {run.stderr}")
    return json.loads(run.stdout)


def check(info, inputs):
    """The faults found in the files written for `inputs` (D, Rsr, S, Beta …), as lines of text."""
    pdf, pages = info["pdf"], info["pages"]
    failures = []

    # Page sizes.
    text = tool("pdfinfo", "-f", "1", "-l", str(pages + 1), pdf).decode()
    sizes = [(float(w) * MM_PER_PT, float(h) * MM_PER_PT)
             for w, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", text)]
    if len(sizes) != pages:
        failures.append(f"{len(sizes)} pages, expected {pages}")
    for number, (w, h) in enumerate(sizes, 1):
        fw, fh = info["cover" if number == 1 else "page"]["size"]
        if abs(w - fw) > 0.5 or abs(h - fh) > 0.5:
            failures.append(f"page {number} is {w:.2f} x {h:.2f} mm, expected {fw} x {fh} mm")
    pw, ph = info["paper"]
    if ph > 0 and not all(abs(sorted(s)[0] - pw) <= 0.5 and abs(sorted(s)[1] - ph) <= 0.5 for s in sizes):
        failures.append(f"pages are not {pw} x {ph} mm")
    if ph == 0 and any(abs(w - pw) > 0.5 for w, _ in sizes):
        failures.append(f"pages are not the roll's width {pw} mm")

    # Fonts: the Cyrillic text needs DejaVu, embedded.
    fonts = tool("pdffonts", pdf).decode().splitlines()[2:]
    if not fonts:
        failures.append("no fonts in the PDF")
    for line in fonts:
        if "DejaVu" not in line.split()[0] or " yes " not in line:
            failures.append(f"font not embedded DejaVu: {line}")

    # Text as a reader extracts it.
    cover = tool("pdftotext", "-f", "1", "-l", "1", pdf, "-").decode()
    flat = " ".join(cover.split())
    segments = len(info["pieces"])
    order = " → ".join(info["pieces"])
    for wanted in ("Печатайте в масштабе 100 %", "Развертка I: площадь полная",
                   f"Шаблон развертки отвода из {segments} звеньев", "D = " + inputs[0] + " мм",
                   "Сборка от входа к выходу: I-1 (шов"):
        if wanted not in flat:
            failures.append(f"cover lacks {wanted!r}")
    # Every piece's true size, the cut beside the development, and the elbow's.
    for name in list(info["pieces"]) + ["Отвод"]:
        if f"{name}: с припусками " not in flat:
            failures.append(f"cover lacks the cut size of {name}")
    if "Детали по контуру реза, с припусками, и развертки без припусков" not in flat:
        failures.append("cover lacks the heading of the cut sizes")
    if sheets(pages - 1) + " шаблона" not in flat:
        failures.append(f"cover lacks {sheets(pages - 1)!r} шаблона")
    if "ряд(ов)" in flat:
        failures.append("cover says ряд(ов)")
    for index, label in enumerate(info["labels"]):
        page = tool("pdftotext", "-f", str(index + 2), "-l", str(index + 2), pdf, "-").decode()
        if label not in page:
            failures.append(f"page {index + 2} lacks its label {label}")
        if not re.search(r"лист \d+ из \d+;( I{1,2}-\d+)+", page):
            failures.append(f"page {index + 2} names no piece: a sheet without a piece")
    # The sheets of the map are listed in order, none printed twice.
    if len(set(info["labels"])) != len(info["labels"]):
        failures.append("a sheet label is printed twice")

    # The check bars at true size: 100 mm = 1000 px, give or take a pixel of antialiasing.
    for page in sorted({1, 2, pages}):
        frame = info["cover" if page == 1 else "page"]
        for key, along_x in (("horizontal_bar", True), ("vertical_bar", False)):
            run_px = longest_blue_run(pdf, page, frame[key], along_x)
            if abs(run_px - 100 * PX_PER_MM) > 2:
                failures.append(f"page {page}: {key} measures {run_px / PX_PER_MM} mm")

    # The SVG: 1 user unit = 1 mm, the size of the sheet.
    root = ET.parse(info["svg"]).getroot()
    sw, sh = info["sheet"]
    width, height = root.get("width"), root.get("height")
    if not (width.endswith("mm") and height.endswith("mm")):
        failures.append(f"SVG size {width} x {height} is not in mm")
    elif abs(float(width[:-2]) - sw) > 1e-3 or abs(float(height[:-2]) - sh) > 1e-3:
        failures.append(f"SVG size {width} x {height}, sheet {sw} x {sh} mm")
    view = [float(v) for v in root.get("viewBox").split()]
    if any(abs(a - b) > 1e-3 for a, b in zip(view, [0, 0, sw, sh])):
        failures.append(f"SVG viewBox {view}, sheet {sw} x {sh}")

    return failures


def main():
    info = write(*sys.argv[1:])
    failures = check(info, sys.argv[4:])
    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
