# The image viewer's printing: a one-bit fax page drawn by ImageMagick, with
# a yellow sticky note and a text put on it, printed by the direct print
# (no dialog) on the simulated printer through the graphics driver; the
# port file's PCL decoded as the sheet shows it (print-road/viewer-print.png:
# the note yellow, the text black) and shown in the print preview
# (VIEWER_PREVIEW.PNG). Then a legal page on the letter printer
# asks whether to fit it (VIEWER_FITPROMPT.PNG), answered Fit To Page
# (build/*/viewer/docscope/tools/viewer_print_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out/PRINT" "$LUMARO_ROOT/print-road"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_print_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_print_demo"
convert -size 1728x2200 xc:white -font DejaVu-Sans -pointsize 64 -fill black \
  -annotate +150+400 'FAX - Lumaro 5300' -pointsize 36 \
  -annotate +150+600 'A fax page printed from the image viewer.' \
  -draw 'rectangle 150,700 1578,712' -monochrome -density 204x196 -units PixelsPerInch \
  -compress Group4 "$out/PRINT/FAXPAGE.TIF"
convert -size 2550x4200 xc:white -font DejaVu-Sans -pointsize 96 -fill black \
  -annotate +200+600 'A legal page' -draw 'rectangle 100,100 2449,4099' -fill white \
  -draw 'rectangle 120,120 2429,4079' -monochrome -density 300 -units PixelsPerInch \
  -compress Group4 "$out/PRINT/LEGAL.TIF"
"$tool" 'C:\DEMO\PRINT\FAXPAGE.TIF' 'C:\DEMO\PRINT\LEGAL.TIF' "$out" "$LUMARO_ROOT/print-road/viewer-print.png"
echo "ImageMagick reads viewer-print.png: $(identify -format '%w x %h' "$LUMARO_ROOT/print-road/viewer-print.png")"
echo "ImageMagick reads VIEWER_PREVIEW.PNG: $(identify -format '%w x %h' "$out/VIEWER_PREVIEW.PNG")"
echo "ImageMagick reads VIEWER_FITPROMPT.PNG: $(identify -format '%w x %h' "$out/VIEWER_FITPROMPT.PNG")"
