#!/usr/bin/env bash
# The real window on Wayland: a weston compositor, the program as its client
# (WAYLAND_DISPLAY set, no DISPLAY), a script played in the window, and its
# screenshot checked against the headless one.
#
# weston runs with its X11 backend inside Xvfb, not with its headless
# backend: that one offers no input seat, and SDL 2.26 (Debian 12) crashes
# in SDL_Init on a compositor without a seat.
# Usage: wayland.sh PATH-TO-STEPDEMO
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: wayland.sh PATH-TO-STEPDEMO" >&2
  exit 2
fi
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb weston; do
  command -v "$tool" >/dev/null || { echo "skip: Wayland needs $tool (scripts/deps installs it)"; exit 0; }
done
WORK=$(mktemp -d)
chmod 700 "$WORK"
LIMIT=60
HERE=$(cd "$(dirname "$0")" && pwd)
# Under LeakSanitizer: the project's suppressions and those of the Wayland
# libraries, whose blocks are found only with the slow unwinder.
cat "$HERE/../../scripts/lsan.supp" "$HERE/wayland.supp" >"$WORK/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0:fast_unwind_on_malloc=0:suppressions=$WORK/lsan.supp"

XVFB_PID=""
WESTON_PID=""
cleanup() {
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  [ -n "${KEEP:-}" ] && echo "kept $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT
cd "$WORK" || exit 2

source "$HERE/expect.sh"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>xvfb.log &
XVFB_PID=$!
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
expect "Xvfb starts" test -s display
DISPLAY=":$(head -n 1 display)" XDG_RUNTIME_DIR=$WORK \
  weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
    --socket=wayland-step --idle-time=0 --no-config >weston.log 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do [ -S wayland-step ] && break; sleep 0.1; done
expect "weston listens" test -S wayland-step

# Wayland only: without DISPLAY, nothing else could show the window.
on_wayland() {
  env -u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=wayland-step \
    WAYLAND_DEBUG=client timeout "$LIMIT" "$BIN" "$@"
}
printf 'move 400 300\nclick 790 15\nquit\n' >arrow.script
on_wayland --script arrow.script --screenshot wayland.png 2>protocol.log
status=$?
expect "the window runs the script on Wayland and ends with status 0" test "$status" -eq 0
expect "it is a Wayland window titled StepDemo" grep -q 'xdg_toplevel@[0-9]*\.set_title("StepDemo")' protocol.log
expect "its pixels reach the compositor" grep -q 'wl_surface@[0-9]*\.attach' protocol.log
head -n 2 arrow.script | timeout "$LIMIT" "$BIN" --headless --script - --screenshot headless.png 2>/dev/null
expect "its screenshot equals the headless run's" cmp -s wayland.png headless.png

# In a session with both, Wayland is preferred to XWayland.
DISPLAY=":$(head -n 1 display)" XDG_RUNTIME_DIR="$WORK" WAYLAND_DISPLAY=wayland-step WAYLAND_DEBUG=client \
  timeout "$LIMIT" env -u SDL_VIDEODRIVER "$BIN" --script arrow.script 2>both.log
expect "with DISPLAY set as well, the window is still a Wayland one" \
  grep -q 'xdg_toplevel@[0-9]*\.set_title("StepDemo")' both.log

printf 'move 1 x\n' | on_wayland --script - 2>err.log
status=$?
expect "a bad script line on Wayland: status 2 and its position" \
  bash -c "[ $status -eq 2 ] && grep -qx '<stdin>:1:8: bad number .x. for y' err.log"

# An output at twice the scale: the form takes it, draws at its pixels and
# hands the compositor buffers of scale 2.
DISPLAY=":$(head -n 1 display)" XDG_RUNTIME_DIR=$WORK \
  weston --backend=x11-backend.so --use-pixman --width=1000 --height=700 --scale=2 \
    --socket=wayland-scaled --idle-time=0 --no-config >weston-scaled.log 2>&1 &
SCALED_PID=$!
for _ in $(seq 100); do [ -S wayland-scaled ] && break; sleep 0.1; done
expect "a weston with a scale-2 output listens" test -S wayland-scaled
# The renderer is Mesa's GL, whose JIT takes the unwinder's lock while it
# allocates: the slow unwinder the leak checks above need would wait on it
# for ever. This run is checked for memory errors with the fast one, and its
# leaks (Mesa's) are not looked for.
env -u DISPLAY -u SDL_VIDEODRIVER -u STEPCONTROLS_SCALE -u GDK_SCALE -u LSAN_OPTIONS XDG_RUNTIME_DIR="$WORK" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:fast_unwind_on_malloc=1" \
  WAYLAND_DISPLAY=wayland-scaled WAYLAND_DEBUG=client timeout -k 5 "$LIMIT" "$BIN" --script arrow.script \
  --screenshot scaled.png 2>scaled.log
status=$?
expect "on a scale-2 output the window runs the script with status 0" test "$status" -eq 0
expect "its buffers are of scale 2" grep -q 'wl_surface@[0-9]*\.set_buffer_scale(2)' scaled.log
head -n 2 arrow.script | timeout "$LIMIT" "$BIN" --headless --scale 2 --script - --screenshot headless-2.png 2>/dev/null
expect "its screenshot equals the headless --scale 2 run's" cmp -s scaled.png headless-2.png
kill "$SCALED_PID" 2>/dev/null
wait "$SCALED_PID" 2>/dev/null

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
