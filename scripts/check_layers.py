#!/usr/bin/env python3
"""Checks the library layering of a build:

- the declared graph (library_links.txt, written by the configure) has no cycle;
- it is the graph docs/architecture.md's table of libraries gives;
- every library uses only libraries it links, directly or below: each kl::
  symbol that a library's objects need is defined in the library itself or in
  one of those (read with nm from the built archives).

    check_layers.py BUILD_DIR ARCHITECTURE_MD
"""
import collections
import pathlib
import re
import subprocess
import sys


def declared(build):
    graph = {}
    for line in (build / "library_links.txt").read_text().splitlines():
        name, _, links = line.partition(":")
        graph[name.strip()] = set(links.split())
    return graph


def documented(doc):
    # Rows of the table: | `kl_x` | files | `kl_a`, `kl_b`, others | why |
    graph = {}
    for line in doc.read_text().splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3:
            continue
        names = re.findall(r"`(kl_[a-z_]+)`", cells[0])
        if len(names) != 1:
            continue
        graph[names[0]] = set(re.findall(r"`(kl_[a-z_]+)`", cells[2]))
    return graph


def closure(graph, lib):
    seen, todo = set(), list(graph.get(lib, ()))
    while todo:
        x = todo.pop()
        if x not in seen:
            seen.add(x)
            todo.extend(graph.get(x, ()))
    return seen


def symbols(archive, flag):
    out = subprocess.run(["nm", "-C", flag, str(archive)], capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(None, 2) if flag == "--defined-only" else line.split(None, 1)
        if flag == "--defined-only":
            if len(parts) == 3 and parts[1] in "TDBR" and "kl::" in parts[2]:
                names.add(parts[2])
        elif len(parts) == 2 and parts[0] == "U" and "kl::" in parts[1]:
            names.add(parts[1])
    return names


def main():
    build, doc = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    graph = declared(build)
    faults = []
    for lib in graph:
        if lib in closure(graph, lib):
            faults.append(f"{lib} links itself through a cycle")
    docs = documented(doc)
    for lib in sorted(set(graph) | set(docs)):
        if graph.get(lib) != docs.get(lib):
            faults.append(f"{lib}: the build links {sorted(graph.get(lib, []))}, "
                          f"docs/architecture.md says {sorted(docs.get(lib, []))}")
    archives = {p.name[3:-2]: p for p in build.rglob("libkl_*.a")}
    defined = {}
    for lib, path in archives.items():
        if lib in graph:
            for s in symbols(path, "--defined-only"):
                defined.setdefault(s, lib)
    for lib, path in sorted(archives.items()):
        if lib not in graph:
            continue
        allowed = closure(graph, lib) | {lib}
        used = collections.defaultdict(list)
        for s in symbols(path, "-u"):
            owner = defined.get(s)
            if owner and owner not in allowed:
                used[owner].append(s)
        for owner, names in sorted(used.items()):
            faults.append(f"{lib} uses {owner}, which it does not link: {sorted(names)[0]}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
