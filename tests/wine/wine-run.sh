#!/usr/bin/env bash
# Runs a Windows program of a cross build under Wine, within a time limit.
#
#   wine-run.sh BUILD_DIR PROGRAM [ARGS...]   run PROGRAM (exit status passed on)
#   wine-run.sh BUILD_DIR --create            make the build tree's Wine prefix now and keep
#                                             its wineserver running (fast starts)
#   wine-run.sh BUILD_DIR --remove            stop its wineserver and delete the prefix
#
# Every build tree has one prefix in the temporary folder, shared by all the
# programs that one ctest run starts; the first user creates it (30-60 s), under
# a lock so that programs started at the same time wait for it.
# WINE_RUN_TIMEOUT (seconds, default 600) bounds each run. PELMOR_WINE_PREFIX_TAG names a
# separate prefix of the same build tree (programs that need an X display get one of their
# own: Wine's desktop process keeps the display of the program that started it).
set -euo pipefail

build=$(cd "$1" && pwd)
shift
key=$(printf '%s %s' "$build" "${PELMOR_WINE_PREFIX_TAG:-}" | cksum | cut -d' ' -f1)
export WINEPREFIX="${TMPDIR:-/tmp}/pelmor-wine-$(id -u)-$key"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

create() {
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    timeout 300 wine wineboot --init >/dev/null 2>&1 || true
    timeout 120 wineserver --wait || true
  fi
  flock -u 9
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-run: could not create $WINEPREFIX" >&2; exit 1; }
}

case "${1:-}" in
  --create)
    create
    wineserver --persistent >/dev/null 2>&1 || true
    ;;
  --remove)
    timeout 60 wineserver --kill >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
    ;;
  "")
    echo "usage: wine-run.sh BUILD_DIR PROGRAM [ARGS...] | --create | --remove" >&2
    exit 2
    ;;
  *)
    create
    # Wine starts its background processes (services, explorer) from the first program that
    # needs them, and they inherit its standard output and error. Those go to files here, so
    # that a caller reading a pipe (CTest) sees its end when the program ends.
    out=$(mktemp)
    err=$(mktemp)
    # Under a heavy parallel load Wine now and then fails to start a program at all: it ends
    # at once, with an error status and without a word on either stream. Only that case is
    # tried once more; a program that ran (a crash included) always leaves output.
    for attempt in 1 2; do
      status=0
      start=$(date +%s%N)
      timeout --kill-after=10 "${WINE_RUN_TIMEOUT:-600}" wine "$@" </dev/null >"$out" 2>"$err" || status=$?
      elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
      if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$elapsed_ms" -ge 1000 ]; then
        break
      fi
      echo "wine-run: wine ended with status $status after $elapsed_ms ms without output; starting it again" >&2
    done
    cat "$out"
    cat "$err" >&2
    rm -f "$out" "$err"
    exit "$status"
    ;;
esac
