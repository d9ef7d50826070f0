# The scanning library as a suite program uses it: a photo, turned on the
# glass, made by ImageMagick and cjpeg, comes back processed (cropped and
# straightened) in memory; two text pages stay in one DCX file, which
# ImageMagick reads; the client writes every notice it heard; the boxes and
# status dialogs it met (disconnected, no document, calibrating, processing,
# a failed scan with its details) are written as pictures.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
convert -size 1296x1200 xc:'rgb(250,250,250)' -fill 'rgb(70,110,170)' -stroke 'rgb(30,30,30)' -strokewidth 3 \
  -draw "translate 648,600 rotate 3 rectangle -420,-300 420,300" \
  -fill 'rgb(230,170,60)' -stroke none -draw "translate 648,600 rotate 3 circle 0,0 160,0" "$out/SCANPORT_GLASS.ppm"
cjpeg -quality 90 "$out/SCANPORT_GLASS.ppm" > "$out/SCANPORT_GLASS.JPG"
for n in 1 2; do
  convert -size 2400x1200 xc:white -fill black -pointsize 72 -draw "text 200,300 'Page $n of the letter'" \
    -draw "rectangle 200,500 2200,520" -monochrome "pbm:$out/SCANPORT_PAGE$n.PBM"
done
"$root_dir/build/release/scan/scanport/scanport_demo" "$out" "$out/SCANPORT_GLASS.JPG" \
  "$out/SCANPORT_PAGE1.PBM" "$out/SCANPORT_PAGE2.PBM"
convert "$out/SCANPORT_PHOTO.BMP" "$out/SCANPORT_PHOTO.PNG"
echo "ImageMagick reads the DCX: $(identify -format '%w x %h; ' "dcx:$out/SCANPORT_TEXT.DCX" 2>/dev/null)"
convert "dcx:$out/SCANPORT_TEXT.DCX" -append "$out/SCANPORT_TEXT.PNG"
cat "$out/SCANPORT_NOTICES.TXT"
echo "scanning library: $out/SCANPORT_PHOTO.PNG, SCANPORT_TEXT.PNG, SCANPORT_NOTICES.TXT and SCAN_*.PNG"
"$lumdev" stop >/dev/null
