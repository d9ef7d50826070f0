#!/usr/bin/env bash
# Builds the band renderer's replay fuzz target with libFuzzer and runs it for
# the given number of seconds (default 10), starting from a small corpus of
# recorded pages.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
out="$root/build/fuzz/bandmill"
mkdir -p "$out/corpus"
src="$root/printing/render/bandmill"
sources=()
for f in "$src"/*.cpp; do
  case "$(basename "$f")" in page_profiling.cpp|library_startup.cpp|module.cpp|image_server.cpp) ;; *) sources+=("$f") ;; esac
done
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${sources[@]}" "$src/fuzz/replay_fuzz.cpp" -o "$out/replay_fuzz"
# Seed: a band list that sets a raster operation, fills a rectangle and ends.
printf '\x01\x00\x00\x00\x04\x00\x00\x00\x1c\x00\x00\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x06\x00\x15\x00\x40\x04\x14\x14' \
  > "$out/corpus/fill"
"$out/replay_fuzz" -max_total_time="$seconds" -max_len=4096 "$out/corpus" 2>&1 | tail -5
