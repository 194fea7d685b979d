#!/usr/bin/env bash
# Installs what building, running and testing otvod4 needs on Debian 12.
# Idempotent: asks apt only for packages that are missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev fonts-dejavu-core fonts-liberation fonts-urw-base35
  libcairo2-dev libcups2-dev
  libnest2d-dev libpolyclipping-dev libnlopt-cxx-dev libboost-dev python3-shapely
  locales
  python3 python3-numpy python3-ezdxf poppler-utils
  librecad cups printer-driver-cups-pdf xdg-utils
  xvfb xauth imagemagick
  clang-format
  librsvg2-bin dpkg-dev fakeroot file gzip man-db lintian devscripts
  desktop-file-utils appstream xdotool strace openbox
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# One test runs the report and the script under a Russian locale, where the
# C library writes a decimal comma; the locale has to exist for that.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "Generating the ru_RU.UTF-8 locale"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
