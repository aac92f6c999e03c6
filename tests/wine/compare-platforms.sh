#!/usr/bin/env bash
# Renders the same input and settings through the Windows module (under Wine) and through the
# Linux module, and compares the two files byte for byte: output samples (float64 and float32)
# and state stream.
#   compare-platforms.sh WIN_BUILD WIN_RENDER WIN_MODULE LINUX_RENDER LINUX_MODULE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
win_build=$1 win_render=$2 win_module=$3 linux_render=$4 linux_module=$5
for f in "$linux_render" "$linux_module"; do
  [ -e "$f" ] || { echo "missing $f: build the Linux tree first (make build)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
timeout 120 "$linux_render" "$linux_module" "$work/linux.bin"
"$here/wine-run.sh" "$win_build" "$win_render" "$win_module" "$work/windows.bin"
size=$(stat -c %s "$work/linux.bin")
[ "$size" -gt 0 ] || { echo "the Linux render wrote nothing" >&2; exit 1; }
if cmp "$work/linux.bin" "$work/windows.bin"; then
  echo "identical: $size bytes"
else
  cmp -l "$work/linux.bin" "$work/windows.bin" | wc -l | xargs echo "bytes differing:" >&2
  exit 1
fi
