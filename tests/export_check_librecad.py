#!/usr/bin/env python3
"""Opens the cutting layout in a stroke-font CAD reader and checks the labels.

    export_check_librecad.py WRITER FOLDER FONTS

Runs WRITER (export_write_files) for the default elbow and checks that the
DXF's one text style names a font of the reader's font folder FONTS that
has a glyph for every character of the labels; then renders the DXF with
`librecad dxf2pdf` twice: as written, and with the style renamed to one the
reader lacks, where it draws every Cyrillic letter as a placeholder.  The
two renderings must differ wherever there is Cyrillic: at least 2 % of the
inked pixels (the labels' share of the drawing), while rendering the same
file twice gives the same picture.
"""
import json
import os
import re
import subprocess
import sys


def render(data, folder, name):
    """The page of `data` (the DXF's bytes) as LibreCAD prints it, in grey."""
    dxf, pdf = os.path.join(folder, name + ".dxf"), os.path.join(folder, name + ".pdf")
    with open(dxf, "wb") as f:
        f.write(data)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # It names the PDF after the DXF, in the folder given with -t.
    subprocess.run(["librecad", "dxf2pdf", "-a", "-t", folder, dxf], env=env, capture_output=True,
                   timeout=120, check=True)
    root = os.path.join(folder, name)
    subprocess.run(["pdftoppm", "-r", "150", "-gray", "-singlefile", pdf, root], timeout=60, check=True)
    with open(root + ".pgm", "rb") as f:
        pgm = f.read()
    # Binary PGM: "P5\nW H\n255\n" then the pixels.
    magic, width, height, depth, pixels = re.match(rb"(P5)\s+(\d+)\s+(\d+)\s+(\d+)\s(.*)", pgm, re.S).groups()
    return int(width), int(height), pixels


def main():
    writer, folder, fonts = sys.argv[1:]
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([writer, folder, "A4", "200", "300", "0.5", "60"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"writer failed ({run.returncode}): {run.stderr}")
    info = json.loads(run.stdout)
    style = info["style"]
    failures = []

    with open(info["dxf"], "rb") as f:
        data = f.read()
    texts = re.findall(rb"\r\n  1\r\n(.*?)\r\n", data)
    characters = {c for t in texts for c in t.decode("cp1251") if c != " "}
    cyrillic = {c for c in characters if "\u0400" <= c <= "\u04ff"}
    if not cyrillic:
        failures.append("the labels have no Cyrillic letters to check")
    font = os.path.join(fonts, style + ".lff")
    if not os.path.isfile(font):
        failures.append(f"the reader has no font {font}")
    else:
        with open(font, encoding="utf-8", errors="replace") as f:
            glyphs = {int(code, 16) for code in re.findall(r"^\[#?([0-9A-Fa-f]{4})\]", f.read(), re.M)}
        missing = sorted(c for c in characters if ord(c) not in glyphs)
        if missing:
            failures.append(f"{font} lacks {''.join(missing)!r}")

    ours = render(data, folder, "ours")
    again = render(data, folder, "again")
    other = render(data.replace(style.encode(), b"NoSuchStrokeFont"), folder, "lacking")
    if ours != again:
        failures.append("rendering the same file twice gives different pictures")
    if ours[:2] != other[:2]:
        failures.append(f"the renderings differ in size: {ours[:2]} and {other[:2]}")
    else:
        inked = sum(1 for p in ours[2] if p < 128)
        differing = sum(1 for a, b in zip(ours[2], other[2]) if (a < 128) != (b < 128))
        print(f"{inked} inked pixels, {differing} differ from the rendering with placeholders")
        if differing < 0.02 * inked:
            failures.append(f"only {differing} of {inked} inked pixels differ from the placeholders")

    for failure in failures:
        print(failure)
    print(f"{info['dxf']} in {style}: {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
