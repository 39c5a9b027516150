#!/usr/bin/env bash
# Builds the web version into build-web/ (index.html beside index.js,
# index.wasm and index.data), from Debian's packages only: the libraries it
# links come from tools/web/build-deps.sh (built once, kept in a cache).
# Nothing is downloaded: a step that tries is stopped and named.
#   WEB_BUILD_TREE  CMake's folder (default build-web-tree/)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tools/web"
tree="${WEB_BUILD_TREE:-$root/build-web-tree}"
mkdir -p "$tree"
"$root/tools/dev/install-deps.sh" "$here/packages.txt"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
prefix="$("$here/build-deps.sh" | tail -1)"

# Emscripten's ports fetch their sources from the internet; none is used here.
# Pointing its downloads at a closed port makes one that is tried fail at once.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 HTTP_PROXY=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWEB_DEPS_PREFIX="$prefix" \
  -DWEB_OUTPUT_DIR="$root/build-web" "${launcher[@]}" "$@" >"$tree/configure.log" 2>&1 \
  || { cat "$tree/configure.log" >&2; echo "web build: configuring failed" >&2; exit 1; }
log="$tree/build.log"
set +e
cmake --build "$tree" -j "$(nproc)" 2>&1 | tee "$log" | grep -vE '^\[[0-9]+/[0-9]+\] '
status=${PIPESTATUS[0]}
set -e
if grep -qiE 'retrieving port|fetching .*(zip|tar)|downloading' "$log"; then
  echo "web build: emscripten tried to download something ($(grep -iE 'retrieving port|downloading' "$log" | head -1))." >&2
  echo "web build: this build takes everything from Debian's packages; link the library from $prefix by path instead." >&2
  exit 1
fi
[ "$status" -eq 0 ] || { echo "web build: failed (log: $log)" >&2; exit "$status"; }
echo "web build: $root/build-web/index.html"
