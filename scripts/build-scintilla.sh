#!/usr/bin/env bash
# Builds Scintilla's GTK+ 2 port from Debian's scite source package and keeps
# only include/ and the static library in CACHE. The shared library it also
# makes has no SONAME, so we link the static one.
set -euo pipefail
cache=${1:?cache directory}
if [ -f "$cache/scintilla.a" ] && [ -d "$cache/include" ]; then
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get source --download-only scite >/dev/null
dsc=$(ls scite_*.dsc | head -n 1)
dpkg-source --no-check -x "$dsc" src >/dev/null
make -C src/scintilla/gtk -j"$(nproc)" GTK3= >/dev/null
mkdir -p "$cache.tmp"
rm -rf "$cache.tmp"/*
cp -r src/scintilla/include "$cache.tmp/include"
cp src/scintilla/bin/scintilla.a "$cache.tmp/scintilla.a"
rm -rf "$cache"
mv "$cache.tmp" "$cache"
echo "Scintilla built into $cache"
