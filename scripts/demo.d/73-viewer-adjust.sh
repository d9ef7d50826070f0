# The image viewer's edit pane on a colour page drawn by ImageMagick: the
# pane's buttons (PANE_BUTTONS.PNG), Rotate in the pane at 30 degrees with
# its preview (PANE_ROTATE.PNG) and the page after OK (ROTATED_30.PNG),
# Adjust Color at hue 60 and saturation 40 and Adjust Brightness/Contrast
# at brightness 30 and contrast -20, each before and after OK
# (PANE_COLOR.PNG, PANE_COLOR_OK.PNG, PANE_BRIGHTNESS.PNG,
# PANE_BRIGHTNESS_OK.PNG) (build/*/viewer/docscope/tools/viewer_adjust_demo).
# Resize on a 1700 x 2200 page at 200 dpi in inches after 50 was typed into
# the width percentage (PANE_RESIZE.PNG), its Advanced dialog
# (ADVANCED_RESIZE.PNG), the window after OK (RESIZED.PNG) and Adjust
# Sharpness at +40 (PANE_SHARPNESS.PNG) (viewer_resize_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out/ADJUST"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_adjust_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_adjust_demo"
convert -size 900x640 gradient:'#fff4d0-#6080c0' -fill '#c03020' -draw 'circle 450,320 450,160' \
  -fill '#208040' -draw 'rectangle 80,80 380,260' -font DejaVu-Sans -pointsize 56 -fill black \
  -annotate +90+560 'Lumaro adjust' -depth 8 -type TrueColor "$out/ADJUST/PHOTO.BMP"
"$tool" 'C:\DEMO\ADJUST\PHOTO.BMP' "$out"
for name in PANE_BUTTONS PANE_ROTATE ROTATED_30 PANE_COLOR PANE_COLOR_OK PANE_BRIGHTNESS PANE_BRIGHTNESS_OK; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
convert -size 1700x2200 gradient:'#ffffff-#a0b0d0' -fill '#203060' -draw 'rectangle 200,300 1500,700' \
  -fill '#c03020' -draw 'circle 850,1500 850,1100' -font DejaVu-Sans -pointsize 120 -fill black \
  -annotate +260+2000 'Lumaro resize' -depth 8 -type TrueColor -density 200 -units PixelsPerInch \
  -compress none "$out/ADJUST/LETTER.TIF"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_resize_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_resize_demo"
"$tool" 'C:\DEMO\ADJUST\LETTER.TIF' "$out"
for name in PANE_RESIZE ADVANCED_RESIZE RESIZED PANE_SHARPNESS; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
