#!/usr/bin/env bash
# Builds the pagetrim fuzz target with clang's libFuzzer (the context block
# from a stand-in, so the platform library is not needed) and runs it for a
# few seconds on a small seed corpus.
#   run_fuzzer.sh <work dir> <seconds> <repository root> <pagetrim sources...>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
shift 3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/seeds"
sources=()
for src in "$@"; do
  [[ "$(basename "$src")" == context_memory.cpp ]] && continue
  sources+=("$src")
done
"${launcher[@]}" "$cxx" "${flags[@]}" "$here/fuzz_page.cpp" "$here/fuzz_context_memory.cpp" \
  "${sources[@]}" -o "$work/fuzz_page"
# Seeds: a leaning sheet in grey and in colour, photo and mixed crop.
printf '\x1e\x00\x02\x02\x32\x58\x02\x04\x30\x20\xa0\xc0\x28' >"$work/seeds/grey_photo"
printf '\x1e\x01\x01\x03\x32\x58\x02\xfc\x30\x20\xa0\xc0\x28\x80\x80\x04\x04\x00' >"$work/seeds/colour_mixed"
fuzz_run "$seconds" fuzz_page "$work/seeds"
