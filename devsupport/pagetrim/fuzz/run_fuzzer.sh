#!/usr/bin/env bash
# Builds the pagetrim fuzz target with clang's libFuzzer (the context block
# from a stand-in, so the platform library is not needed) and runs it for a
# few seconds on a small seed corpus.
#   run_fuzzer.sh <work dir> <seconds> <repository root> <pagetrim sources...>
set -euo pipefail
work=$1 seconds=$2 root=$3
shift 3
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z "$cxx" ]]; then
  echo "clang++ not found" >&2
  exit 1
fi
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/corpus"
sources=()
for src in "$@"; do
  [[ "$(basename "$src")" == context_memory.cpp ]] && continue
  sources+=("$src")
done
"${launcher[@]}" "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root" "$here/fuzz_page.cpp" "$here/fuzz_context_memory.cpp" \
  "${sources[@]}" -o "$work/fuzz_page"
# Seeds: a leaning sheet in grey and in colour, photo and mixed crop.
printf '\x1e\x00\x02\x02\x32\x58\x02\x04\x30\x20\xa0\xc0\x28' >"$work/corpus/grey_photo"
printf '\x1e\x01\x01\x03\x32\x58\x02\xfc\x30\x20\xa0\xc0\x28\x80\x80\x04\x04\x00' >"$work/corpus/colour_mixed"
echo "== fuzz_page for ${seconds}s"
if ! "$work/fuzz_page" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  "$work/corpus" 2>"$work/fuzz_page.log"; then
  tail -n 40 "$work/fuzz_page.log"
  exit 1
fi
grep -E "stat::number_of_executed_units|Done" "$work/fuzz_page.log" || true
