# The annotation library: a cover-page template with one field of each kind
# written to C:\DEMO\COVER.CVR, read back and listed, and a paragraph laid out
# by CpJustify left, centred and right, and the template's cover page for one
# fax, black and white PCX and colour JPEG (build/*/annotate/markup/markup_demo);
# then three templates in C:\DEMO\COVERS and the Cover Page Data dialog on
# one of them with a subject too long for its field, CSHEET.PNG, and the box
# OK shows about it, CSHEET_OVERFLOW.PNG (build/*/annotate/markup/csheet_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/annotate/markup/markup_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/annotate/markup/markup_demo"
"$tool"
echo "ImageMagick reads JUSTIFY.PNG: $(identify -format '%w x %h' "$out/JUSTIFY.PNG")"
# netpbm draws the PCX: ImageMagick takes a one-bit PCX's set bits as black
# whatever its header palette says.
pcxtoppm "$out/COVER.PCX" | pnmtopng > "$out/COVER.PNG"
convert "$out/COVERCOLOR.JPG" "$out/COVERCOLOR.PNG"
for page in COVER.PCX COVERCOLOR.JPG; do
  echo "ImageMagick reads $page: $(identify -format '%m %w x %h, %z bits, %[type]' "$out/$page")"
done
sheet="$root_dir/build/release/annotate/markup/csheet_demo"
[[ -x "$sheet" ]] || sheet="$root_dir/build/test/annotate/markup/csheet_demo"
"$sheet"
for picture in CSHEET.PNG CSHEET_OVERFLOW.PNG; do
  echo "ImageMagick reads $picture: $(identify -format '%w x %h' "$out/$picture")"
done
