# The image viewer's editing on a colour page drawn by ImageMagick: a
# 300 x 200 area dragged with the mouse (VIEWER_SELECT.PNG: the outline and
# its size in the status bar), the area turned 90 degrees
# (VIEWER_ROTATED.PNG), Median 5 and Emboss on the page (VIEWER_FILTERS.PNG),
# and a picture that a second process put on the clipboard pasted and
# dropped into the page (VIEWER_PASTE.PNG), and a second area filled with
# a colour picked in the colour dialog (VIEWER_COLOR_DIALOG.PNG,
# VIEWER_COLOR_FILL.PNG)
# (build/*/viewer/docscope/tools/viewer_edit_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out/EDIT"
pick() {
  local tool="$root_dir/build/release/$1"
  [[ -x "$tool" ]] || tool="$root_dir/build/test/$1"
  echo "$tool"
}
tool=$(pick viewer/docscope/tools/viewer_edit_demo)
clipboard=$(pick platform/imagekit/tools/kit_clipboard)
convert -size 1200x900 gradient:'#fff4d0-#6080c0' -fill '#c03020' -draw 'circle 600,450 600,250' \
  -fill '#208040' -draw 'rectangle 100,100 500,300' -font DejaVu-Sans -pointsize 60 -fill black \
  -annotate +120+700 'Lumaro viewer editing' -depth 8 -type TrueColor "$out/EDIT/PHOTO.BMP"
convert -size 240x160 xc:'#ffd000' -fill navy -pointsize 40 -annotate +20+95 'PASTED' -depth 8 -type TrueColor \
  "BMP3:$out/EDIT/PICTURE.BMP"
"$clipboard" put "$out/EDIT/PICTURE.BMP"
echo "the second process put a $(identify -format '%w x %h' "$out/EDIT/PICTURE.BMP") picture on the clipboard"
"$tool" 'C:\DEMO\EDIT\PHOTO.BMP' "$out"
for name in VIEWER_SELECT VIEWER_ROTATED VIEWER_FILTERS VIEWER_PASTE VIEWER_COLOR_DIALOG VIEWER_COLOR_FILL; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
