# The image viewer's property, value and underlay dialogs, each opened as
# its caller configures it and written by a scripted person who then
# cancels it: the drawing objects' dialogs (TEXTPROPS.PNG with "Times New
# Roman" bold at 24 points, RECTPROPS.PNG, BITMAPLOC.PNG, BITMAPPROPS.PNG,
# TEXTENTRY.PNG, COVERTEXT.PNG, HIGHLIGHT.PNG, LINEWIDTH.PNG), the image
# effects' value dialogs (POSTERIZE.PNG, NOISE.PNG with its channel box,
# INTENSITY.PNG, GAMMA.PNG, SHEAR.PNG, SEPARATIONS.PNG, COLORS.PNG,
# ZOOM.PNG) and Underlay with three documents open (UNDERLAY.PNG), all in
# dialogs/ (build/*/viewer/docscope/tools/dialogs_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO/dialogs"
docs="$LUMARO_ROOT/c/DEMO/UNDERLAY"
mkdir -p "$out" "$docs"
tool="$root_dir/build/release/viewer/docscope/tools/dialogs_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/dialogs_demo"
for name in page logo tiles; do
  convert -size 400x300 xc:white -fill black -pointsize 40 -annotate +40+160 "$name.tif" \
    -compress Group4 -monochrome "$docs/$name.tif"
done
"$tool" "$out" 'C:\DEMO\UNDERLAY\tiles.tif' 'C:\DEMO\UNDERLAY\page.tif' 'C:\DEMO\UNDERLAY\logo.tif'
for name in TEXTPROPS UNDERLAY; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
