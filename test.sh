#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (headless; no display needed).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/dev/install-deps.sh"
"$root/tools/dev/build.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
