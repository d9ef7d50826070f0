# The road of a scan: a colour page, turned a little on the glass, made into
# a JPEG file by cjpeg, played by the simulated device; a scanning client
# (build/test/devgate/tests/devgate_scan_demo) scans it through the device
# library, which decodes, corrects and trims it, and writes the page as a
# bitmap file, shown by ImageMagick and written as a PNG beside it.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
convert -size 2592x2400 xc:'rgb(250,250,250)' -fill 'rgb(205,175,120)' -stroke 'rgb(30,30,30)' -strokewidth 4 \
  -draw "translate 1296,1200 rotate 2 rectangle -800,-1000 800,1000" \
  -fill 'rgb(60,60,90)' -stroke none -draw "translate 1296,1200 rotate 2 rectangle -600,-800 600,-700" \
  "$out/GLASS.ppm"
cjpeg -quality 88 "$out/GLASS.ppm" > "$out/GLASS.JPG"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan page "$out/GLASS.JPG" >/dev/null
"$root_dir/build/test/devgate/tests/devgate_scan_demo" "$out/SCAN.BMP"
echo "ImageMagick reads: $(identify -format '%w x %h, %z bits a channel, %[type]' "$out/SCAN.BMP" 2>/dev/null)"
convert "$out/SCAN.BMP" "$out/SCAN.PNG"
echo "scanned page: $out/SCAN.BMP and SCAN.PNG (glass: GLASS.JPG)"
"$lumdev" stop >/dev/null
