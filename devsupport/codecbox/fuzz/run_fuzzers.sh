#!/usr/bin/env bash
# Builds the codecbox fuzz targets with clang's libFuzzer and runs each for a
# few seconds on a seed corpus made by netpbm and ImageMagick.
#   run_fuzzers.sh <work dir> <seconds each> <repository root> <codecbox sources...>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
shift 3
mkdir -p "$work/obj" "$work/seeds"

# The library's sources, compiled once for all targets; objects are named by
# their path in the library, as sub-folders hold files of the same name.
printf '%s\n' "$@" | xargs -P 3 -I{} sh -c \
  'src="$1"; shift; name=$(echo "${src%.cpp}" | sed "s|.*/codecbox/||; s|/|_|g");
   exec "$@" -c "$src" -o "'"$work"'/obj/$name.o"' _ {} \
  "${launcher[@]}" "$cxx" "${cflags[@]}" -fsanitize=fuzzer-no-link
here=$(cd "$(dirname "$0")" && pwd)
build() {  # name source extra-flags...
  local name=$1 src=$2
  shift 2
  "${launcher[@]}" "$cxx" "${flags[@]}" "$@" "$src" "$work"/obj/*.o -o "$work/$name"
}
build fuzz_pcx "$here/fuzz_file_decoder.cpp" -DFUZZ_CODING=10
build fuzz_bmp "$here/fuzz_file_decoder.cpp" -DFUZZ_CODING=13
build fuzz_records "$here/fuzz_records.cpp"
build fuzz_fax "$here/fuzz_fax_decoder.cpp"
build fuzz_jpeg "$here/fuzz_jpeg_decoder.cpp"

# Seeds: small valid files of each kind, and a few record streams.
seeds=$work/seeds
mkdir -p "$seeds/pcx" "$seeds/bmp" "$seeds/records" "$seeds/fax" "$seeds/jpeg"
printf 'P1\n16 3\n1 0 1 0 1 1 1 1 0 0 0 0 1 0 0 1\n0 0 0 0 1 1 1 1 0 0 0 0 1 0 0 1\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n' \
  >"$seeds/b.pbm"
printf 'P2\n4 2\n255\n0 64 128 255\n255 128 64 0\n' >"$seeds/g.pgm"
ppmtopcx "$seeds/b.pbm" >"$seeds/pcx/b.pcx" 2>/dev/null
convert "$seeds/b.pbm" -compress None BMP3:"$seeds/bmp/b1.bmp"
convert "$seeds/g.pgm" +dither -type Palette -compress None BMP3:"$seeds/bmp/g8.bmp"
convert "$seeds/g.pgm" -type TrueColor -compress None BMP3:"$seeds/bmp/c24.bmp"
# set-up bytes, then a format record (raw grey, width 8, 8 bpp, 2 rows, 100 dpi), data, end
printf '\x00\x00\x01\x00\x00\x00\x00\x00' >"$seeds/records/raw"
printf '\x00\x01\x00\x00\x08\x00\x08\x00\x02\x00\x00\x00\x00\x00\x64\x00\x00\x00\x64\x00' >>"$seeds/records/raw"
head -c 80 /dev/zero >>"$seeds/records/raw"
printf '\x01\x00\x08\x00ABCDEFGH' >>"$seeds/records/raw"

# fax: coding byte (MH, MR, MMR; output raw), width 16, then the data
pbmtog3 -nofixedwidth "$seeds/b.pbm" >"$seeds/fax.g3" 2>/dev/null
{ printf '\x00\x00\x10'; cat "$seeds/fax.g3"; } >"$seeds/fax/mh"
pnmtotiff -miniswhite "$seeds/b.pbm" >"$seeds/b.tif" 2>/dev/null
tiffcp -c g4 "$seeds/b.tif" "$seeds/g4.tif" 2>/dev/null
{ printf '\x02\x00\x10'; tail -c +9 "$seeds/g4.tif" | head -c 16; } >"$seeds/fax/mmr"
# jpeg: option byte, then a baseline file (grey, and colour with restarts)
cjpeg -baseline -grayscale "$seeds/g.pgm" >"$seeds/g.jpg" 2>/dev/null
convert "$seeds/g.pgm" -type TrueColor PPM:"$seeds/c.ppm"
cjpeg -baseline -restart 1 "$seeds/c.ppm" >"$seeds/c.jpg" 2>/dev/null
{ printf '\x00'; cat "$seeds/g.jpg"; } >"$seeds/jpeg/grey"
{ printf '\x05'; cat "$seeds/c.jpg"; } >"$seeds/jpeg/colour"

status=0
fuzz_run "$seconds" fuzz_pcx "$seeds/pcx" || status=1
fuzz_run "$seconds" fuzz_bmp "$seeds/bmp" || status=1
fuzz_run "$seconds" fuzz_records "$seeds/records" || status=1
fuzz_run "$seconds" fuzz_fax "$seeds/fax" || status=1
fuzz_run "$seconds" fuzz_jpeg "$seeds/jpeg" || status=1
exit $status
