#!/usr/bin/env bash
# Builds the replay fuzz target with clang's libFuzzer and runs it for a few
# seconds, seeded with a small band list.
#   run_fuzzers.sh <work dir> <seconds> <repository root>
set -euo pipefail
seconds=$2 root=$3
# shellcheck source=../../../../scripts/fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$1"
fuzz_compiler "$root"
here=$(cd "$(dirname "$0")" && pwd)
src=$here/..
# The library without its module entry and profiling, which need basekit and
# the platform library; the platform, basekit and upscaleutil calls it reaches have
# stand-ins; text drawn by the system's fonts, which the replay never reaches,
# is left out behind stand-ins of its own, and device-font text (which draws
# glyphs with those fonts) is left out, its fonts measured by a stand-in.
sources=("$here/platform_stubs.cpp" "$here/basekit_stubs.cpp" "$here/upscaleutil_stubs.cpp" "$here/text_stubs.cpp")
for f in "$src"/*.cpp; do
  case "$(basename "$f")" in
    module.cpp | page_profiling.cpp | library_startup.cpp | user_mode_text.cpp | rb_ext_text_out.cpp | glyph_source.cpp | text_characters.cpp) ;;
    *) sources+=("$f") ;;
  esac
done
mkdir -p "$work/seeds/replay" "$work/obj"
# Compiled one file at a time, three at once, so that the compiler cache
# serves the sources a run did not change.
printf '%s\n' "${sources[@]}" | xargs -P 3 -I{} sh -c \
  'src="$1"; shift; exec "$@" -c "$src" -o "'"$work"'/obj/$(basename "${src%.cpp}").o"' _ {} \
  "${launcher[@]}" "$cxx" "${cflags[@]}" -fsanitize=fuzzer-no-link
"${launcher[@]}" "$cxx" "${flags[@]}" "$here/replay_fuzz.cpp" "$work"/obj/*.o -o "$work/replay_fuzz"
# A band list that sets a raster operation, fills a rectangle and ends.
printf '\x01\x00\x00\x00\x04\x00\x00\x00\x1c\x00\x00\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x06\x00\x15\x00\x40\x04\x14\x14' \
  >"$work/seeds/replay/fill"

# A band list of lines: a pen style, a custom dash, a style offset, a line to
# a point, a relative line and a prepared line state.
printf '\x01\x00\x00\x00\x04\x00\x00\x00\x48\x00\x00\x00\x00\x00\x0f\x00\x02\x00\x0e\x00\x0e\x00\x03\x00\x00\x00\x02\x00\x00\x00\x07\x00\x02\x00\x05\x00\x0c\x00\x3c\x00\x02\x00\xfa\xff\xfa\xff\x00\x00\x02\x00\x02\x00\x03\x00\x0a\x00\x03\x00\x15\xf0\x16\x01\x1c\x1a\x20\x22\xfb\xec\x24\x96\x1d\x14' \
  >"$work/seeds/replay/lines"

fuzz_run "$seconds" replay_fuzz "$work/seeds/replay"
