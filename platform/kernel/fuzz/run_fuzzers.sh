#!/usr/bin/env bash
# Builds the kernel layer's store-parser fuzz target with clang's libFuzzer
# and runs it for a few seconds on seeds of each store.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
work=$1 seconds=$2 root=$3
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z "$cxx" ]]; then
  echo "clang++ not found" >&2
  exit 1
fi
k=$root/platform/kernel
mkdir -p "$work/root" "$work/corpus"
export LUMARO_ROOT=$work/root  # the code page settings are read below the root
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root" -DPLATFORM_EXPORTS \
  "$k/fuzz/fuzz_stores.cpp" "$k/registry_tree.cpp" "$k/quoted_text.cpp" "$k/resource_file.cpp" "$k/rle_bitmap.cpp" \
  "$k/dialog_template.cpp" \
  "$k/ini_document.cpp" "$k/codepage.cpp" "$k/root_files.cpp" "$k/error.cpp" "$root/platform/base/system_root.cpp" \
  -o "$work/fuzz_stores"
c=$work/corpus
printf '\x00LUMARO REGISTRY 1\nkey "Software\\\\A"\nvalue "v" 1 "x\\x00"\n' >"$c/registry" 
printf '\x02[S]\r\nk=v\r\n; c\r\n[T]\nx = "q;r"\n' >"$c/ini"
printf '\x03STRINGTABLE\n 1 "a\\tb"\nEND\nVERSIONINFO\n FILEVERSION 1,2,3,4\n VALUE "A" "B"\nEND\n' >"$c/script"
printf '\x01LRES\x01\x00\x00\x00\x01\x00\x00\x00\x00\x06\x00\x00\x00\x00\x01\x00\x00\x00\x09\x04\x22\x00\x00\x00' >"$c/res"
head -c 34 /dev/zero >>"$c/res"
echo "== fuzz_stores for ${seconds}s"
if ! "$work/fuzz_stores" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  "$c" 2>"$work/fuzz_stores.log"; then
  tail -n 40 "$work/fuzz_stores.log"
  exit 1
fi
grep -E "stat::number_of_executed_units|Done" "$work/fuzz_stores.log" || true
