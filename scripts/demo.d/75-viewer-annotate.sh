# The image viewer's drawing objects on a 200-dpi letter page drawn by
# ImageMagick: a line, a rectangle, a highlight, a picture (a BMP made by
# ImageMagick), a text box, a sticky note, a cover field and a polygon drawn
# with the view's tools at 50 %, the rectangle selected
# (ANNOTATED_VIEW.PNG); the page saved with them merged into its pixels
# (ANNOTATED_PAGE.PNG); a cover-page template with the thirteen fields
# (COVER_FIELDS.PNG) (build/*/viewer/docscope/tools/viewer_annotate_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out/ANNOTATE"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_annotate_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_annotate_demo"
convert -size 1700x2200 xc:white -font DejaVu-Sans -pointsize 48 -fill black \
  -annotate +120+1500 'Lumaro: a letter page to annotate' -pointsize 28 \
  -annotate +120+1600 'The objects above were drawn with the viewer'"'"'s tools.' \
  -density 200 -units PixelsPerInch -depth 8 -type TrueColor -compress None "$out/ANNOTATE/PAGE.TIF"
convert -size 120x80 gradient:'#40a0ff-#ff6040' -fill white -pointsize 24 -annotate +10+50 'BMP' \
  -depth 8 -type TrueColor "BMP3:$out/ANNOTATE/PICTURE.BMP"
"$tool" 'C:\DEMO\ANNOTATE\PAGE.TIF' 'C:\DEMO\ANNOTATE\PICTURE.BMP' "$out"
for name in ANNOTATED_VIEW ANNOTATED_PAGE COVER_FIELDS; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
