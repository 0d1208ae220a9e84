#!/usr/bin/env bash
# Installs what is missing, builds, and starts the designer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
if [ "$(id -u)" = 0 ]; then
  scripts/setup.sh
else
  scripts/build-scintilla.sh build/scintilla-cache
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ ! -x build/bin/Velmora ]; then
  echo "The designer program is not built yet; only the libraries and tests exist so far." >&2
  exit 1
fi
exec build/bin/Velmora "$@"
