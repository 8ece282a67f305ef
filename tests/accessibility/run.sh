#!/usr/bin/env bash
# The demo read and operated by a real AT-SPI client in a private session
# bus. Usage: run.sh STEPDEMO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demo=$1
export GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS STEP_ACCESSIBILITY
exec dbus-run-session -- bash -c '
set -euo pipefail
here=$1 demo=$2
log=$(mktemp -d)
trap "kill \$(jobs -p) 2>/dev/null || true; rm -rf $log" EXIT
status() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:$1 >/dev/null
}
# Off: the program must not register.
status false
"$demo" --headless --stay 2>"$log/off.err" &
off=$!
sleep 1
/usr/bin/python3 "$here/client.py" absent
kill -TERM $off; wait $off
# On: read, compare, operate.
status true
"$demo" --headless --stay --script "$here/setup.script" 2>"$log/on.err" &
on=$!
/usr/bin/python3 "$here/client.py" check "$here/tree.txt" 2>"$log/client.err" || { cat "$log/client.err" "$log/on.err" >&2; exit 1; }
kill -TERM $on; wait $on
if grep "AT-SPI:" "$log/client.err"; then echo "the client warned"; exit 1; fi
cat "$log/client.err" >&2
echo "accessibility: ok"
' run "$here" "$demo"
