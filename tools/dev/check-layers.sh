#!/usr/bin/env bash
# Checks that kiln's modules include only modules below them (and themselves):
#   base → files → core → actions, events, render → ui, spine, particles, audio, net → platform
# and that kiln includes nothing of the game; then that the game's folders under
# Classes/ form floors without include cycles (check-game-layers.py).
# Prints each wrong include; exits 1 if any.
# The build links each module against only its own dependencies too (cmake/kiln_link_check.cmake).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
declare -A level=(
  [base]=0 [files]=1 [core]=2
  [actions]=3 [events]=3 [render]=3
  [ui]=4 [spine]=4 [particles]=4 [audio]=4 [net]=4
  [platform]=5
)
bad=0
for dir in "$root"/kiln/*/; do
  module="$(basename "$dir")"
  if [[ -z "${level[$module]+x}" ]]; then
    echo "kiln/$module: not in the layer list of tools/dev/check-layers.sh"
    bad=1
    continue
  fi
  while IFS=: read -r file line text; do
    target="$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/p' <<<"$text")"
    [[ -z "$target" ]] && continue
    where="${file#"$root"/}:$line"
    if [[ "$target" != kiln/* ]]; then
      echo "$where: includes \"$target\", which is not kiln"
      bad=1
      continue
    fi
    used="${target#kiln/}"
    used="${used%%/*}"
    if [[ -z "${level[$used]+x}" ]]; then
      echo "$where: includes \"$target\" of an unknown module"
      bad=1
    elif [[ "$used" != "$module" && ${level[$used]} -ge ${level[$module]} ]]; then
      echo "$where: kiln/$module includes \"$target\"; only modules below it may be included"
      bad=1
    fi
  done < <(grep -nH '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
done
if [[ $bad -ne 0 ]]; then
  echo "check-layers: kiln's modules must include only downward"
else
  echo "check-layers: kiln includes go only downward"
fi
python3 "$root/tools/dev/check-game-layers.py" "$root" || bad=1
exit $bad
