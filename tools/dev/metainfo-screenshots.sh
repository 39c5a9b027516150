#!/usr/bin/env bash
# Remakes the screenshots the AppStream metainfo shows (desktop/screenshots/)
# from the game's own headless screenshot run: a whole autoplay on the stepped
# clock, so the same build gives the same pictures. They are cut to 256
# colours to keep the committed files small. Needs a built build/brindlebake
# (or BRINDLEBAKE=path) and ImageMagick's convert.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="${BRINDLEBAKE:-$root/build/brindlebake}"
shots="$(mktemp -d)"
data="$(mktemp -d)"
trap 'rm -rf "$shots" "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --headless --autoplay --mute --seed 1 --data-dir "$data" --screenshots "$shots" >"$data/run.log" 2>&1 ||
  { cat "$data/run.log"; exit 1; }
out="$root/desktop/screenshots"
mkdir -p "$out"
# <name in desktop/screenshots> <the run's picture of that screen>
while read -r name shot; do
  src="$(ls "$shots"/*-"$shot".png)"
  convert "$src" -strip -dither None -colors 256 "PNG8:$out/$name.png"
  echo "metainfo-screenshots: $name.png from $(basename "$src")"
done <<'LIST'
title MainWin
stir StirWindow
finished JiesuanWin
eat EatWin
LIST
