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
# Ninja where it is installed (new trees only; an existing one keeps its own).
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then export CMAKE_GENERATOR=Ninja; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
# Only the designer and what it starts or reads (its catalogs, the help
# viewer with its pages, the web view's helper); the tests are left to
# scripts/test.sh.
cmake --build build -j"$(nproc)" --target Velmora
exec build/bin/Velmora "$@"
