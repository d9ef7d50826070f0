#!/usr/bin/env bash
# Builds the packed-DIB reader's fuzz target with libFuzzer and runs it for the
# given number of seconds (default 10), from a seed of one small bitmap.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
# shellcheck source=../fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$root/build/fuzz/packed_dib"
fuzz_compiler "$root"
"${launcher[@]}" "$cxx" "${flags[@]}" "$root/platform/gdi/packed_dib.cpp" "$root/platform/gdi/fuzz/packed_dib_fuzz.cpp" \
  -o "$work/packed_dib_fuzz"
# Seed: a 2x1 8-bit DIB with its 256-entry colour table.
mkdir -p "$work/seeds"
{
  printf '\x28\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 1024 /dev/zero
  printf '\x01\x02\x00\x00'
} > "$work/seeds/seed"
fuzz_run "$seconds" packed_dib_fuzz "$work/seeds" -max_len=2048
