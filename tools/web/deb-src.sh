#!/usr/bin/env bash
# Makes `apt-get source` work: when the machine's apt has no source entries, adds
# deb-src entries for the same archives, suites and components as its own deb
# entries (one file, /etc/apt/sources.list.d/brindlebake-deb-src.sources), and
# says so. Nothing is added when source entries are already there.
set -euo pipefail
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
target=/etc/apt/sources.list.d/brindlebake-deb-src.sources

if grep -rhsqE '^\s*deb-src\s|^\s*Types:.*\<deb-src\>' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi

stanzas="$(python3 - <<'PY'
import glob, re
out = []
# deb822 files: every stanza of type deb, as deb-src.
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    for stanza in re.split(r'\n\s*\n', open(path).read()):
        fields = [l for l in stanza.splitlines() if l.strip() and not l.lstrip().startswith('#')]
        types = next((l.split(':', 1)[1].split() for l in fields if l.lower().startswith('types:')), [])
        if 'deb' in types:
            out.append('\n'.join('Types: deb-src' if l.lower().startswith('types:') else l for l in fields))
# One-line files: every "deb [options] uri suite components" line.
for path in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)', line)
        if not m:
            continue
        stanza = ['Types: deb-src', 'URIs: ' + m.group(2), 'Suites: ' + m.group(3)]
        if m.group(4).strip():
            stanza.append('Components: ' + m.group(4).strip())
        signed = re.search(r'signed-by=(\S+?)[\s\]]', m.group(1) or '')
        if signed:
            stanza.append('Signed-By: ' + signed.group(1))
        out.append('\n'.join(stanza))
print('\n\n'.join(out))
PY
)"
if [ -z "$stanzas" ]; then
  echo "web deps: apt has no source entries and no deb entries to derive them from; add deb-src entries for Debian and run again" >&2
  exit 1
fi
echo "web deps: this machine's apt has no source entries; adding deb-src entries derived from its own apt sources to $target"
printf '# Added by Brindlebake tools/web/deb-src.sh: the deb entries of this machine, as deb-src.\n%s\n' "$stanzas" \
  | $sudo tee "$target" >/dev/null
$sudo apt-get update -q
