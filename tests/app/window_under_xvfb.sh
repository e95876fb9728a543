#!/usr/bin/env bash
# The game in a window on a virtual display (Xvfb): a real mouse click on the first gun of the list
# reaches the gun's cell and the game answers it, and a request to close (SIGTERM, which the window
# takes as the desktop's close) quits the game as the quit step does.
# Usage: window_under_xvfb.sh GUNSIM
set -euo pipefail
gunsim="$1"
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"
        exit 1
    fi
done

work="$(mktemp -d)"
xvfb=""
game=""
cleanup() {
    if [ -n "$game" ]; then kill -KILL "$game" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill -TERM "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [ -f "$work/out.txt" ]; then
        echo "--- the game said (last lines):"
        tail -n 40 "$work/out.txt"
    fi
    exit 1
}

# Runs a command every tenth of a second until it succeeds, at most $1 tenths; the game must live.
within() {
    local tenths="$1"
    shift
    for ((i = 0; i < tenths; i++)); do
        if "$@"; then return 0; fi
        if [ -n "$game" ] && ! kill -0 "$game" 2>/dev/null; then fail "the game ended early"; fi
        sleep 0.1
    done
    return 1
}

# Xvfb picks a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb=$!
within 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# Half the phone's screen: window pixel (x, y) is screen pixel (2x, 1920 - 2y).
"$gunsim" window --data-dir "$work/data" --trace "$work/trace.jsonl" --scale 0.5 \
    </dev/null >"$work/out.txt" 2>&1 &
game=$!

within 100 grep -q "^\[.*\] window 540x960 at scale 0.5" "$work/out.txt" || fail "no window of 540x960"
# The game brings in the gun list by itself; its first cell is at screen (200, 1500).
within 600 grep -q "overlay hidden" "$work/out.txt" || fail "the gun list did not come"
grep -q "scene SelectGunScene" "$work/out.txt" || fail "the game is not in the gun list"
window="$(timeout 20 xdotool search --sync --name '^gunsim$' | head -n 1)" || fail "no window named gunsim"

clicked() { grep -q '"event":"click".*"target":"[^"]*GunCell_0"' "$work/trace.jsonl"; }
xdotool mousemove --window "$window" 100 210 click 1
within 100 clicked || fail "the click on the first gun did not reach its cell"
# The game answered the click: the cell opens the home scene (after an interstitial).
within 300 grep -q "scene HomeScene" "$work/out.txt" || fail "the click on the first gun did not open its home"

kill -TERM "$game"
ended() { ! kill -0 "$game" 2>/dev/null; }
for ((i = 0; i < 200; i++)); do ended && break; sleep 0.1; done
ended || fail "the game did not end when the window closed"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "the game ended with $status after the window closed"
grep -q "application quits (window closed)" "$work/out.txt" || fail "closing the window did not quit the game"
"$gunsim" inspect player "$work/data/player.vostrel" >/dev/null || fail "no player file after the close"
echo "ok: the window answered a click and closed as the game quits"
