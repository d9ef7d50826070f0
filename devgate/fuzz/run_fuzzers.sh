#!/usr/bin/env bash
# Builds the device ID parser's fuzz target with clang's libFuzzer and runs
# it for a few seconds on seeds of the device's form.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
d=$root/devgate
"${launcher[@]}" "$cxx" "${flags[@]}" -Wno-return-type-c-linkage "$d/fuzz/fuzz_device_id.cpp" "$d/mlc/mlc_device_id_parse.cpp" \
  -o "$work/fuzz_device_id"
c=$work/seeds
mkdir -p "$c"
printf 'MFG:ACME;MDL:Model 9;CMD:MLC;STATUS:12;' >"$c/id"
printf 'MFG:Corvatek;MDL:Lumaro 5300;CMD:MLC,PCL,PML;CLASS:PRINTER;DESCRIPTION:x;REV:A.01.00;STATUS:0;' >"$c/full"
printf 'STATUS:%0300d;MODEL:;   :;' 7 >"$c/long"
fuzz_run "$seconds" fuzz_device_id "$c"
