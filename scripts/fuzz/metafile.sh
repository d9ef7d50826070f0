#!/usr/bin/env bash
# Builds the metafile reader's fuzz target with libFuzzer and runs it for the
# given number of seconds (default 10), from a seed of one small page: a
# header, SetBkMode, a two-character ExtTextOutW and EOF.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
# shellcheck source=../fuzz_common.sh
source "$root/scripts/fuzz_common.sh"
fuzz_workdir "$root/build/fuzz/metafile"
fuzz_compiler "$root"
"${launcher[@]}" "$cxx" "${flags[@]}" "$root/platform/gdi/metafile_reader.cpp" "$root/platform/gdi/fuzz/metafile_fuzz.cpp" \
  -o "$work/metafile_fuzz"
mkdir -p "$work/seeds"
python3 - "$work/seeds/seed" <<'PY'
import struct, sys
text = struct.pack('<2I4iI2f2i3I4iI', 84, 88, 0, 0, 20, 16, 1, 1.0, 1.0, 2, 2, 2, 76, 0, 0, 0, -1, -1, 80)
text += 'Hi'.encode('utf-16-le') + struct.pack('<2i', 8, 8)
body = struct.pack('<3I', 18, 12, 1) + text
eof = struct.pack('<5I', 14, 20, 0, 16, 20)
total = 108 + len(body) + len(eof)
header = struct.pack('<2I4i4i2I2I2H3I2i2i3I2i', 1, 108, 0, 0, 20, 16, 0, 0, 500, 400, 0x464D4520, 0x10000, total, 4,
                     1, 0, 0, 0, 0, 1024, 768, 270, 203, 0, 0, 0, 270933, 203200)
open(sys.argv[1], 'wb').write(header + body + eof)
PY
fuzz_run "$seconds" metafile_fuzz "$work/seeds" -max_len=4096
