#!/usr/bin/env bash
# The demo read and operated by a real AT-SPI client in a private session
# bus: headless, then in a real window under Xvfb when Xvfb and xdotool are
# installed. Usage: run.sh STEPDEMO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demo=$1
export GSETTINGS_BACKEND=memory
unset AT_SPI_BUS_ADDRESS STEP_ACCESSIBILITY
exec dbus-run-session -- bash "$here/session.sh" "$here" "$demo"
