#!/usr/bin/env bash
# Builds the CVR record reader's fuzz target with libFuzzer and runs it for the
# given number of seconds (default 10), from a seed of one text record.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
# shellcheck source=../fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$root/build/fuzz/cvr_records"
fuzz_compiler "$root"
"${launcher[@]}" "$cxx" "${flags[@]}" "$root/annotate/markup/cvr_records.cpp" \
  "$root/annotate/markup/fuzz/cvr_records_fuzz.cpp" -o "$work/cvr_records_fuzz"
# Seed: the header with one text record whose block 3 holds "Hi".
mkdir -p "$work/seeds"
{
  printf 'CoverPage Template\x1a\x00\x02\x10\x00\x00\x01\x00'
  printf '\x0e\x00\x01\x00\x0a\x00\x14\x00\x64\x00\x32\x00\x00\x00\x01\x00\x00\x00\x01\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00'
  printf 'Hi'
} > "$work/seeds/seed"
fuzz_run "$seconds" cvr_records_fuzz "$work/seeds" -max_len=4096
