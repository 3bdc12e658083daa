#!/usr/bin/env python3
"""Writes the game's art, SVG files under assets/art/, from the family modules
in families/. Every module has generate(), yielding (path under assets/art,
SVG text); the output depends on nothing but this code, so it is the same on
every run and every machine.

    generate.py           write assets/art/ (and remove files no family writes)
    generate.py --check   exit 1 and name the files that differ from what it writes
"""
import argparse
import importlib
import pathlib
import pkgutil
import sys

HERE = pathlib.Path(__file__).resolve().parent
ART = HERE.parent.parent / "assets" / "art"
sys.path.insert(0, str(HERE))

import families  # noqa: E402


def collect():
    files = {}
    for info in sorted(pkgutil.iter_modules(families.__path__), key=lambda m: m.name):
        module = importlib.import_module(f"families.{info.name}")
        for rel, text in module.generate():
            if rel in files:
                raise SystemExit(f"{rel} is written by two families")
            files[rel] = text
    return files


def on_disk():
    if not ART.exists():
        return set()
    return {p.relative_to(ART).as_posix() for p in ART.rglob("*.svg")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    files = collect()
    stale = on_disk() - files.keys()
    if args.check:
        wrong = sorted(rel for rel, text in files.items()
                       if not (ART / rel).exists() or (ART / rel).read_text(encoding="utf-8") != text)
        for rel in wrong + sorted(stale):
            print(f"differs from the generator: assets/art/{rel}")
        if wrong or stale:
            print("run scripts/art/generate.py and commit assets/art/")
            return 1
        return 0
    for rel, text in files.items():
        path = ART / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
    for rel in stale:
        (ART / rel).unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
