#!/usr/bin/env bash
# The text caches change nothing that is drawn: the demo and every
# documentation picture, drawn with no cache, with an empty one, with a warm
# one, with damaged, stale or unusable ones and by 20 processes sharing one,
# are the same pixels.
# Usage: caches.sh PATH-TO-STEPDEMO
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: caches.sh PATH-TO-STEPDEMO" >&2
  exit 2
fi
BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
unset STEPCONTROLS_NO_CACHE

source "$ROOT/tests/e2e/expect.sh"

# Every picture in $1 is the same file as in $2 (the encoder is deterministic).
same_pictures() {
  local a=$1 b=$2 n=0 f
  for f in "$a"/*.png; do
    n=$((n + 1))
    cmp -s "$f" "$b/$(basename "$f")" || { echo "  differs: $(basename "$f")"; return 1; }
  done
  [ "$n" -ge 2 ]
}

# Draws every picture into folder $2 with cache home $1 ("off": no cache).
pictures() {
  local home=$1 out=$2
  if [ "$home" = off ]; then
    STEPCONTROLS_NO_CACHE=1 XDG_CACHE_HOME=$WORK/off "$ROOT/scripts/docs-pictures" "$BIN" "$out" >/dev/null
  else
    XDG_CACHE_HOME=$home "$ROOT/scripts/docs-pictures" "$BIN" "$out" >/dev/null
  fi
}

# The demo alone into $2 with cache home $1; fails on any status or message.
demo() {
  XDG_CACHE_HOME=$1 timeout 60 "$BIN" --headless --screenshot "$2" 2>"$WORK/err" && [ ! -s "$WORK/err" ] ||
    { sed 's/^/  stderr: /' "$WORK/err" | head -3; false; }
}

pictures off "$WORK/cold"
expect "switched off, nothing is written" test ! -e "$WORK/off"
C=$WORK/cache
S=$C/stepcontrols
pictures "$C" "$WORK/filled"
expect "both stores are written" test -s "$S/font-matches" -a -s "$S/lines"
expect "an empty cache draws the same pixels" same_pictures "$WORK/cold" "$WORK/filled"
pictures "$C" "$WORK/warm"
expect "a warm cache draws the same pixels" same_pictures "$WORK/cold" "$WORK/warm"
expect "the match cache names this build" grep -q "^build	" "$S/font-matches"
REF=$WORK/cold/stepdemo.png

# A cached match whose font does not open: looked up again, and repaired.
sed -i 's/^match\t0\t0\t0\t/match\t0\t0\t8\t/' "$S/font-matches"
expect "a damaged match is noticed" grep -q "^match	0	0	8	" "$S/font-matches"
expect "a match whose font does not open is looked up again" demo "$C" "$WORK/match.png"
expect "  with the same pixels" cmp -s "$REF" "$WORK/match.png"
expect "  and the entry repaired" bash -c "! grep -q '^match	0	0	8	' '$S/font-matches'"

# Single bits flipped in the lines: each damaged file is ignored and rewritten.
cp "$S/lines" "$WORK/lines.good"
size=$(stat -c %s "$WORK/lines.good")
flips_ok=true
for i in 1 2 3 4 5 6 7 8; do
  at=$(((size * i / 9) + i))
  cp "$WORK/lines.good" "$S/lines"
  byte=$(od -An -tu1 -j "$at" -N1 "$S/lines" | tr -d ' ')
  printf "$(printf '\\%03o' $((byte ^ (1 << (i % 8)))))" | dd of="$S/lines" bs=1 seek="$at" conv=notrunc status=none
  cp "$S/lines" "$WORK/lines.bad"
  if ! demo "$C" "$WORK/flip.png" || ! cmp -s "$REF" "$WORK/flip.png" || cmp -s "$S/lines" "$WORK/lines.bad"; then
    echo "  flip at byte $at"
    flips_ok=false
  fi
done
expect "a lines file with a flipped bit is ignored and rewritten, same pixels" $flips_ok

# Temporaries of a writer that was killed are cleared by the next write;
# another writer's fresh one and other files are left alone.
for name in lines.Ab12Cd font-matches.zzzzzz; do : >"$S/$name"; touch -d '@1000000000' "$S/$name"; done
: >"$S/lines.fresh1"
: >"$S/lines.keep"
rm -f "$S/lines" "$S/font-matches"
expect "a run after a killed writer" demo "$C" "$WORK/stale.png"
expect "  clears its stale temporaries" test ! -e "$S/lines.Ab12Cd" -a ! -e "$S/font-matches.zzzzzz"
expect "  keeps a fresh one and other files" test -e "$S/lines.fresh1" -a -e "$S/lines.keep"
rm -f "$S/lines.fresh1" "$S/lines.keep"

# Things in the way, or a folder that cannot be written: as without a cache.
W=$WORK/inway
mkdir -p "$W/stepcontrols/lines" "$W/stepcontrols/font-matches"
expect "folders in the way of both files" demo "$W" "$WORK/inway.png"
expect "  same pixels" cmp -s "$REF" "$WORK/inway.png"
if [ "$(id -u)" != 0 ]; then
  chmod 500 "$S"
  rm -f "$WORK/ro.png"
  expect "a read-only cache folder" demo "$C" "$WORK/ro.png"
  expect "  same pixels" cmp -s "$REF" "$WORK/ro.png"
  chmod 700 "$S"
fi

# 20 processes sharing one empty cache folder: each draws what it draws
# alone, and what they leave is whole (read warm afterwards, same pixels).
P=$WORK/shared
forms=("$ROOT"/docs/pictures/*.form)
pids=()
for i in $(seq 0 19); do
  mkdir -p "$WORK/p$i"
  if [ $((i % 5)) -eq 4 ]; then
    XDG_CACHE_HOME=$P timeout 120 "$BIN" --headless --screenshot "$WORK/p$i/stepdemo.png" 2>"$WORK/p$i/err" &
  else
    form=${forms[$((i % ${#forms[@]}))]}
    script=()
    [ -e "${form%.form}.script" ] && script=(--script "${form%.form}.script")
    XDG_CACHE_HOME=$P timeout 120 "$BIN" --headless --form "$form" "${script[@]}" \
      --screenshot "$WORK/p$i/$(basename "${form%.form}").png" 2>"$WORK/p$i/err" &
  fi
  pids+=($!)
done
shared_ok=true
for i in $(seq 0 19); do
  wait "${pids[$i]}" || { echo "  process $i: status $?"; shared_ok=false; }
  [ -s "$WORK/p$i/err" ] && { sed 's/^/  stderr: /' "$WORK/p$i/err" | head -3; shared_ok=false; }
  f=$(ls "$WORK/p$i"/*.png 2>/dev/null | head -1)
  { [ -n "$f" ] && cmp -s "$f" "$WORK/cold/$(basename "$f")"; } || { echo "  process $i drew other pixels"; shared_ok=false; }
done
expect "20 processes at once draw what each draws alone" $shared_ok
expect "  and leave no temporaries" bash -c "! ls '$P/stepcontrols' | grep -q '\\.'"
pictures "$P" "$WORK/after"
expect "  and what they left reads back to the same pixels" same_pictures "$WORK/cold" "$WORK/after"

# A window killed after its first paint: what that paint needed was kept.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  K=$WORK/killed
  DISPLAY=":$(head -n 1 "$WORK/display")" XDG_CACHE_HOME=$K SDL_VIDEODRIVER=x11 "$BIN" 2>/dev/null &
  app=$!
  for _ in $(seq 300); do [ -s "$K/stepcontrols/lines" ] && break; sleep 0.1; done
  kill -KILL "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  expect "a window killed after its first paint has written its lines" test -s "$K/stepcontrols/lines"
  expect "  which read back to the same pixels" demo "$K" "$WORK/killed.png"
  expect "  same pixels" cmp -s "$REF" "$WORK/killed.png"
else
  echo "skip: the killed window needs Xvfb"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
