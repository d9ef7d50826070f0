#!/usr/bin/env bash
# Builds the kernel layer's store-parser fuzz target with clang's libFuzzer
# and runs it for a few seconds on seeds of each store.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
k=$root/platform/kernel
mkdir -p "$work/root" "$work/seeds"
export LUMARO_ROOT=$work/root  # the code page settings are read below the root
"${launcher[@]}" "$cxx" "${flags[@]}" -DPLATFORM_EXPORTS \
  "$k/fuzz/fuzz_stores.cpp" "$k/registry_tree.cpp" "$k/quoted_text.cpp" "$k/resource_file.cpp" "$k/rle_bitmap.cpp" \
  "$k/dialog_template.cpp" "$k/menu_resources.cpp" \
  "$k/ini_document.cpp" "$k/codepage.cpp" "$k/root_files.cpp" "$k/error.cpp" "$root/platform/base/system_root.cpp" \
  -o "$work/fuzz_stores"
c=$work/seeds
printf '\x00LUMARO REGISTRY 1\nchange 3\nkey "Software\\\\A"\nvalue "v" 1 "x\\x00"\n' >"$c/registry"
printf '\x02[S]\r\nk=v\r\n; c\r\n[T]\nx = "q;r"\n' >"$c/ini"
printf '\x03STRINGTABLE\n 1 "a\\tb"\nEND\nVERSIONINFO\n FILEVERSION 1,2,3,4\n VALUE "A" "B"\nEND\n' >"$c/script"
printf '\x01LRES\x01\x00\x00\x00\x01\x00\x00\x00\x00\x06\x00\x00\x00\x00\x01\x00\x00\x00\x09\x04\x22\x00\x00\x00' >"$c/res"
head -c 34 /dev/zero >>"$c/res"
fuzz_run "$seconds" fuzz_stores "$c"
