#!/usr/bin/env bash
# Runs the Windows editor test under Wine (start it inside an X server of its own, e.g.
# xvfb-run) and answers its screenshot requests: when the test writes the window size
# "WxH" to $PELMOR_CAPTURE_DIR/request, the X window of that size (Wine draws a child
# window's OpenGL into an X window of its own) is dumped with xwd to shot.xwd.
#   editor-window.sh BUILD_DIR TEST_PROGRAM [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
export PELMOR_CAPTURE_DIR=$(mktemp -d)
# A Wine prefix of its own, whose desktop process lives on this X display.
export PELMOR_WINE_PREFIX_TAG=display
trap '"$here/wine-run.sh" "$build" --remove; rm -rf "$PELMOR_CAPTURE_DIR"' EXIT

"$here/wine-run.sh" "$build" "$@" &
test_pid=$!
while kill -0 "$test_pid" 2>/dev/null; do
  if [ -f "$PELMOR_CAPTURE_DIR/request" ]; then
    size=$(tr -d '\r\n' < "$PELMOR_CAPTURE_DIR/request")
    rm -f "$PELMOR_CAPTURE_DIR/request"
    window=$(xwininfo -root -tree | awk -v size="$size+0+0" 'index($0, size) { id = $1 } END { print id }')
    if [ -n "$window" ]; then
      xwd -id "$window" -silent > "$PELMOR_CAPTURE_DIR/shot.tmp"
      mv "$PELMOR_CAPTURE_DIR/shot.tmp" "$PELMOR_CAPTURE_DIR/shot.xwd"
    fi
  fi
  sleep 0.05
done
wait "$test_pid"
