#!/usr/bin/env python3
"""The game's layering check on small made-up trees: it passes a tree that
stands on its floors and names each fault of one that does not."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "dev", "check-game-layers.py")

# name, files (path under Classes/: includes), whether it passes, lines the report must hold
CASES = [
    ("floors kept", {"Common/A.h": [], "Config/B.h": ["Common/A.h"], "Config/B.cpp": ["Config/B.h"],
                     "Windows/C.cpp": ["Config/B.h", "Windows/D.h"], "Windows/D.h": []}, True, []),
    ("include running up", {"Config/B.cpp": ["Windows/C.h"], "Windows/C.h": []}, False,
     ["Classes/Config/B.cpp:1: Config includes Windows/C of Windows"]),
    ("same floor, other folder", {"Component/P.cpp": ["Actors/Q.h"], "Actors/Q.h": []}, False,
     ["Component includes Actors/Q of Actors"]),
    ("cycle through a source", {"Windows/M.h": [], "Windows/M.cpp": ["Windows/W.h"], "Windows/W.h": [],
                                "Windows/W.cpp": ["Windows/M.h"]}, False,
     ["include cycle between Windows/M, Windows/W", "Windows/M -> Windows/W (Classes/Windows/M.cpp:1)"]),
    ("folder without a floor", {"Extras/E.h": []}, False, ["Classes/Extras: not on a floor"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            full = os.path.join(root, "Classes", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.writelines(f'#include "{used}"\n' for used in includes)
                out.write('#include "kiln/base/log.h"\n#include <vector>\n')
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = 0
    for name, files, passes, lines in CASES:
        code, report = run(files)
        wrong = []
        if (code == 0) != passes:
            wrong.append(f"exit {code}, expected {'0' if passes else '1'}")
        wrong += [f"no line with {line!r}" for line in lines if line not in report]
        if wrong:
            failures += 1
            print(f"FAIL {name}: " + "; ".join(wrong) + "\n" + report)
        else:
            print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
