#!/usr/bin/env bash
# Installs the build tree into a temporary root, checks what lands where, validates the desktop
# entry, starts the installed command line through the desktop launcher, and checks the package.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/setup.sh installs it)" >&2; exit 1; }; }
need desktop-file-validate
need dpkg-deb
need cpack
need file

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

expected_files=(
  usr/bin/eduvodaza
  usr/libexec/eduvodaza/eduvodaza-desktop
  usr/share/applications/eduvodaza.desktop
  usr/share/doc/eduvodaza/eduvodaza.txt
  usr/share/icons/hicolor/scalable/apps/eduvodaza.svg
)
for size in 16 24 32 48 64 128 256; do
  expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/eduvodaza.png")
done
for f in "${expected_files[@]}"; do
  [ -f "$root/$f" ] || fail "not installed: /$f"
done
for f in usr/bin/eduvodaza usr/libexec/eduvodaza/eduvodaza-desktop; do
  [ -x "$root/$f" ] || fail "not executable: /$f"
done
for size in 16 48 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/eduvodaza.png"
  file -b "$png" | grep -q "PNG image data, $size x $size" || fail "icon $png is not $size x $size"
done

entry="$root/usr/share/applications/eduvodaza.desktop"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop entry does not validate"
  grep -qx 'Exec=/usr/libexec/eduvodaza/eduvodaza-desktop' "$entry" || fail "Exec does not name the launcher"
  grep -qx 'Icon=eduvodaza' "$entry" || fail "Icon is not the installed theme icon"
  grep -q '^Name\[ja\]=.*減質' "$entry" || fail "no Japanese name"
fi

# The launcher must start the program in the user's home whatever folder it is started from:
# a relative conversion on the command line shows where the program runs. A prefix install
# (not DESTDIR) lets the launcher reach its own executable.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
home="$work/home"
mkdir -p "$home" "$work/elsewhere"
# 16-bit mono 8 kHz, four samples.
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x10\x00\x20\x00\xd0\x00\xf0' >"$home/in.wav"
status=0
(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" \
  "$prefix/libexec/eduvodaza/eduvodaza-desktop" in.wav out.wav 3 </dev/null >"$work/launch.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "launcher run ended with $status: $(cat "$work/launch.log")"
[ -s "$home/out.wav" ] || fail "the launched program did not work in the home folder"
[ ! -e "$work/elsewhere/out.wav" ] || fail "the launched program worked in the starting folder"
grep -qx "Exec=$prefix/libexec/eduvodaza/eduvodaza-desktop" "$prefix/share/applications/eduvodaza.desktop" \
  || fail "a prefix install does not point the desktop entry at its own launcher"

# The package: its file list and the run-time packages it depends on.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(find "$work/package" -maxdepth 1 -name 'eduvodaza_*.deb' | head -n 1)"
if [ -z "$deb" ]; then
  fail "no package was made"
else
  listing="$(dpkg-deb -c "$deb" | awk '{print $6}')"
  for f in "${expected_files[@]}"; do
    grep -qx "./$f" <<<"$listing" || fail "package lacks /$f"
  done
  depends="$(dpkg-deb -f "$deb" Depends)"
  for p in libqt6widgets6 libsdl2-2.0-0 qt6-qpa-plugins fonts-ipafont-gothic qt6-translations-l10n libc6; do
    grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "package does not depend on $p: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = eduvodaza ] || fail "package name"
  [ "$(dpkg-deb -f "$deb" Version)" = 1.11 ] || fail "package version"
fi

[ "$failures" -eq 0 ] && echo "install layout and package: all checks passed"
exit "$failures"
