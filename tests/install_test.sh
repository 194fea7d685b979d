#!/usr/bin/env bash
# Installs the build into a scratch prefix (with a blank in its name, as a
# home folder may have) and checks the install as a user gets it: the
# layout, no path of the build or source tree in any installed binary, the
# hardening flags, the menu entry and the metadata, the PDF module found
# beside the installed program and nowhere else, printing as a module the
# window does not load at start, and the desktop start.
#
#   install_test.sh BUILD_DIR SOURCE_DIR hardened|plain|sanitized [HARDENING_PROBE]
#
# A hardened build is checked for the hardening flags; a sanitized one is
# never installed for use, and its instrumentation names the source files,
# so the build-path check is left out for it.
set -uo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
mode=$3
probe=${4:-}

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
prefix="$scratch/pre fix"
# shellcheck source=../tools/checks.sh
source "$source/tools/checks.sh"

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAILED: cmake --install"
  exit 1
fi

# --- Layout -----------------------------------------------------------------
module=$(find "$prefix" -name otvod4-pdf.so -print -quit)
print_module="$(dirname "$module")/otvod4-print.so"
launcher="$prefix/libexec/otvod4/otvod4-desktop"
check "the window is installed" test -x "$prefix/bin/otvod4"
check "the command line is installed" test -x "$prefix/bin/otvod4-cli"
check "the PDF module is installed under lib/otvod4" test -n "$module" -a "$(basename "$(dirname "$module")")" = otvod4
check "the printing module is installed beside the PDF module" test -n "$module" -a -f "$print_module"
check "the launcher is installed" test -x "$launcher"
check "the default settings file is the shipped one" cmp -s "$source/data/Kav_ini.txt" "$prefix/share/otvod4/Kav_ini.txt"
check "the copyright file carries the licence" grep -q '^License: Expat' "$prefix/share/doc/otvod4/copyright"
check "the metainfo is installed under its id" test -f "$prefix/share/metainfo/org.otvod4.otvod4.metainfo.xml"
for page in otvod4 otvod4-cli; do
  check "man page $page(1) is compressed" gzip -t "$prefix/share/man/man1/$page.1.gz"
  check "the Russian man page $page(1) is compressed" gzip -t "$prefix/share/man/ru/man1/$page.1.gz"
done
for lang in ru en; do
  check "the $lang user's guide is the one in the tree" cmp -s "$source/docs/$lang/guide.md" \
    "$prefix/share/doc/otvod4/$lang/guide.md"
done
check "the guide's pictures are installed beside it" test -f "$prefix/share/doc/otvod4/window.png"
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/otvod4.png"
  check "icon ${size}x${size} is a ${size}-pixel PNG" \
    grep -q "PNG image data, $size x $size," <(file -b "$icon" 2>/dev/null)
done
check "the scalable icon is the drawing" cmp -s "$source/app/icons/otvod4.svg" \
  "$prefix/share/icons/hicolor/scalable/apps/otvod4.svg"

# --- No build path in an installed binary -------------------------------------
elves=("$prefix/bin/otvod4" "$prefix/bin/otvod4-cli" "$module" "$print_module")
if [ "$mode" != sanitized ]; then
  for elf in "${elves[@]}"; do
    for tree in "$source" "$build"; do
      check "no '$tree' in ${elf#"$prefix"/}" bash -c '! strings -a "$1" | grep -qF "$2"' _ "$elf" "$tree"
    done
  done
fi

# --- Hardening ----------------------------------------------------------------
# hardening-check looks for the checked string functions among the calls a
# binary makes; ours prove every copy safe at compile time and make none,
# so the probe built with the same flags shows that fortification is on.
# Control-flow protection is not among the flags Debian 12 builds with.
if [ "$mode" = hardened ]; then
  for elf in "${elves[@]}"; do
    if ! hardening-check --nofortify --nocfprotection "$elf" >"$scratch/hardening.txt" 2>&1; then
      cat "$scratch/hardening.txt"
      fail "hardening of ${elf#"$prefix"/}"
    else
      pass
    fi
  done
  check "the string functions are checked where a length is known only at run time" \
    grep -q __strncpy_chk <(nm -D "$probe")
fi

# --- What the window loads at start ------------------------------------------------
# Qt's print support and libcups (with TLS, Kerberos and the printer
# discovery behind it) come with the printing module, the first time the
# user prints.
needed() { readelf -d "$1" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
needs() { needed "$1" | grep -q "^$2\."; }
lacks() { ! needs "$@"; }
for library in libQt6PrintSupport libcups; do
  check "the window does not need $library" lacks "$prefix/bin/otvod4" "$library"
  check "the printing module needs $library" needs "$print_module" "$library"
done

# --- Menu entry, metainfo, manual pages ---------------------------------------
entry="$prefix/share/applications/otvod4.desktop"
check "the menu entry runs the installed launcher, quoted for the blank" \
  grep -qxF "Exec=\"$launcher\"" "$entry"
check "desktop-file-validate accepts the menu entry" desktop-file-validate "$entry"
check "appstreamcli accepts the metainfo" \
  appstreamcli validate --no-net "$prefix/share/metainfo/org.otvod4.otvod4.metainfo.xml"
for page in man1/otvod4 man1/otvod4-cli ru/man1/otvod4 ru/man1/otvod4-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/$page.1.gz" 2>&1 >/dev/null)
  check "man finds nothing to warn about in $page(1)" test -z "$warnings"
  [ -z "$warnings" ] || echo "$warnings"
done
for page in otvod4 otvod4-cli; do
  check "man -L ru $page shows the Russian page" \
    grep -q '^ИМЯ' <(MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANWIDTH=80 man -L ru "$page" 2>/dev/null)
done

# --- The PDF module, found beside the installed program only --------------------
work="$scratch/work"
mkdir -p "$work"
(cd "$work" && "$prefix/bin/otvod4-cli" --pdf -- 200 300 0.5 60 >/dev/null 2>"$scratch/pdf.err")
status=$?
check "the installed program writes a PDF with the installed module" \
  test "$status" = 0 -a "$(head -c 5 "$work/200x300x0.5x60.pdf" 2>/dev/null)" = "%PDF-"
[ "$status" = 0 ] || cat "$scratch/pdf.err"
rm -f "$work/200x300x0.5x60.pdf"

rm "$module"
(cd "$work" && ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=%file -o "$scratch/trace" \
  "$prefix/bin/otvod4-cli" --pdf -- 200 300 0.5 60 >/dev/null 2>"$scratch/pdf.err")
status=$?
check "without its module --pdf is a failed write (exit 3)" test "$status" = 3
check "the message names the module's place" grep -qF "модуль PDF не найден: $module" "$scratch/pdf.err"
check "no PDF is left behind" test ! -e "$work/200x300x0.5x60.pdf"
check "nothing of the build or source tree is opened" \
  bash -c '! grep -F -e "$1" -e "$2" "$3"' _ "$source" "$build" "$scratch/trace"
check "the module is looked for in the prefix only" \
  bash -c '! grep -F otvod4-pdf "$1" | grep -vF "\"$2\""' _ "$scratch/trace" "$module"
if [ "$failed" != 0 ]; then
  echo "--- stderr of --pdf without the module:"
  cat "$scratch/pdf.err"
fi

# --- The desktop start ----------------------------------------------------------
# The window is replaced by a stand-in that reports its folder and
# arguments, so that the launcher's part is seen alone.
cat >"$prefix/bin/otvod4" <<'EOF'
#!/bin/sh
{ pwd; printf '%s\n' "$@"; } >"$OTVOD4_TEST_REPORT"
EOF
chmod +x "$prefix/bin/otvod4"

start() {  # start HOME: runs the launcher for a user whose home is HOME
  rm -f "$scratch/report"
  HOME=$1 OTVOD4_TEST_REPORT="$scratch/report" "$launcher" "two words" -x 2>"$scratch/launcher.err"
}

home="$scratch/fresh home"
mkdir -p "$home"
start "$home"
check "a new user: the launcher starts the window in ~/otvod4 with its arguments" \
  test "$(cat "$scratch/report")" = "$home/otvod4"$'\n'"two words"$'\n'"-x"
check "a new user: the default settings file is copied into ~/otvod4" \
  cmp -s "$source/data/Kav_ini.txt" "$home/otvod4/Kav_ini.txt"
check "a new user: no temporary file is left" \
  test -z "$(find "$home/otvod4" -name '.Kav_ini*')"
check "a new user: the launcher says nothing" test ! -s "$scratch/launcher.err"

printf '0\r\n' >"$home/otvod4/Kav_ini.txt"
start "$home"
check "a settings file of the user's own is left as it is" test "$(cat "$home/otvod4/Kav_ini.txt")" = $'0\r'

home="$scratch/link home"
mkdir -p "$home/otvod4"
ln -s "$scratch/nowhere" "$home/otvod4/Kav_ini.txt"
start "$home"
check "a dangling link in place of the settings file is left as it is" \
  test "$(readlink "$home/otvod4/Kav_ini.txt")" = "$scratch/nowhere"

home="$scratch/blocked home"
mkdir -p "$home"
echo notes >"$home/otvod4"
start "$home"
check "~/otvod4 taken by a file: the launcher says so" \
  grep -qF "otvod4: не удалось подготовить папку $home/otvod4" "$scratch/launcher.err"
check "~/otvod4 taken by a file: the window still starts, in the home folder" \
  test "$(head -n 1 "$scratch/report")" = "$home"
check "~/otvod4 taken by a file: the file is left as it is" test "$(cat "$home/otvod4")" = notes

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
