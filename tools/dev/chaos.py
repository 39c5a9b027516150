"""The chaos run behind tools/dev/chaos.sh: one headless autoplay per broken asset."""

import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

MODES = ["deleted", "zeroed", "truncated", "random", "directory"]
# Files the game parses itself get every way of breaking; pictures, sounds and
# fonts go through the same decoders each time, so each of them gets one way,
# taking turns over the five (CHAOS_MODES gives every file the ways it names).
TEXT_SUFFIXES = (".json", ".atlas", ".plist", ".vsh", ".fsh", ".txt")
# Seconds of real time before a run counts as hung: far more than a whole
# autoplay takes, even with every core busy.
WALL_LIMIT = int(os.environ.get("CHAOS_WALL", "900"))
GAME_SECONDS = "600"  # game time; an autoplay that has not ended by then stops itself


def break_file(path, original, mode, rng):
    size = os.path.getsize(path)
    os.unlink(path)  # the copy is hard-linked: never write through to Resources/
    if mode == "deleted":
        return
    if mode == "directory":
        os.mkdir(path)
        return
    with open(path, "wb") as out:
        if mode == "zeroed":
            out.write(b"\0" * size)
        elif mode == "truncated":
            with open(original, "rb") as src:
                out.write(src.read(size // 2))
        elif mode == "random":
            out.write(bytes(rng.getrandbits(8) for _ in range(max(size, 1))))


def run_case(game, resources, rel, mode, seed):
    work = tempfile.mkdtemp(prefix="bb-chaos-")
    try:
        assets = os.path.join(work, "Resources")
        subprocess.run(["cp", "-al", resources, assets], check=True)
        target = os.path.join(assets, rel)
        break_file(target, os.path.join(resources, rel), mode, random.Random(f"{rel}:{mode}:{seed}"))
        # A quarter of the pixels keeps each run short; what a broken file does is the same.
        cmd = [game, "--headless", "--autoplay", "--assets", assets, "--data-dir", os.path.join(work, "data"),
               "--seconds", GAME_SECONDS, "--seed", str(seed), "--size", "320x480"]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="1")
        try:
            p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=WALL_LIMIT, env=env)
        except subprocess.TimeoutExpired:
            return rel, mode, "hung", ""
        out = p.stdout + p.stderr
        if p.returncode < 0 or p.returncode >= 128 or "Sanitizer" in out:
            return rel, mode, "crashed", f"exit {p.returncode}"
        if p.returncode == 0 and "autoplay finished" in out:
            return rel, mode, "finished", ""
        m = re.search(r"autoplay failed in scene (-?\d+): (.*)", out)
        if p.returncode != 0 and m:
            return rel, mode, "failed cleanly", f"scene {m.group(1)}: {m.group(2)[:60]}"
        return rel, mode, "crashed", f"exit {p.returncode} without a failure line"
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    root = argv[1]
    game = os.path.join(root, "build", "brindlebake")
    ORIGINAL = os.path.join(root, "Resources")
    if not os.path.exists(game):
        sys.exit("chaos: build the game first (tools/dev/build.sh)")
    only = re.compile(os.environ.get("CHAOS_ONLY", "."))
    files = sorted(os.path.relpath(os.path.join(d, f), ORIGINAL)
                   for d, _, names in os.walk(ORIGINAL) for f in names)
    files = [f for f in files if only.search(f)]
    chosen = os.environ.get("CHAOS_MODES")
    if chosen:
        modes = [m for m in chosen.split() if m in MODES]
        cases = [(f, m) for f in files for m in modes]
    else:
        # The files the game parses first: they are where a broken file can do most.
        cases = [(f, m) for f in files if f.endswith(TEXT_SUFFIXES) for m in MODES]
        cases += [(f, MODES[i % len(MODES)]) for i, f in enumerate(files) if not f.endswith(TEXT_SUFFIXES)]
    jobs = int(os.environ.get("CHAOS_JOBS", max(1, (os.cpu_count() or 2) - 1)))
    print(f"chaos: {len(files)} files, {len(cases)} runs, {jobs} at a time", flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(run_case, game, ORIGINAL, f, m, 7) for f, m in cases]
        for i, fut in enumerate(concurrent.futures.as_completed(futures), 1):
            results.append(fut.result())
            rel, mode, outcome, detail = results[-1]
            # One line a run as it ends, so a run cut short still tells what it found.
            print(f"chaos: {i}/{len(cases)} {outcome}: {rel} ({mode}) {detail}", flush=True)
    tally = {}
    for _, _, outcome, _ in results:
        tally[outcome] = tally.get(outcome, 0) + 1
    print("\n| outcome | runs |\n|---|---|")
    for outcome in ["crashed", "hung", "finished", "failed cleanly"]:
        print(f"| {outcome} | {tally.get(outcome, 0)} |")
    bad = [r for r in results if r[2] in ("crashed", "hung")]
    if bad:
        print("\n| file | broken as | outcome | detail |\n|---|---|---|---|")
        for rel, mode, outcome, detail in sorted(bad):
            print(f"| {rel} | {mode} | {outcome} | {detail} |")
    failed = sorted(r for r in results if r[2] == "failed cleanly")
    if failed:
        print("\nfailed cleanly (the game went on, the autoplay could not finish):")
        for rel, mode, _, detail in failed:
            print(f"  {rel} ({mode}): {detail}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
