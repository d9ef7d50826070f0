# The imaging kit: ImageMagick makes a three-page fax document (PBM pages, put
# into an uncompressed TIFF) and a photo (a BMP); the kit writes them as a
# Group 4 TIFF, a DCX, a 1-bit PCX, an 8-bit GIF and a JPEG in C:\DEMO\KIT,
# judged here by tiffinfo and identify, and paints KITPAINT.PNG: page 1 at
# 25 % normal, favour black and scale to grey, and the photo at 50 %.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO/KIT"
mkdir -p "$out"
tool="$root_dir/build/release/platform/imagekit/tools/kit_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/platform/imagekit/tools/kit_demo"
pages=()
for n in 1 2 3; do
  args=()
  for line in $(seq 1 28); do
    args+=(-annotate "+120+$((180 + line * 62))" "Page $n, line $line: the quick brown fox jumps over the lazy dog.")
  done
  convert -size 1728x2200 xc:white -fill black -font DejaVu-Sans -pointsize 40 \
    -annotate +120+140 "FAX DOCUMENT - PAGE $n OF 3" "${args[@]}" \
    -fill none -stroke black -strokewidth 3 -draw "rectangle 100,60 1628,2100" -monochrome "$out/page$n.pbm"
  pages+=("$out/page$n.pbm")
done
convert "${pages[@]}" -compress none -density 204x196 -units PixelsPerInch "$out/FAXDOC.TIF"
convert -size 800x600 gradient:'#ff6030-#2050ff' -fill '#30a040' -draw 'circle 400,300 400,120' \
  -fill white -draw 'rectangle 80,80 240,200' -depth 8 -type TrueColor BMP3:"$out/PHOTO.BMP"
"$tool" 'C:\DEMO\KIT'
echo "tiffinfo FAX.TIF: $(tiffinfo "$out/FAX.TIF" 2>/dev/null | grep -c 'TIFF Directory') directories, \
$(tiffinfo "$out/FAX.TIF" 2>/dev/null | grep -m1 'Compression Scheme' | sed 's/^ *//'), \
$(tiffinfo "$out/FAX.TIF" 2>/dev/null | grep -m1 'Photometric' | sed 's/^ *//'), \
$(tiffinfo "$out/FAX.TIF" 2>/dev/null | grep -m1 'Resolution' | sed 's/^ *//')"
for name in FAX.DCX FAX1.PCX PHOTO.GIF PHOTO.JPG; do
  echo "identify $name: $(identify -format '%m %wx%h %z-bit %[type] pages %n; ' "$out/$name" | head -c 200)"
done
echo "identify PHOTO.JPG quality: $(identify -format '%Q' "$out/PHOTO.JPG")"
echo "look at: $out/KITPAINT.PNG ($(identify -format '%w x %h' "$out/KITPAINT.PNG"))"
