#!/usr/bin/env bash
# Installs a build (install-check.sh BUILD_DIR) into a temporary prefix, moves
# the prefix as a whole, checks that every installed file is there and that
# the menu entry and the metainfo validate, then plays a whole headless
# autoplay from the installed binary started in /, so nothing is found
# through the working folder or the checkout. Needs desktop-file-utils and
# appstream (tools/dev/packages.txt).
set -euo pipefail
build="$(cd "${1:?usage: install-check.sh BUILD_DIR}" && pwd)"
id=org.brindlebake.Brindlebake
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
p="$work/moved"
for f in bin/brindlebake share/brindlebake/Config share/brindlebake/Fonts/LICENSE-DejaVu.txt \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/{48x48,128x128,256x256,512x512}/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man6/brindlebake.6 share/doc/brindlebake/LICENSE; do
  [ -e "$p/$f" ] || fail "$f was not installed"
done
desktop-file-validate "$p/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }

mkdir "$work/data"
code=0
(cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$p/bin/brindlebake" --headless --no-draw --autoplay --mute \
   --seed 1 --data-dir "$work/data" >"$work/out.log" 2>"$work/err.log") || code=$?
grep -q "assets from $p/share/brindlebake\$" "$work/err.log" || { cat "$work/err.log"; fail "the installed game did not use its installed data"; }
[ $code -eq 0 ] || { tail -20 "$work/err.log"; cat "$work/out.log"; fail "the installed game's autoplay exited with $code"; }
grep -q '^cake: ' "$work/out.log" || { cat "$work/out.log"; fail "the installed game's autoplay made no cake"; }
echo "install-check: the installed game plays from / ($(grep '^cake: ' "$work/out.log"))"
