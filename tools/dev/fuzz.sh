#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build-fuzz/ and runs each
# one for a fixed number of executions from its seed corpus (fuzz/corpus/<target>).
#   tools/dev/fuzz.sh                 # every target, FUZZ_RUNS executions each (default 20000)
#   FUZZ_RUNS=1000000 tools/dev/fuzz.sh skeleton
# New inputs that grow coverage go to build-fuzz/corpus/<target>, never into the tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${FUZZ_RUNS:-20000}"
"$root/tools/dev/install-deps.sh" "$root/tools/dev/packages-fuzz.txt"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRINDLEBAKE_FUZZ=ON -DBRINDLEBAKE_TESTS=OFF -DBRINDLEBAKE_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work"
  echo "== fuzz $t ($runs runs)"
  "$build/fuzz/fuzz_$t" -runs="$runs" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crash-$t-" "$work" "$root/fuzz/corpus/$t" 2>&1 | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "fuzz $t found a problem: see $build/crash-$t-*"; exit 1; }
done
