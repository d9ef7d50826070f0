#!/usr/bin/env bash
# Builds the device's PCL reader's fuzz target with clang's libFuzzer and
# runs it for a few seconds on seeds of a print job's form.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
d=$root/platform/device
"${launcher[@]}" "$cxx" "${flags[@]}" "$d/fuzz/fuzz_pcl_print.cpp" "$d/sim/pcl_print.cpp" "$d/sim/pcl_rows.cpp" \
  -o "$work/fuzz_pcl_print"
c=$work/seeds
mkdir -p "$c"
# A job of black and three colours, rows under methods 0, 2, 3 and 9, a
# Y offset and a form feed; a simple black raster; a job of PJL lines.
{
  printf '\033%%-12345X@PJL ENTER LANGUAGE=PCL\r\n\033E'
  printf '\033*g26W\002\004\002\130\002\130\000\002\001\054\001\054\000\002\001\054\001\054\000\002\001\054\001\054\000\002'
  printf '\033*r16S\033*r1A\033*b0M\033*b4V\360\000\000\017\033*b4V\001\002\003\004\033*b2V\200\000\033*b0V\033*b2W\001\001'
  printf '\033*b2M\033*b3V\001\377\000\033*b3M\033*b2V\002\007\033*b9M\033*b0S\033*b4W\010\021\200\042'
  printf '\033*b3Y\033*b1y2v\377\377\033*rC\f\033E\033%%-12345X'
} >"$c/colour"
printf '\033*t300R\033*r1U\033*r64S\033*r1A\033*b1M\033*b4W\003\377\000\001\033*rB\033&l0H' >"$c/black"
printf '\033%%-12345X@PJL JOB NAME="x"\n@PJL EOJ\n\033%%-12345X' >"$c/pjl"
fuzz_run "$seconds" fuzz_pcl_print "$c" -max_len=4096
