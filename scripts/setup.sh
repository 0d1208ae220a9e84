#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building and testing,
# then builds Scintilla for GTK+ 2 into the build tree's cache.
# Run as root (apt-get). Safe to run again: it only does what is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

packages=(build-essential cmake ninja-build pkg-config libgtk2.0-dev libpng-dev libjpeg-dev
          zlib1g-dev libgl-dev libglu1-mesa-dev xvfb xauth xdotool x11-apps x11-utils
          imagemagick googletest libgtest-dev dpkg-dev clang libclang-rt-14-dev
          fonts-dejavu-core openbox libwebkit2gtk-4.1-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Scintilla comes from Debian's source package, so the source index must be on.
# deb822 form with the archive keyring: a one-line entry without Signed-By
# conflicts with Debian's own debian.sources.
src_list=/etc/apt/sources.list.d/velmora-src.sources
if [ ! -f "$build/scintilla-cache/scintilla.a" ] && [ ! -f "$src_list" ]; then
  cat > "$src_list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  updated=0
fi

if [ ${#missing[@]} -gt 0 ] || [ "${updated:-1}" = 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  if [ ${#missing[@]} -gt 0 ]; then
    apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

"$here/scripts/build-scintilla.sh" "$build/scintilla-cache"
