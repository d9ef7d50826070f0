#!/usr/bin/env bash
# Builds the packed-DIB reader's fuzz target with libFuzzer and runs it for the
# given number of seconds (default 10), from a seed of one small bitmap.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
out="$root/build/fuzz/packed_dib"
mkdir -p "$out/corpus"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/platform/gdi/packed_dib.cpp" "$root/platform/gdi/fuzz/packed_dib_fuzz.cpp" -o "$out/packed_dib_fuzz"
# Seed: a 2x1 8-bit DIB with its 256-entry colour table.
{
  printf '\x28\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x08\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 1024 /dev/zero
  printf '\x01\x02\x00\x00'
} > "$out/corpus/seed"
"$out/packed_dib_fuzz" -max_total_time="$seconds" -max_len=2048 "$out/corpus" 2>&1 | tail -5
