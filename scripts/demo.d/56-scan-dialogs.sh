# The scan dialogs as a suite program opens them through the scanning
# library: the suite's dialog on photo and on custom, the TWAIN dialog, the
# custom settings in colour and in black and white, the 600 dpi tip, "What
# is OCR?", the OCR options, the word-processor warning and the copy
# settings' two pages, as pictures;
# then a photo chosen in the dialog by clicks is scanned with what it gave,
# and the [SCAN] section the dialog left is written out.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO/SCANUI"
mkdir -p "$out"
convert -size 1296x1200 xc:'rgb(250,250,250)' -fill 'rgb(60,120,190)' -stroke 'rgb(30,30,30)' -strokewidth 3 \
  -draw "translate 648,600 rotate 3 rectangle -420,-300 420,300" \
  -fill 'rgb(240,200,50)' -stroke none -draw "translate 648,600 rotate 3 circle 180,-110 250,-110" "$out/GLASS.ppm"
cjpeg -quality 90 "$out/GLASS.ppm" > "$out/GLASS.JPG"
"$root_dir/build/release/scan/scanface/scanface_demo" "$out" "$out/GLASS.JPG"
convert "$out/DIALOG_SCAN.BMP" "$out/DIALOG_SCAN.PNG"
crudini --get --format=ini "$(cat "$out/DEVICE_INI.TXT")" SCAN > "$out/SCAN_SECTION.TXT"
cat "$out/SCAN_SECTION.TXT"
echo "scan dialogs: $out/*.PNG, DIALOG_SCAN.PNG and SCAN_SECTION.TXT"
"$lumdev" stop >/dev/null
