#!/usr/bin/env bash
# Regenerates spoken clips with espeak-ng, encoded as OGG. Every tools/voices/*.tsv
# lists clips, one a line: voice<TAB>folder<TAB>clip<TAB>text (folder under assets/;
# "#" starts a comment). `make_voices.sh [LIST...]` makes only the lists named
# (e.g. `make_voices.sh phone`). Needs the Debian packages espeak-ng and
# vorbis-tools (only to make the clips; the game and its tests play the
# committed files).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

missing=()
command -v espeak-ng >/dev/null || missing+=(espeak-ng)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if ((${#missing[@]})); then
  echo "make_voices: install ${missing[*]} first (apt-get install ${missing[*]})" >&2
  exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

lists=()
if (($#)); then
  for name in "$@"; do lists+=("$root/tools/voices/$name.tsv"); done
else
  lists=("$root"/tools/voices/*.tsv)
fi

count=0
for list in "${lists[@]}"; do
  while IFS=$'\t' read -r voice folder clip text; do
    [[ -z "$voice" || "$voice" == \#* ]] && continue
    mkdir -p "$root/assets/$folder"
    espeak-ng -v "$voice" -s 130 -p 60 -w "$tmp/$clip.wav" "$text"
    # A fixed stream serial keeps the files identical from one run to the next.
    oggenc -Q -q 3 --serial 1 -o "$root/assets/$folder/$clip.ogg" "$tmp/$clip.wav"
    count=$((count + 1))
  done <"$list"
done
echo "make_voices: $count clips written"
