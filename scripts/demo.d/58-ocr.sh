# OCR hand-off: a two-page text document, made by ImageMagick, scanned for
# OCR through the scanning library and handed to the stand-in OCR program
# over DDE (started minimised on the way), which writes the document the
# device manager's part then opens; the rows of a scanned colour page fed
# into the colour scan bitmap library; and an automation OCR session driven
# through the OCR client against the stand-in automation server.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
for n in 1 2; do
  convert -size 2400x1200 xc:white -fill black -pointsize 72 -draw "text 200,300 'OCR page $n'" \
    -draw "rectangle 200,500 2200,520" -monochrome "pbm:$out/OCR_PAGE$n.PBM"
done
"$root_dir/build/release/scan/scanport/ocr_demo" "$out" "$out/OCR_PAGE1.PBM" "$out/OCR_PAGE2.PBM"
echo "the OCR program got:"; sed 's/^/  /' "$out/OCR_DDE.TXT"
echo "its document:"; sed 's/^/  /' "$out/OCR1.RTF"
echo "opened:"; sed 's/^/  /' "$out/OCR_LAUNCH.TXT"
"$lumdev" stop >/dev/null || true

# A scanned colour page (the scan step's, else one of ImageMagick's) fed row by row.
page="$out/SCAN.PNG"
[[ -e "$page" ]] || { page="$out/SCANBITS_PAGE.PNG"; convert -size 640x480 gradient:'#3060c0-#c09040' "$page"; }
convert "$page" -depth 8 "ppm:$out/SCANBITS_PAGE.PPM"
"$root_dir/build/release/scan/scanbits/scanbits_demo" "$out/SCANBITS_PAGE.PPM" "$out/SCANBITS.BMP"
convert "$out/SCANBITS.BMP" "$out/SCANBITS.PNG"
echo "ImageMagick reads the bitmap: $(identify -format '%w x %h, %z bits a channel' "$out/SCANBITS.BMP")"

"$root_dir/build/release/scan/ocrbridge/ocrbridge_demo" "C:\\DEMO\\OCR_PAGE1.TIF" "C:\\DEMO\\OCR_AUTOMATION.RTF" \
  "$out/OCR_AUTOMATION.TXT"
echo "OCR: $out/OCR_DDE.TXT, OCR1.RTF, OCR_LAUNCH.TXT, OCR_BOX.PNG, SCANBITS.BMP, SCANBITS.PNG and OCR_AUTOMATION.TXT"
