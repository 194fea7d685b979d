#!/usr/bin/env bash
# Renders the guide's pictures of a stock sheet: docs/sheet_plan.png,
# the first sheet of four five-segment 530/800/3/90 elbows on 1500 x 6000
# as the command line's own SVG writer draws it, through rsvg-convert
# (Debian's librsvg2-bin) on a white ground, 1600 pixels wide; and
# docs/pdf_cutting_plan.png, the same sheet's page of the PDF's cutting
# plan through pdftoppm (poppler-utils) at 80 dpi.
#   tools/sheet_picture.sh [BUILD_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-build}/cli/otvod4-cli")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$cli" --segments 5 --quantity 4 --sheet 1500x6000 --svg --pdf -- 530 800 3 90 >/dev/null)
rsvg-convert --width 1600 --keep-aspect-ratio --background-color white \
  "$work/530x800x3x90-n5-sheet1.svg" -o "$here/docs/sheet_plan.png"
pdftoppm -f 2 -l 2 -r 80 -png -singlefile "$work/530x800x3x90-n5.pdf" "$here/docs/pdf_cutting_plan"
echo "docs/sheet_plan.png from 530x800x3x90-n5-sheet1.svg, docs/pdf_cutting_plan.png from page 2 of 530x800x3x90-n5.pdf"
