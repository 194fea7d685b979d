#!/usr/bin/env bash
# Checks the Debian package built by `make package`: lintian, the control
# data and the unpacked contents, then starts the installed window the way
# the desktop menu does, as a new user (an empty home folder) under Xvfb,
# and presses its keys: the settings file must be found and a second-task
# execute must write its script into ~/otvod4.
#
#   tools/test_package.sh PACKAGE_BUILD_DIR
set -uo pipefail
pkg_build=$(realpath "${1:-build-package}")
source=$(realpath "$(dirname "$0")/..")
debs=("$pkg_build"/otvod4_*_amd64.deb)
deb=${debs[0]}
if [ ! -f "$deb" ]; then
  echo "no otvod4_*_amd64.deb in $pkg_build (run make package)"
  exit 1
fi

scratch=$(mktemp -d)
xvfb_pid=
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# shellcheck source=checks.sh
source "$source/tools/checks.sh"

echo "Checking $(basename "$deb")"

# --- lintian ------------------------------------------------------------------
if timeout 300 lintian --fail-on error,warning --info "$deb" >"$scratch/lintian.txt" 2>&1; then
  pass
else
  fail "lintian"
fi
grep -v '^running with root privileges' "$scratch/lintian.txt"

# --- Control data and contents --------------------------------------------------
# The package names, without versions, one a line.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$scratch/depends"
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libcups2 libcairo2 qt6-qpa-plugins; do
  check "Depends names $dependency" grep -qxF "$dependency" "$scratch/depends"
done
check "every file belongs to root" \
  bash -c '! dpkg-deb -c "$1" | awk "{ print \$2 }" | grep -vx root/root' _ "$deb"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
elves=()
while IFS= read -r -d '' f; do
  if file -b "$f" | grep -q '^ELF'; then elves+=("$f"); fi
done < <(find "$root" -type f -print0)
check "four binaries: the window, the command line, the PDF and the printing modules" test "${#elves[@]}" = 4
# Qt's print support and libcups come with the printing module, when the
# user prints, not with the window's start.
check "the window does not need libQt6PrintSupport" \
  bash -c '! readelf -d "$1" | grep -F "(NEEDED)" | grep -qF libQt6PrintSupport' _ "$root/usr/bin/otvod4"
check "the printing module is installed beside the PDF module" \
  test -n "$(find "$root" -name otvod4-print.so -path '*/otvod4/*')" -a -n "$(find "$root" -name otvod4-pdf.so -path '*/otvod4/*')"
for elf in "${elves[@]}"; do
  name=${elf#"$root"}
  for tree in "$source" "$pkg_build"; do
    check "no '$tree' in $name" bash -c '! strings -a "$1" | grep -qF "$2"' _ "$elf" "$tree"
  done
  if hardening-check --nofortify --nocfprotection "$elf" >"$scratch/hardening.txt" 2>&1; then
    pass
  else
    cat "$scratch/hardening.txt"
    fail "hardening of $name"
  fi
done
check "desktop-file-validate accepts the menu entry" \
  desktop-file-validate "$root/usr/share/applications/otvod4.desktop"
check "appstreamcli accepts the installed tree" appstreamcli validate-tree --no-net "$root"

# --- The window, started from its menu entry by a new user ----------------------
export HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME

exec_command=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/otvod4.desktop")
check "the menu entry starts the launcher" test "$exec_command" = /usr/libexec/otvod4/otvod4-desktop

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  cat "$scratch/xvfb.log"
  fail "Xvfb did not start"
  echo "$passed passed, $failed failed"
  exit 1
fi
export DISPLAY=":$(cat "$scratch/display")"

"$root$exec_command" >"$scratch/window.log" 2>&1 &
window_pid=$!
caption="Отвод цилиндрический 4-х звенный"
window=$(timeout 30 xdotool search --sync --name "$caption" 2>/dev/null | head -n 1)
check "the window opens" test -n "$window"
script="$HOME/otvod4/200x300x0.5x60.scr"
if [ -n "$window" ]; then
  check "the default settings file is copied into ~/otvod4" \
    cmp -s "$source/data/Kav_ini.txt" "$HOME/otvod4/Kav_ini.txt"
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
  # The focus starts in EditD.  Seven Tabs reach the task group through
  # EditRsr, EditS, EditBeta, the execute button, the layouts button and the
  # about button; the Down arrow chooses "расчет и файл 2D развертки"; three
  # Shift+Tabs go back to "Выполнить!", and Space presses it.
  xdotool key --delay 100 Tab Tab Tab Tab Tab Tab Tab Down shift+Tab shift+Tab shift+Tab space
  for _ in $(seq 100); do
    [ -s "$script" ] && break
    sleep 0.1
  done
  check "the execute writes its script in ~/otvod4" test -s "$script"
  check "the script has 136 lines" test "$(wc -l <"$script" 2>/dev/null)" = 136
  check "the script ends with the default snap mode" \
    test "$(tail -n 1 "$script" 2>/dev/null)" = $'4133\r'
  check "the window is still running" kill -0 "$window_pid"
fi
if [ "$failed" != 0 ]; then
  echo "--- the window's output:"
  cat "$scratch/window.log"
  echo "--- ~/otvod4:"
  ls -la "$HOME/otvod4" 2>&1
fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
