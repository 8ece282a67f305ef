#!/usr/bin/env bash
# The demo at a screen scale: headless with --scale, then the real window on
# an X server whose Xft.dpi says 192, and again after it says 144.
# Usage: scale.sh PATH-TO-STEPDEMO PATH-TO-CLOSE-WINDOW-HELPER
set -uo pipefail

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: scale.sh PATH-TO-STEPDEMO PATH-TO-CLOSE-WINDOW-HELPER" >&2
  exit 2
fi
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
CLOSE=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
LIMIT=60
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
unset STEPCONTROLS_SCALE GDK_SCALE

XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

EXPECT_STDERR=$WORK/err
source "$HERE/expect.sh"
source "$HERE/program.sh"

cd "$WORK" || exit 2

echo "== headless"
demo --headless --dump plain.form --screenshot plain.png
for s in 1.25 1.5 2 3; do
  demo --headless --scale "$s" --dump "scaled-$s.form" --screenshot "scaled-$s.png"
  expect "--scale $s runs with status 0" is "$status" 0
  expect "--scale $s dumps what scale 1 dumps" cmp plain.form "scaled-$s.form"
done
[ -n "$IM" ] && expect "--scale 2 draws 1644x1172" is "$(size scaled-2.png)" 1644x1172
[ -n "$IM" ] && expect "--scale 1.5 draws 1233x879" is "$(size scaled-1.5.png)" 1233x879
STEPCONTROLS_SCALE=2 demo --headless --screenshot variable.png
expect "STEPCONTROLS_SCALE=2 draws what --scale 2 draws" cmp variable.png scaled-2.png
STEPCONTROLS_SCALE=3 demo --headless --scale 2 --screenshot option.png
expect "--scale comes before STEPCONTROLS_SCALE" cmp option.png scaled-2.png
# A click on the first step label's check box, in design units at every scale.
printf '%s\n' 'click 150 21' >label.script
demo --headless --script label.script --screenshot label-1.png
demo --headless --scale 2 --script label.script --screenshot label-2.png --dump label-2.form
expect "the script's click checks the label at scale 2" grep -q 'Checked = True' label-2.form
for bad in 0.5 4.5 abc 2x nan ''; do
  demo --headless --scale "$bad"
  expect "--scale '$bad' is refused with one line, status 2" one_error_line "--scale wants a number from 1 to 4"
done
STEPCONTROLS_SCALE=9 demo --headless
expect "STEPCONTROLS_SCALE=9 is refused with one line, status 2" one_error_line "STEPCONTROLS_SCALE wants a number from 1 to 4"

echo "== window at Xft.dpi 192"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xprop >/dev/null || [ -z "$IM" ]; then
  echo "skip: the real window needs Xvfb, xdotool, xprop and ImageMagick"
else
  : >err
  # -noreset: the resource set below outlives the connection that set it.
  Xvfb -displayfd 3 -noreset -screen 0 2400x1600x24 -nolisten tcp 3>display 2>xvfb.log &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
  expect "Xvfb starts on a free display" test -s display
  export DISPLAY=":$(head -n 1 display)"
  set_dpi() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"; }
  set_dpi 192

  geometry() {  # window id -> sets width height left top
    local g
    g=$(timeout 20 xwininfo -id "$1")
    width=$(sed -n 's/^ *Width: //p' <<<"$g")
    height=$(sed -n 's/^ *Height: //p' <<<"$g")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$g")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$g")
  }
  grab() {  # file
    timeout "$LIMIT" import -window root "root-$1"
    "$IM" "root-$1" -crop "${width}x${height}+$left+$top" +repage "$1"
  }

  "$BIN" 2>err &
  APP_PID=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^StepDemo$' | head -n 1)
  expect "the window appears" test -n "$wid"
  if [ -n "$wid" ]; then
    geometry "$wid"
    expect "the window opens at twice the size: 1644x1172" is "${width}x${height}" 1644x1172
    timeout 20 xdotool mousemove 0 0
    sleep 1
    grab window.png
    expect "the window shows exactly the headless --scale 2 pixels" same_pixels scaled-2.png window.png
    # Design (150, 21) in the client area is (150, 40) with the menu bar: doubled,
    # inside that design pixel.
    timeout 20 xdotool mousemove --window "$wid" 300 80 click 1
    sleep 1
    grab clicked.png
    expect "a click at the doubled place checks the label as the script did" same_pixels label-2.png clicked.png

    # Another resolution while the program runs: the window follows.
    set_dpi 144
    for _ in $(seq 50); do
      geometry "$wid"
      [ "${width}x${height}" = 1233x879 ] && break
      sleep 0.1
    done
    expect "Xft.dpi 144 while running: the window becomes 1233x879" is "${width}x${height}" 1233x879
    timeout "$LIMIT" "$CLOSE" "$wid"
    wait_for_app
    expect "closing the scaled window ends the program with status 0" is "$status" 0
    expect "the scaled window wrote nothing to standard error" test ! -s err
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
