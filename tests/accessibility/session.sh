#!/usr/bin/env bash
# run.sh's part inside the private session bus. Usage: session.sh HERE STEPDEMO
set -euo pipefail
here=$1 demo=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# The third step's bounds in the window: the form's client coordinates
# below the menu bar.
bounds="314 27 162 99"

status() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:"$1" >/dev/null
}
client() {
  if ! /usr/bin/python3 "$here/client.py" "$@" 2>"$work/client.err"; then
    cat "$work/client.err" "$work/demo.err" >&2
    exit 1
  fi
  if grep "AT-SPI:" "$work/client.err"; then echo "the client warned" >&2; exit 1; fi
}
stop() {
  kill -TERM "$1"
  wait "$1"
}

# Off: the program must not register.
status false
"$demo" --headless --stay 2>"$work/demo.err" &
pids+=($!)
sleep 1
client absent
stop "${pids[-1]}"

# On: read, compare, operate; the headless window is at the screen's origin.
status true
"$demo" --headless --stay --script "$here/setup.script" 2>"$work/demo.err" &
pids+=($!)
client check "$here/tree.txt" 0 0 $bounds
stop "${pids[-1]}"
echo "accessibility: headless ok"

# At twice the scale the extents are in the screen's pixels: twice as far and large.
"$demo" --headless --stay --scale 2 --script "$here/setup.script" 2>"$work/demo.err" &
pids+=($!)
client check "$here/tree.txt" 0 0 $(for v in $bounds; do echo $((v * 2)); done)
stop "${pids[-1]}"
echo "accessibility: headless at scale 2 ok"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skip: the real window needs Xvfb and xdotool"
  exit 0
fi
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
"$demo" --script "$here/setup.script" 2>"$work/demo.err" &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^StepDemo$' | head -n 1)
# Where the window's pixels are on the screen, as the X server says.
eval "$(xdotool getwindowgeometry --shell "$wid")"
client check "$here/tree.txt" "$X" "$Y" $bounds
# A real Tab key moves the focus, and the client hears it.
mkfifo "$work/go"
/usr/bin/python3 "$here/client.py" tab <"$work/go" >"$work/tab.out" 2>"$work/client.err" &
tab=$!
exec 4>"$work/go"
for _ in $(seq 100); do grep -q ready "$work/tab.out" && break; sleep 0.1; done
timeout 20 xdotool windowfocus --sync "$wid"
timeout 20 xdotool key Tab
echo >&4
exec 4>&-
if ! wait "$tab"; then
  cat "$work/client.err" "$work/demo.err" >&2
  exit 1
fi
stop "${pids[-1]}"
echo "accessibility: window ok"

# The real window at twice the scale: screen extents from its place, doubled bounds.
"$demo" --scale 2 --script "$here/setup.script" 2>"$work/demo.err" &
pids+=($!)
wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "${pids[-1]}" --name '^StepDemo$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
client check "$here/tree.txt" "$X" "$Y" $(for v in $bounds; do echo $((v * 2)); done)
stop "${pids[-1]}"
echo "accessibility: window at scale 2 ok"
