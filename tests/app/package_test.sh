#!/usr/bin/env bash
# The Debian package of this build, unpacked into a scratch root as dpkg would
# install it, runs from its installed place: it finds its data there, passes
# --check-assets and shows a frame; the menu entry and the icon are in it.
# Usage: package_test.sh BUILD_FOLDER. Exit 77 (skipped) without cpack or dpkg.
set -euo pipefail
build="$1"
for tool in cpack dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "package_test: $tool is missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
  echo "package_test: cpack failed"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || { echo "package_test: the package does not depend on SDL2"; exit 1; }
dpkg -x "$deb" "$work/root"
for f in usr/bin/velbrooke usr/share/velbrooke/assets/catalogue.json usr/share/velbrooke/config/default.json \
         usr/share/applications/velbrooke.desktop usr/share/icons/hicolor/scalable/apps/velbrooke.svg; do
  [ -e "$work/root/$f" ] || { echo "package_test: $f is not in the package"; exit 1; }
done

cd "$work"
"$work/root/usr/bin/velbrooke" --check-assets >"$work/check.log" 2>&1 || {
  echo "package_test: --check-assets failed"; cat "$work/check.log"; exit 1; }
grep -q "data: $work/root/usr/share/velbrooke" "$work/check.log" || {
  echo "package_test: the installed game did not take its installed data"; grep "data:" "$work/check.log"; exit 1; }
"$work/root/usr/bin/velbrooke" --headless --frames 1 --strict --data-dir "$work/data" >"$work/run.log" 2>&1 || {
  echo "package_test: the installed game did not run"; cat "$work/run.log"; exit 1; }
echo "package_test: the package installs and runs from its installed place"
