#!/usr/bin/env bash
# Fails when code spells a text slot as a bare number (Lng[127],
# CodeText(181)) instead of its name from src/model/text_slots.h.
# scripts/name-text-slots.py rewrites such uses; comments may quote numbers.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
found=$(cd "$root" && grep -rnE '(Lng\[|CodeText\()[[:space:]]*[0-9]+[[:space:]]*[])]' src tests bench \
  --include='*.cpp' --include='*.h' | grep -vE '^[^:]+:[0-9]+:[^"]*//.*(Lng\[|CodeText\()[[:space:]]*[0-9]')
if [ -n "$found" ]; then
  echo "bare text slots (run scripts/name-text-slots.py):"
  echo "$found"
  exit 1
fi
