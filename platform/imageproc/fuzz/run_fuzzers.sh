#!/usr/bin/env bash
# Builds the image processor's pipeline fuzz target with clang's libFuzzer
# and runs it for a few seconds.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
d=$root/platform/imageproc
"${launcher[@]}" "$cxx" "${flags[@]}" "$d/fuzz/fuzz_pipeline.cpp" "$d/pipeline.cpp" "$d/stage_table.cpp" \
  "$d/row_stage.cpp" "$d/outside_stage.cpp" "$d/pixel_stages.cpp" "$d/pcx_encode.cpp" "$d/jpeg_encode.cpp" "$d/fax_encode.cpp" "$d/image_decoder.cpp" "$d/pcx_decode.cpp" \
  "$d/jpeg_decode.cpp" "$d/jpeg_compact.cpp" "$d/scale_area.cpp" "$d/scale.cpp" "$d/thumb.cpp" "$d/fax_tiff_memory.cpp" "$d/fax_decode.cpp" \
  "$d/fax_header.cpp" "$d/crop.cpp" "$d/table.cpp" "$d/bi_to_gray.cpp" "$d/t42_lab.cpp" $(pkg-config --cflags --libs freetype2 fontconfig) -ljpeg -ltiff \
  -o "$work/fuzz_pipeline"
c=$work/seeds
mkdir -p "$c"
# A decoder step (code 0 PCX, 1 JPEG: 8 parameter bytes after it), then the
# traits, chunk, room and output bytes, then a small file of netpbm or cjpeg.
prefix='\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x00\x20\x07\x00'
printf 'P5 9 5 255\n%045d' 0 >"$work/grey.pgm"
{ printf "$prefix"; ppmtopcx -8bit "$work/grey.pgm" 2>/dev/null; } >"$c/pcx"
prefix='\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x00\x20\x07\x00'
{ printf "$prefix"; cjpeg "$work/grey.pgm"; } >"$c/jpeg"
# A fax page's steps (grey, threshold, PCX) on rows of 24 bits, and a colour JPEG one.
printf '\x02\x04\x01\x01\x01\x01\x01\x01\x01\x01\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x40\x00\x03\x10\x40\x00\xff\xff\xff\x00\x00\x00\xff\xff\xff' >"$c/fax"
printf '\x01\x03\x03\x00\x00\x00\x00\x00\x00\x00\x01\x4b\x00\x00\x00\x00\x00\x00\x00\x10\x00\x03\x08\x40\x00\x80\x80\x80\x10\x20\x30' >"$c/colour"
fuzz_run "$seconds" fuzz_pipeline "$c"
