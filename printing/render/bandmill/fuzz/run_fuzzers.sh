#!/usr/bin/env bash
# Builds the replay fuzz target with clang's libFuzzer and runs it for a few
# seconds, seeded with a small band list.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
here=$(cd "$(dirname "$0")" && pwd)
src=$here/..
# The library without its module entry and profiling, which need basekit and
# the platform library; the platform calls it reaches have stand-ins.
sources=("$here/platform_stubs.cpp")
for f in "$src"/*.cpp; do
  case "$(basename "$f")" in
    module.cpp | page_profiling.cpp | library_startup.cpp) ;;
    *) sources+=("$f") ;;
  esac
done
mkdir -p "$work/seeds/replay"
"${launcher[@]}" "$cxx" "${flags[@]}" "$here/replay_fuzz.cpp" "${sources[@]}" -o "$work/replay_fuzz"
# A band list that sets a raster operation, fills a rectangle and ends.
printf '\x01\x00\x00\x00\x04\x00\x00\x00\x1c\x00\x00\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x06\x00\x15\x00\x40\x04\x14\x14' \
  >"$work/seeds/replay/fill"

fuzz_run "$seconds" replay_fuzz "$work/seeds/replay"
