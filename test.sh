#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless; no display needed).
# ./test.sh --web builds the web version and plays it in Debian's chromium (tests/web/).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/dev/install-deps.sh"
"$root/tools/dev/build.sh"
if [ "${1:-}" = "--web" ]; then
  # The desktop build just made is what the page's autoplay is compared with.
  "$root/tools/web/build.sh"
  exec "$root/tests/web/run.sh"
fi
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
