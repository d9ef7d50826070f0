#!/usr/bin/env bash
# Builds the phone book readers' fuzz target with clang's libFuzzer and runs
# it for a few seconds on a database seed and a text phone book seed.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
a=$root/fax/addressbook
k=$root/platform/kernel
mkdir -p "$work/root" "$work/seeds"
export LUMARO_ROOT=$work/root  # the code page is read below the root
"${launcher[@]}" "$cxx" "${flags[@]}" -DPLATFORM_EXPORTS \
  "$a/fuzz/fuzz_phonebook.cpp" "$a/phonebook_record.cpp" "$a/legacy_text.cpp" "$a/send_fax_state_file.cpp" \
  "$k/codepage.cpp" "$k/ini_document.cpp" "$k/root_files.cpp" "$k/error.cpp" "$root/platform/base/system_root.cpp" \
  -o "$work/fuzz_phonebook"
c=$work/seeds
{
  printf '\x00\x58\x00\x00\x00QX Lumaro Series A Phone Book'
  head -c 19 /dev/zero
  printf '\x01\x00\x00\x00\x01\x00\x00\x00'
  head -c 24 /dev/zero
  printf '\x88\x01\x00\x00\xf5\x01\x00\x00\x02\x00\x00\x00Dr'
  head -c 378 /dev/zero | tr '\0' 'U'
} >"$c/database"
printf '\x011\r\nSales\r\n5\r\n1\nDr\nAnn\nLee\nAcme\n555\n\n7\nnotes\n1:Sales:\n' >"$c/text"
# A state file: block 1 with one slot (its ID and count), then a subject.
{
  printf '\x02\x3c\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00'
  head -c 8 /dev/zero
  printf '\x01\x00'
  head -c 298 /dev/zero
  printf '\x04\x00\x00\x00\x03\x00\x00\x00Hi\x00'
} >"$c/state"
fuzz_run "$seconds" fuzz_phonebook "$c"
