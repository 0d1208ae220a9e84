#!/usr/bin/env python3
"""Rewrites bare text slots to their names.

`Lng[127]` becomes `Lng[txt::ErrorTitle]` and `CodeText(181)` becomes
`CodeText(txt::Information)`, with the names read from the `txt` namespace of
src/model/text_slots.h; a file that gets a name also gets the
header's include. Idempotent: named uses are left as they are.

Usage: scripts/name-text-slots.py [--check] [FILE...]
Without files it rewrites every .cpp and .h under src/, tests/ and bench/.
With --check it rewrites nothing and exits 1 when a file would
change (for CI or after a merge). Long lines that a rewrite makes are left
to clang-format.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "src/model/text_slots.h"
INCLUDE = '#include "model/text_slots.h"'
USE = re.compile(r"\b(Lng\[|CodeText\()\s*(\d+)\s*([\])])")


def slot_names():
    text = HEADER.read_text()
    block = re.search(r"namespace txt \{(.*?)\}  // namespace txt", text, re.S)
    if not block:
        sys.exit(f"{HEADER}: no namespace txt")
    names = {}
    for name, number in re.findall(r"\b([A-Z]\w*) = (\d+)\b", block.group(1)):
        slot = int(number)
        if slot in names:
            sys.exit(f"{HEADER}: slot {slot} named twice ({names[slot]}, {name})")
        names[slot] = name
    return names


def add_include(text, path):
    if INCLUDE in text:
        return text
    lines = text.split("\n")
    quoted = [i for i, l in enumerate(lines) if l.startswith('#include "')]
    # A .cpp file's own header comes first, alone; the include goes among the others, in sorted place.
    if quoted and path.suffix == ".cpp" and pathlib.Path(lines[quoted[0]].split('"')[1]).stem == path.stem:
        quoted = quoted[1:]
    if quoted:
        later = [i for i in quoted if lines[i] > INCLUDE]
        at = later[0] if later else quoted[-1] + 1
    else:
        any_include = [i for i, l in enumerate(lines) if l.startswith("#include")]
        pragma = [i for i, l in enumerate(lines) if l.startswith("#pragma once")]
        if any_include:
            at = any_include[-1] + 1
            lines.insert(at, "")
            at += 1
        elif pragma:
            at = pragma[0] + 1
            lines.insert(at, "")
            at += 1
        else:
            at = 0
    lines.insert(at, INCLUDE)
    return "\n".join(lines)


def rewrite(path, names):
    text = path.read_text()
    missing = set()

    def name(m):
        slot = int(m.group(2))
        if slot not in names:
            missing.add(slot)
            return m.group(0)
        return f"{m.group(1)}txt::{names[slot]}{m.group(3)}"

    # Comments keep their numbers: they quote a slot as an example.
    out = []
    for line in text.split("\n"):
        code, sep, comment = line.partition("//")
        out.append(USE.sub(name, code) + sep + comment)
    new = "\n".join(out)
    for slot in sorted(missing):
        print(f"{path}: slot {slot} has no name in {HEADER.name}", file=sys.stderr)
    if new != text or ("txt::" in new and path.resolve() != HEADER):
        new = add_include(new, path)
    return text, new


def files(args):
    if args:
        return [pathlib.Path(a) for a in args]
    return sorted(f for d in ("src", "tests", "bench") for f in (ROOT / d).rglob("*") if f.suffix in (".cpp", ".h"))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    names = slot_names()
    changed = []
    for path in files(args):
        if path.resolve() == HEADER:
            continue
        old, new = rewrite(path, names)
        if new != old:
            changed.append(path)
            if not check:
                path.write_text(new)
    for path in changed:
        print(("would rewrite " if check else "rewrote ") + str(path))
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
