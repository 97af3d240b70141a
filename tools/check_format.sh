#!/usr/bin/env bash
# Every C++ source (.cpp, .h) follows .clang-format: the tracked ones in a git
# checkout, else every one under the folder (build/ and hidden folders left out).
# Usage: check_format.sh [REPOSITORY_ROOT]. Exits 0 when all are formatted, 1 when
# some are not (clang-format names each place), 77 (skipped) without clang-format.
# CLANG_FORMAT names another binary.
set -euo pipefail

root=$(cd "${1:-$(dirname "$0")/..}" && pwd -P)
tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null 2>&1; then
  echo "check_format: $tool not found; formatting not checked (install the clang-format package)"
  exit 77
fi
cd "$root"

files=()
if top=$(git rev-parse --show-toplevel 2>/dev/null) && [ "$(cd "$top" && pwd -P)" = "$root" ]; then
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")  # a tracked file deleted in the work tree is not there to check
  done < <(git ls-files -z -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' f; do
    files+=("$f")
  done < <(find . \( -path ./build -o -name '.?*' \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi

if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: no C++ sources found under $root"
  exit 1
fi
if ! "$tool" --dry-run --Werror "${files[@]}"; then
  echo "check_format: some files do not follow .clang-format; run: $tool -i FILE..."
  exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
