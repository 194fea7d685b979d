#!/usr/bin/env bash
# The generated files that are committed (the window's drawings as C++:
# their lines, and their texts with places and sizes, which the window
# letters itself; the fuzz targets' seeds) must equal a fresh generation,
# so that a change to a generator or to a table it reads cannot be left
# half-done.
#
#   generated_files_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

python3 "$source_dir/app/drawings/generate_drawings.py" "$scratch/drawing_data.cpp"
if ! cmp -s "$scratch/drawing_data.cpp" "$source_dir/app/drawing_data.cpp"; then
  echo "app/drawing_data.cpp differs from app/drawings/generate_drawings.py's output:"
  diff -u "$source_dir/app/drawing_data.cpp" "$scratch/drawing_data.cpp" | head -40 || true
  status=1
fi

python3 "$source_dir/fuzz/make_seeds.py" "$scratch/corpus"
for target in "$scratch"/corpus/*; do
  name=$(basename "$target")
  if ! diff -r "$target" "$source_dir/fuzz/corpus/$name" >"$scratch/seeds.diff"; then
    echo "fuzz/corpus/$name differs from fuzz/make_seeds.py's seeds:"
    head -20 "$scratch/seeds.diff"
    status=1
  fi
done
exit $status
