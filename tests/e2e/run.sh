#!/usr/bin/env bash
# Drives the real program: headless runs (pictures, descriptions, errors),
# then the real window under Xvfb when Xvfb and xdotool are installed.
# Usage: run.sh PATH-TO-STEPDEMO PATH-TO-CLOSE-WINDOW-HELPER
set -uo pipefail

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: run.sh PATH-TO-STEPDEMO PATH-TO-CLOSE-WINDOW-HELPER" >&2
  exit 2
fi
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
CLOSE=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
WORK=$(mktemp -d)
LIMIT=60  # seconds any one run or wait may take
# Under LeakSanitizer the report of suppressed system leaks is no error output.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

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
demo --headless --screenshot plain.png --dump plain.form
expect "the untouched demo runs headless with status 0" is "$status" 0
expect "its dump equals step/StepDemo.form byte for byte" cmp plain.form "$ROOT/step/StepDemo.form"
demo --headless --dump - >stdout.form
expect "--dump - writes the same description to standard output" cmp plain.form stdout.form
if [ -n "$IM" ]; then
  expect "the screenshot is the menu bar and client area: 822x586" is "$(size plain.png)" 822x586
  # Panel1 fills the client area below the 19-pixel menu bar with a lowered bevel.
  expect "bevel shadow at the client area's top left" is "$(pixel plain.png 0 19)" 128,128,128
  expect "bevel highlight at its bottom right" is "$(pixel plain.png 821 585)" 255,255,255
else
  echo "skip: pixel checks need ImageMagick"
fi

demo --headless --form plain.form --screenshot reread.png
expect "the dump read back with --form shows the same pixels" same_picture plain.png reread.png

# Lines and fonts kept from a run are drawn in the next without loading the
# shaper or fontconfig.
mkdir -p cold-cache
XDG_CACHE_HOME=$WORK/cold-cache demo --headless --screenshot cold.png
expect "a first run with no cache keeps its lines" test -s cold-cache/stepcontrols/lines
expect "... and its font matches" test -s cold-cache/stepcontrols/font-matches
XDG_CACHE_HOME=$WORK/cold-cache LD_DEBUG=files demo --headless --screenshot warm.png
expect "the next run draws them without loading HarfBuzz" bash -c "! grep -q 'file=libharfbuzz' '$WORK/err'"
expect "... nor fontconfig" bash -c "! grep -q 'file=libfontconfig' '$WORK/err'"
expect "... nor FreeType: no font is opened" bash -c "! grep -q 'file=libfreetype' '$WORK/err'"
expect "and with the same pixels" same_picture cold.png warm.png
expect "the same as the first picture" same_picture plain.png cold.png
XDG_CACHE_HOME=$WORK/cold-cache LD_DEBUG=files demo --headless
expect "a run that writes no picture loads no PNG library" bash -c "! grep -q 'file=libpng' '$WORK/err'"

printf 'screenshot scripted.png\n' >shot.script
demo --headless --script shot.script
expect "a script's screenshot of the untouched window equals --screenshot" same_picture plain.png scripted.png

printf 'set Panel1.BevelOuter bvNone\n' | demo --headless --script - --screenshot flat.png
expect "a script from standard input runs" is "$status" 0
[ -n "$IM" ] && expect "set changes what is painted (no bevel: button face)" is "$(pixel flat.png 0 19)" 212,208,200

printf '# the step arrow at the right of the header\nmove 400 300\nclick 790 15\n' >arrow.script
demo --headless --script arrow.script --screenshot arrow.png
expect "clicking the step arrow runs with status 0" is "$status" 0
expect "clicking the step arrow collapses the header" different_picture plain.png arrow.png

printf 'set StepArrow1.OnClick StepPanel1Click\nclick 790 15\nclick 790 15\n' | demo --headless --script -
expect "a handler's exception is shown and the script goes on (status 0)" is "$status" 0
expect "each exception is one 'error:' line naming handler and component" is "$(grep -c '^error: StepPanel1Click, the OnClick handler of StepArrow1: Invalid class typecast$' err)" 2

# The documentation's pictures are what the program draws today, to the byte.
bash "$ROOT/scripts/docs-pictures" "$BIN" "$WORK/pictures" >/dev/null 2>&1
for png in "$ROOT"/docs/pictures/*.png; do
  expect "docs/pictures/$(basename "$png") is drawn again byte for byte" cmp -s "$png" "$WORK/pictures/$(basename "$png")"
done

demo --headless --rtl --screenshot rtl.png
expect "--rtl runs with status 0" is "$status" 0
demo --headless --script - </dev/null
expect "an empty script from standard input ends at EOF" is "$status" 0

echo "== errors"
printf 'object StepDemo: TStepDemo\n  Left = \nend\n' >bad.form
demo --headless --form bad.form --screenshot never.png
expect "a malformed description: status 2, one 'file:line:col:' line" one_error_line '^bad\.form:[0-9]+:[0-9]+: '
expect "nothing is written after a failed start" test ! -e never.png
# Malformed descriptions through the real program: each one line and status 2.
H='object StepDemo: TStepDemo'
nested=$(for i in $(seq 1 200); do printf 'object P%d: TPanel\n' "$i"; done; for i in $(seq 1 200); do printf 'end\n'; done)
while IFS='|' read -r name text pattern; do
  printf '%b' "$text" >"$name.form"
  demo --headless --form "$name.form"
  expect "malformed description ($name): one line, status 2" one_error_line "^$name\.form:[0-9]+:[0-9]+: $pattern"
done <<TABLE
unknown-class|$H\n  object X: TNoSuchThing\n  end\nend\n|unknown class 'TNoSuchThing'
unknown-property|$H\n  Colour = clRed\nend\n|unknown property 'Colour'
wrong-type|$H\n  Left = 'far'\nend\n|wrong value for 'Left'
unterminated|$H\n  Caption = 'StepDemo\nend\n|unterminated string
missing-end|$H\n  Left = 1\n|expected 'end'
huge-number|$H\n  Left = 99999999999999999999999\nend\n|number out of range
empty||expected 'object'
TABLE
printf 'object StepDemo: TStepDemo\n%s\nend\n' "$nested" >deep.form
demo --headless --form deep.form
expect "malformed description (deeply nested): one line, status 2" one_error_line "^deep\.form:[0-9]+:[0-9]+: "
head -n 30 "$ROOT/step/StepDemo.form" >cut.form
demo --headless --form cut.form
expect "a truncated description: status 2, one line" one_error_line '^cut\.form:[0-9]+:[0-9]+: '
printf 'click 10 10\nmove 1 x\n' >bad.script
demo --headless --script bad.script
expect "a bad script line: status 2 and its position" one_error_line "^bad\.script:2:8: bad number 'x' for y$"
printf 'set Nobody.Color clRed\n' | demo --headless --script -
expect "an unknown component: status 2" one_error_line "^<stdin>:1:5: unknown component 'Nobody'$"
printf 'move 1 2\000\001\377\376\n' >binary.bin
demo --headless --script binary.bin
expect "binary bytes in a script: status 2, one line" one_error_line '^binary\.bin:1:9: '
demo --headless --form binary.bin
expect "binary bytes as a description: status 2, one line" one_error_line '^binary\.bin:[0-9]+:[0-9]+: '
demo --x
expect "an unknown option: status 2 and a usage hint" one_error_line "^stepdemo: unknown option '--x' .*--help"
demo --headless --form missing.form
expect "an unreadable file: status 2" one_error_line "^stepdemo: cannot read 'missing.form'"
demo --headless --form .
expect "a directory as a file: status 2" one_error_line "^stepdemo: cannot read '\.'"
demo --headless --dump no-such-dir/out.form
expect "an unwritable dump: status 2" one_error_line "^stepdemo: cannot write 'no-such-dir/out.form': No such file or directory$"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout "$LIMIT" "$BIN" 2>err
status=$?
expect "no display: status 2 and a hint to use --headless" one_error_line '^stepdemo: cannot open a window: .*; use --headless$'
demo --help >help.txt
expect "--help prints the usage with status 0" test "$status" -eq 0 -a -s help.txt

echo "== limits"
# 200,000 sibling panels: refused at once, not read for minutes.
awk 'BEGIN { print "object StepDemo: TStepDemo"; for (i = 1; i <= 200000; i++) printf "  object P%d: TPanel\n  end\n", i; print "end" }' >many.form
start=$(date +%s)
demo --headless --form many.form
expect "200,000 sibling panels: refused with one line, status 2" one_error_line "^many\.form:20000:3: more than 10000 objects in one description$"
expect "... within seconds" test $(($(date +%s) - start)) -lt 10
awk 'BEGIN { printf "object StepDemo: TStepDemo\n  Caption = '"'"'"; for (i = 0; i < 70000; i++) printf "x"; print "'"'"'\nend" }' >long.form
demo --headless --form long.form
expect "a 70,000-byte string: one line, status 2" one_error_line "^long\.form:2:13: string longer than 65536 bytes$"
head -c $((17 * 1024 * 1024)) /dev/zero >huge.form
demo --headless --form huge.form
expect "a 17 MiB file: one line, status 2" one_error_line "^stepdemo: 'huge\.form' is larger than 16777216 bytes$"
while IFS='|' read -r name text pattern; do
  printf '%b' "$text" >"$name.script"
  demo --headless --script "$name.script"
  expect "script out of range ($name): one line, status 2" one_error_line "^$name\.script:$pattern$"
done <<TABLE
move-far|move 1 40000\n|1:8: number out of range: 40000 \(-32768\.\.32767\)
resize-huge|resize 9000 600\n|1:8: number out of range: 9000 \(0\.\.8192\)
set-left|set StepPanel1.Left 99999\n|1:21: number out of range for 'Left': 99999 \(-32768\.\.32767\)
set-width|set StepDemo.Width -40000\n|1:20: number out of range for 'Width': -40000 \(-32768\.\.32767\)
set-font|set StepLabel5.Font.Height 100000\n|1:28: number out of range for 'Height': 100000 \(-1024\.\.1024\)
TABLE

echo "== files written whole"
printf 'keep' >kept.form
cp plain.png kept.png
# A file size limit makes every write of a whole description or picture fail
# half-way, also for root.
(trap '' XFSZ; ulimit -f 4; demo --headless --dump kept.form; exit "$status")
status=$?
expect "a failed --dump: one line, status 2" one_error_line "^stepdemo: cannot write 'kept\.form': File too large$"
expect "... the old file is kept" is "$(cat kept.form)" keep
(trap '' XFSZ; ulimit -f 4; demo --headless --screenshot kept.png; exit "$status")
status=$?
expect "a failed --screenshot: one line, status 2" one_error_line "^stepdemo: cannot write 'kept\.png': File too large$"
expect "... the old picture is kept" same_picture plain.png kept.png
printf 'dump kept.form\n' >dump.script
(trap '' XFSZ; ulimit -f 4; demo --headless --script dump.script; exit "$status")
status=$?
expect "a failed dump line: its position, one line, status 2" one_error_line "^dump\.script:1:6: cannot write 'kept\.form': File too large$"
expect "... the old file is kept" is "$(cat kept.form)" keep
expect "no temporary file is left behind" is "$(ls -A | grep -c '^\.kept\.')" 0
mkdir -p folder.png
demo --headless --screenshot folder.png
expect "a directory as --screenshot: one line, status 2" one_error_line "^stepdemo: cannot write 'folder\.png': it is a directory$"
demo --headless --dump /dev/full
expect "--dump to a full device: one line, status 2" one_error_line "^stepdemo: cannot write '/dev/full': No space left on device$"
demo --headless --screenshot /dev/full
expect "--screenshot to a full device: one line, status 2" one_error_line "^stepdemo: cannot write '/dev/full': No space left on device$"
expect "... and the device is still there" test -c /dev/full
demo --headless --dump kept.form
expect "a good --dump replaces the old file" cmp kept.form plain.form
if [ "$(id -u)" -ne 0 ]; then
  mkdir -p locked && cp plain.form locked/out.form && chmod 555 locked
  demo --headless --dump locked/out.form
  expect "a read-only folder: one line, status 2" one_error_line "^stepdemo: cannot write 'locked/out\.form': Permission denied$"
  expect "... the file in it is untouched" cmp locked/out.form plain.form
  chmod 755 locked
else
  echo "skip: read-only folders do not stop root"
fi

echo "== window"
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "skip: the real window needs Xvfb and xdotool"
else
  : >err
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>xvfb.log &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
  expect "Xvfb starts on a free display" test -s display
  export DISPLAY=":$(head -n 1 display)"

  "$BIN" 2>err &
  APP_PID=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^StepDemo$' | head -n 1)
  expect "the window appears, titled StepDemo" test -n "$wid"
  if [ -n "$wid" ]; then
    geometry=$(timeout 20 xwininfo -id "$wid")
    width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
    height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
    expect "the window is the menu bar and client area: 822x586" is "${width}x${height}" 822x586

    # Away from the window, so no hover look is in the picture.
    timeout 20 xdotool mousemove 0 0
    sleep 1
    if [ -n "$IM" ]; then
      timeout "$LIMIT" import -window root root.png
      "$IM" root.png -crop "822x586+$left+$top" +repage window.png
      "$IM" plain.png window.png -compose difference -composite -format '%[fx:maxima.r+maxima.g+maxima.b]' info: >delta
      expect "the window shows exactly the headless screenshot's pixels" is "$(cat delta)" 0
    fi

    # A real click on the check cell of the step list box's first item checks it:
    # the cell's grey mark appears where its sunken box was empty.
    if [ -n "$IM" ]; then
      expect "the first list item starts unchecked" is "$(pixel window.png 177 184)" "154,154,154"
    fi
    timeout 20 xdotool mousemove --window "$wid" 176 184 click 1
    sleep 1
    if [ -n "$IM" ]; then
      timeout "$LIMIT" import -window root root3.png
      "$IM" root3.png -crop "822x586+$left+$top" +repage listclick.png
      expect "a click on a list box check cell shows its check mark" is "$(pixel listclick.png 177 184)" "128,128,128"
      expect "the item is selected: a navy text area" is "$(pixel listclick.png 30 178)" "0,0,128"
    fi

    timeout 20 xdotool mousemove --window "$wid" 400 300 mousemove --window "$wid" 790 34 click 1
    sleep 1
    if [ -n "$IM" ]; then
      timeout "$LIMIT" import -window root root2.png
      "$IM" root2.png -crop "822x586+$left+$top" +repage clicked.png
      expect "a click on the step arrow changes the window" different_picture window.png clicked.png
    fi
    expect "the program is still running after the click" kill -0 "$APP_PID"

    # The window manager's close button, as a message to the window.
    timeout 20 "$CLOSE" "$wid"
  fi
  wait_for_app
  expect "closing the window ends the program with status 0" is "$status" 0
  expect "the window run wrote nothing to standard error" test ! -s err

  echo "== keyboard in the window"
  # The same keys played headless and pressed for real must give the same pixels.
  printf '%s\n' 'key tab' 'key tab' 'key right' 'key right' 'key down' 'key down' 'key space' \
    'screenshot keys-step.png' 'key ctrl+up' 'screenshot keys-collapsed.png' 'key ctrl+down' \
    'key tab' 'key tab' 'key tab' 'key down' 'key down' 'key down' 'key down' 'key space' >keys.script
  demo --headless --keyboard --script keys.script --screenshot keys.png --dump keys.form
  expect "the keyboard script runs headless with status 0" is "$status" 0
  expect "the third step is checked by keys alone" \
    bash -c "sed -n '/object StepPanel3:/,/object StepLabel11:/p' keys.form | grep -q 'Checked = True'"
  expect "... with its second task highlighted in white" \
    bash -c "sed -n '/object StepLabel12:/,/end/p' keys.form | grep -q 'Font.Color = clWhite'"
  expect "collapsing by keys changes the window" different_picture keys-step.png keys-collapsed.png
  demo --headless --keyboard --dump keyboard-untouched.form
  expect "--keyboard alone changes only the panels' TabStop" \
    bash -c "diff <(grep -v 'TabStop = True' keyboard-untouched.form) '$ROOT/step/StepDemo.form'"

  "$BIN" --keyboard 2>err &
  APP_PID=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^StepDemo$' | head -n 1)
  expect "the keyboard window appears" test -n "$wid"
  if [ -n "$wid" ] && [ -n "$IM" ]; then
    geometry=$(timeout 20 xwininfo -id "$wid")
    left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
    top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
    timeout 20 xdotool mousemove 0 0
    timeout 20 xdotool windowfocus --sync "$wid"
    grab() {
      sleep 1
      timeout "$LIMIT" import -window root "root-$1"
      "$IM" "root-$1" -crop "822x586+$left+$top" +repage "$1"
    }
    timeout 20 xdotool key --delay 50 Tab Tab Right Right Down Down space
    grab window-keys-step.png
    expect "real keys check the third step and highlight its second task, focus shown" \
      same_pixels keys-step.png window-keys-step.png
    timeout 20 xdotool key --delay 50 ctrl+Up
    grab window-keys-collapsed.png
    expect "ctrl+Up collapses the row" same_pixels keys-collapsed.png window-keys-collapsed.png
    timeout 20 xdotool key --delay 50 ctrl+Down Tab Tab Tab Down Down Down Down space
    grab window-keys.png
    expect "ctrl+Down expands it, and the fourth list item's check is ticked" \
      same_pixels keys.png window-keys.png
    timeout 20 "$CLOSE" "$wid"
  fi
  wait_for_app
  expect "the keyboard window ends with status 0" is "$status" 0

  echo "== scripts in the window"
  # The same script as headless, played in the shown window; `quit` closes it.
  cat arrow.script - >arrow-quit.script <<<'quit'
  demo --script arrow-quit.script --screenshot window-arrow.png --dump window-arrow.form
  expect "a script ending in quit plays in the window and ends with status 0" is "$status" 0
  expect "its screenshot equals the headless run's" same_picture arrow.png window-arrow.png
  demo --headless --script arrow.script --dump headless-arrow.form
  expect "its dump equals the headless run's" cmp headless-arrow.form window-arrow.form
  demo --script bad.script
  expect "a bad script line in the window: status 2 and its position" one_error_line "^bad\.script:2:8: bad number 'x' for y$"
  # Without quit the window stays open after the script, files written.
  { cat arrow.script; echo 'screenshot open.png'; } >stay.script
  "$BIN" --script stay.script 2>err &
  APP_PID=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^StepDemo$' | head -n 1)
  for _ in $(seq 50); do [ -s open.png ] && break; sleep 0.1; done
  expect "without quit the window stays open" kill -0 "$APP_PID"
  expect "... after writing the script's screenshot" same_picture arrow.png open.png
  [ -n "$wid" ] && timeout 20 "$CLOSE" "$wid"
  wait_for_app
  expect "closing it then ends the program with status 0" is "$status" 0

  # A handler's error in the window: a box titled Error and nothing on
  # standard error; its OK button closes it and the script goes on.
  printf 'set StepArrow1.OnClick StepPanel1Click\nclick 790 15\nquit\n' >handler.script
  "$BIN" --script handler.script 2>err &
  APP_PID=$!
  box=$(timeout 20 xdotool search --sync --onlyvisible --all --pid "$APP_PID" --name '^Error$' | head -n 1)
  expect "a handler's error in the window shows a box titled Error" test -n "$box"
  if [ -n "$box" ]; then
    boxinfo=$(timeout 20 xwininfo -id "$box")
    bw=$(sed -n 's/^ *Width: //p' <<<"$boxinfo")
    bh=$(sed -n 's/^ *Height: //p' <<<"$boxinfo")
    expect "the box is as small as its text" test "$bw" -lt 822
    timeout 20 xdotool mousemove --window "$box" $((bw / 2)) $((bh - 23))
    # Clicked apart from the move: the box is gone before the button is up.
    timeout 20 xdotool click 1
  fi
  wait_for_app
  expect "its OK button closes it and the script ends with quit (status 0)" is "$status" 0
  expect "the error went to the box, not to standard error" test ! -s err

  # Hostile ends: each run starts the window, does something, then closes it.
  start_window() {
    "$BIN" 2>err &
    APP_PID=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --pid "$APP_PID" --name '^StepDemo$' | head -n 1)
    [ -n "$wid" ]
  }
  close_window() {
    timeout 20 "$CLOSE" "$wid"
    wait_for_app
  }
  ended_cleanly() { [ "$status" -eq 0 ] && [ ! -s err ]; }

  if start_window; then
    # The drop-down button of the combo box in the left column.
    timeout 20 xdotool mousemove --window "$wid" 180 158 click 1
    sleep 0.5
    close_window
    expect "closing while a drop-down is open: status 0, nothing on standard error" ended_cleanly
  fi
  if start_window; then
    timeout 20 xdotool mousemove --window "$wid" 100 60 mousedown 1
    sleep 0.5
    close_window
    timeout 20 xdotool mouseup 1
    expect "closing while a button is held: status 0, nothing on standard error" ended_cleanly
  fi
  if start_window; then
    for i in $(seq 40); do timeout 20 xdotool windowsize "$wid" $((300 + i * 37 % 900)) $((200 + i * 53 % 700)); done
    close_window
    expect "closing during a burst of resizes: status 0, nothing on standard error" ended_cleanly
  fi
  if start_window; then
    timeout 20 xdotool mousemove --window "$wid" 400 300
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    wait_for_app
    expect "the X server going away: the program ends with one line and a non-zero status" \
      test "$status" -ne 0 -a "$status" -lt 128 -a "$(wc -l <err)" -eq 1
    [ "$status" -ne 0 ] && sed 's/^/  said: /' err
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
