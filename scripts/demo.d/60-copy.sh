# The road of a copy: two text pages made by ImageMagick and coded as grey
# JPEG by cjpeg are played by the simulated device; a copying client
# (build/test/devgate/tests/devgate_copy_demo) scans them through the
# device library into page files, cropped by the top margin and thresholded,
# then prints them back twice, collated; the device keeps each printed page,
# and the first is written as a PNG.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
"$lumdev" control scan clear >/dev/null
for n in 1 2; do
  convert -size 1275x600 xc:'rgb(245,245,245)' -fill 'rgb(40,40,40)' -pointsize 72 \
    -draw "text 120,260 'Copy page $n'" -draw "rectangle 120,360 1150,380" "$out/ORIGINAL$n.pgm"
  cjpeg -grayscale -quality 85 "$out/ORIGINAL$n.pgm" > "$out/ORIGINAL$n.JPG"
  "$lumdev" control scan page "$out/ORIGINAL$n.JPG" >/dev/null
done
"$root_dir/build/test/devgate/tests/devgate_copy_demo" 2 collate
copies="$LUMARO_ROOT/device/copies"
echo "printed, in order: $(grep -o 'copy page [0-9]*' "$LUMARO_ROOT/device/transcript.log" | awk '{print $3}' | tr '\n' ' ')"
convert "$copies/page001.pbm" "$out/COPY.PNG"
echo "printed copy page: $out/COPY.PNG (originals: ORIGINAL1.JPG, ORIGINAL2.JPG)"
"$lumdev" stop >/dev/null
