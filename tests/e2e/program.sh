# What the end-to-end scripts that run the program share: running it, waiting
# for it, and looking at its pictures. Needs BIN, LIMIT, WORK and APP_PID.

# Runs the program; its status goes to $status, its standard error to $WORK/err.
status=0
demo() {
  timeout "$LIMIT" "$BIN" "$@" 2>"$WORK/err"
  status=$?
}

# Waits for the program in the background to end (killing it after $LIMIT
# seconds); its status goes to $status.
wait_for_app() {
  for _ in $(seq $((LIMIT * 10))); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && kill -KILL "$APP_PID"
  wait "$APP_PID"
  status=$?
  APP_PID=""
}

# ImageMagick, the real one (not a stand-in of the same name).
IM=""
for c in magick convert-im6.q16 convert; do
  if command -v "$c" >/dev/null && "$c" -version 2>/dev/null | grep -q ImageMagick; then
    IM=$c
    break
  fi
done
size() { "$IM" "$1" -format '%wx%h' info:; }
pixel() {  # file x y -> "r,g,b"
  "$IM" "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
same_picture() { cmp -s "$1" "$2"; }
# The same pixels, whatever the files' encoding (ImageMagick).
same_pixels() {
  [ "$("$IM" "$1" "$2" -compose difference -composite -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ]
}
different_picture() { ! cmp -s "$1" "$2"; }
is() { [ "$1" = "$2" ] || { echo "  got '$1', expected '$2'"; false; }; }
# Status 2 and exactly one line on standard error, matching the pattern.
one_error_line() {
  [ "$status" -eq 2 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -Eq -- "$1" "$WORK/err"
}

