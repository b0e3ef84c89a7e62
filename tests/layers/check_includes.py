#!/usr/bin/env python3
"""Fails when a source file under src/ includes a file of a higher layer.

Layers, lowest first; a file belongs to the layer whose folder is the longest prefix of its
path. A file may include its own layer and any lower one. The program entries (main.cpp,
cli/) sit on top of everything.

    tests/layers/check_includes.py [src folder]     (ctest: include_layers)
"""
import pathlib
import re
import sys

LAYERS = [
    ["general"],                      # errors, log, text, settings, small servers
    ["record"],                       # records and their debug forms
    ["enumeration"],
    ["business_object"],              # reply records and their JSON
    ["mac/utils"],                    # process runner, property lists
    ["general/volume", "general/wifi_tools", "general/screencapture"],
    ["mac/services"],                 # one folder per probe area
    ["bridge"],                       # service result -> reply record
    ["invoke"],                       # dispatcher, command table, commands
    ["report"],                       # the fact commands' replies as panel lines and JSON
    ["shell"],                        # window shell interface and its GTK side
    ["cli", "main.cpp"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(relative: str):
    best, rank = "", None
    for index, folders in enumerate(LAYERS):
        for folder in folders:
            if (relative == folder or relative.startswith(folder + "/")) and len(folder) > len(best):
                best, rank = folder, index
    return rank


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src")
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".hpp", ".cpp", ".h", ".in"}:
            continue
        relative = path.relative_to(src).as_posix()
        own = layer_of(relative)
        if own is None:
            problems.append(f"{relative}: in no layer (add its folder to tests/layers/check_includes.py)")
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if not (src / included).exists():
                continue  # a generated or outside header
            target = layer_of(included)
            if target is None or target <= own:
                continue
            problems.append(f"{relative} includes {included}: {LAYERS[target][0]} is above {LAYERS[own][0]}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"include layers: {len(problems)} upward include(s); move the interface down or inject it")
        return 1
    print("include layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
