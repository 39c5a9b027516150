#!/usr/bin/env bash
# Rebuilds the game's sounds: art/sound/<name>.txt -> Resources/Sound/android/<name>.ogg
#   tools/soundsynth/build.sh            every recipe
#   tools/soundsynth/build.sh NAME ...   only those
# Needs python3 and sox with Vorbis support. Then measures every file it wrote
# and fails if one is silent or clips.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/Resources/Sound/android"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$root/tools/soundsynth/soundsynth.py" "$root/art/sound" "$work" "$@"
mkdir -p "$out"
status=0
for wav in "$work"/*.wav; do
    name=$(basename "$wav" .wav)
    # Music streams for minutes, so it gets a slightly lower bitrate than the effects.
    quality=4
    [[ $name == music_* ]] && quality=3
    sox -R "$wav" -C "$quality" "$out/$name.ogg"  # -R: the same stream serial every run
    read -r length peak rms < <(sox "$out/$name.ogg" -n stat 2>&1 | awk '
        /^Length/ {l = $3} /^Maximum amplitude/ {mx = $3} /^Minimum amplitude/ {mn = -$3}
        /^RMS +amplitude/ {r = $3} END {print l, (mx > mn ? mx : mn), r}')
    verdict=ok
    if awk -v p="$peak" 'BEGIN {exit !(p >= 0.99)}'; then verdict="CLIPS"; status=1; fi
    if awk -v r="$rms" 'BEGIN {exit !(r < 0.01)}'; then verdict="TOO QUIET"; status=1; fi
    printf '%-36s %6.2f s  peak %.3f  rms %.3f  %s\n' "$name.ogg" "$length" "$peak" "$rms" "$verdict"
done
du -sh "$out"
exit $status
