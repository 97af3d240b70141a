#!/usr/bin/env bash
# Regenerates the voice clips of the language tables: the number words and the
# instruction clips in English and Spanish, spoken by espeak-ng and encoded as OGG.
# Needs the Debian packages espeak-ng and vorbis-tools (only to make the clips;
# the game and its tests play the committed files).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/assets/resources/Game/MultilangSounds"

missing=()
command -v espeak-ng >/dev/null || missing+=(espeak-ng)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if ((${#missing[@]})); then
  echo "make_voices: install ${missing[*]} first (apt-get install ${missing[*]})" >&2
  exit 1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# speak VOICE FOLDER CLIP TEXT
speak() {
  local voice="$1" folder="$2" clip="$3" text="$4"
  mkdir -p "$out/$folder"
  espeak-ng -v "$voice" -s 130 -p 60 -w "$tmp/$clip.wav" "$text"
  # A fixed stream serial keeps the files identical from one run to the next.
  oggenc -Q -q 3 --serial 1 -o "$out/$folder/$clip.ogg" "$tmp/$clip.wav"
}

english=(zero one two three four five six seven eight nine)
spanish=(cero uno dos tres cuatro cinco seis siete ocho nueve)
for d in 0 1 2 3 4 5 6 7 8 9; do
  speak en-us ENG "number_$d" "${english[$d]}"
  speak es SPA "number_$d" "${spanish[$d]}"
done

# The instruction clips, at the positions the game names (correct, try again, welcome).
speak en-us ENG correct "Well done!"
speak en-us ENG try_again "Try again!"
speak en-us ENG welcome "Welcome!"
speak es SPA correcto "¡Muy bien!"
speak es SPA otra_vez "¡Inténtalo otra vez!"
speak es SPA bienvenida "¡Bienvenida!"

echo "make_voices: clips written under ${out#"$root"/}"
