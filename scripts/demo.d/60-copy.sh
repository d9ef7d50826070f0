# The road of a copy: two text pages made by ImageMagick and coded as grey
# JPEG by cjpeg are played by the simulated device; a copying client
# (build/test/devgate/tests/devgate_copy_demo) scans them through the
# device library into page files, cropped by the top margin and thresholded,
# then prints them back twice, collated; the device keeps each printed page,
# and the first is written as a PNG. Then a colour page is copied once.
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
transcript="$LUMARO_ROOT/device/transcript.log"
# The transcript keeps earlier runs of the demo: only this run's lines count.
seen=$(wc -l < "$transcript" 2>/dev/null || echo 0)
"$root_dir/build/test/devgate/tests/devgate_copy_demo" 2 collate
copies="$LUMARO_ROOT/device/copies"
echo "printed, in order: $(tail -n +"$((seen + 1))" "$transcript" | grep -o 'copy page [0-9]*' | awk '{print $3}' | tr '\n' ' ')"
first=$(tail -n +"$((seen + 1))" "$transcript" | grep -o 'copy page [0-9]* .* file [^ ]*' | head -n 1 | awk '{print $NF}')
convert "$copies/$(basename "$first")" "$out/COPY.PNG"
echo "printed copy page: $out/COPY.PNG (originals: ORIGINAL1.JPG, ORIGINAL2.JPG)"
# A colour copy: a colour page coded by cjpeg goes the same way, and its
# print through the colour copy pipe, which the device reads back into a
# picture.
"$lumdev" control scan clear >/dev/null
convert -size 1275x600 xc:'rgb(250,250,245)' -fill 'rgb(200,30,30)' -draw "circle 300,300 300,120" \
  -fill 'rgb(30,90,200)' -draw "rectangle 560,140 1150,460" -fill 'rgb(20,20,20)' -pointsize 60 \
  -draw "text 600,540 'Colour copy'" "$out/ORIGINALC.ppm"
cjpeg -quality 90 "$out/ORIGINALC.ppm" > "$out/ORIGINALC.JPG"
"$lumdev" control scan page "$out/ORIGINALC.JPG" >/dev/null
"$root_dir/build/test/devgate/tests/devgate_copy_demo" 1 none colour
convert "$(ls "$LUMARO_ROOT/device/color/"page_*.ppm | tail -n 1)" "$out/COPYCOLOR.PNG"
echo "printed colour copy: $out/COPYCOLOR.PNG (original: ORIGINALC.JPG)"
"$lumdev" stop >/dev/null
