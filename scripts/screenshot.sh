#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window under a virtual X server, started in a temporary
# folder whose list file names a few small wave files. Installs the X tools it needs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

tools=(xvfb x11-apps x11-utils xdotool imagemagick)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target eduvodaza -j "${JOBS:-$(nproc)}"
exe="$root/$build/app/eduvodaza"

work="$(mktemp -d -t eduvodaza-demo.XXXXXX)"
xvfb_pid="" program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A wave file of `seconds` of 16-bit mono 22,050 Hz noise, its first bytes silent.
make_wave() {  # path seconds
  local path="$1" size=$(($2 * 44100))
  mkdir -p "$(dirname "$path")"
  {
    printf 'RIFF'; le32 $((size + 36)); printf 'WAVEfmt '; le32 16
    le16 1; le16 1; le32 22050; le32 44100; le16 2; le16 16
    printf 'data'; le32 "$size"
    head -c 400 /dev/zero
    head -c $((size - 400)) /dev/urandom
  } >"$path"
}
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }

music="$work/音声素材"
entries=(
  "$music/01_オープニング.wav" "$music/02_朝の挨拶.wav" "$music/03_効果音_決定.wav"
  "$music/04_効果音_キャンセル.wav" "$music/05_エンディング.wav" "$music/bgm/title_loop.wav"
)
seconds=3
for entry in "${entries[@]}"; do make_wave "$entry" "$seconds"; seconds=$((seconds + 2)); done
printf '%s\r\n' "${entries[@]}" >"$work/eduvodaza.lst"
# No splash, so the window is up at once.
printf '[System]\r\nLogo Time=0\r\nOpen Method=3\r\nBackUp Method=2\r\nCompress Level=4\r\n' \
  >"$work/eduvodaza.ini"

display=""
for n in $(seq 90 120); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

(cd "$work" && exec env -u QT_QPA_PLATFORM "$exe") &
program_pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --name 'DER Eduvodaza' | head -n 1)"
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
# Give the window time to paint its list and fonts, then select a few entries.
sleep 2
xdotool mousemove --window "$window" 120 44 click 1
xdotool keydown shift mousemove --window "$window" 120 72 click 1 keyup shift
sleep 1
mkdir -p docs
xwd -silent -id "$window" | /usr/bin/convert xwd:- png:docs/screenshot.png
echo "docs/screenshot.png: $(/usr/bin/identify -format '%w x %h' docs/screenshot.png)"
