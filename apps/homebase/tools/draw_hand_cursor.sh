#!/usr/bin/env bash
# Draws the auto-prompt's hand cursor (resource 10751) with ImageMagick: a
# white hand with a black outline pointing up, on a clear 32 x 32 ground.
# ImageMagick writes an icon file; the cursor file differs in its type (2)
# and in its entry's hot spot, kept where an icon keeps planes and bits per
# pixel: the tip of the pointing finger, (11, 1).
# Usage: draw_hand_cursor.sh <cursor file>
set -euo pipefail
out=$1
mkdir -p "$(dirname "$out")"
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw "roundrectangle 9,1 13,17 2,2" \
  -draw "roundrectangle 13,9 17,17 2,2" \
  -draw "roundrectangle 17,10 21,17 2,2" \
  -draw "roundrectangle 21,12 25,18 2,2" \
  -draw "polygon 9,15 4,11 2,13 7,21 8,26 24,26 25,16 9,16" \
  -draw "rectangle 10,26 22,30" \
  -stroke none -draw "rectangle 10,16 24,25" \
  "ICO:$out.ico"
python3 -c "
import struct, sys
d = bytearray(open(sys.argv[1], 'rb').read())
d[2:4] = struct.pack('<H', 2)
d[10:14] = struct.pack('<HH', 11, 1)
open(sys.argv[2], 'wb').write(d)
" "$out.ico" "$out"
rm -f "$out.ico"
