# The image viewer with a three-page Group 4 fax made by ImageMagick and
# joined by tiffcp: docscope's main window on page 1 (VIEWER.PNG) and on
# page 3 after two Next Page commands (VIEWER3.PNG), and the file printed as
# faxjournal prints it ("-p -k"), hidden, on the simulated printer through
# the graphics driver: the PCL of the last page decoded (VIEWPRINT.PNG)
# (build/*/viewer/docscope/tools/viewer_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
faxes="$LUMARO_ROOT/c/DEMO/FAXES"
mkdir -p "$out" "$faxes"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for page in 1 2 3; do
  convert -size 1728x1100 xc:white -font DejaVu-Sans -fill black -pointsize 64 \
    -annotate +120+200 "FAX TO: Lumaro Viewer" -pointsize 48 \
    -annotate +120+340 "Page $page of 3" -draw "rectangle 120,420 $((300 * page + 300)),460" \
    -annotate +120+600 "A Group 4 page made by ImageMagick" \
    -monochrome -density 204x196 -units PixelsPerInch -compress Group4 "$work/page$page.tif"
done
tiffcp "$work/page1.tif" "$work/page2.tif" "$work/page3.tif" "$faxes/VIEWFAX.TIF"
echo "tiffinfo: $(tiffinfo "$faxes/VIEWFAX.TIF" 2>/dev/null | grep -c 'TIFF Directory') pages, $(tiffinfo "$faxes/VIEWFAX.TIF" 2>/dev/null | grep -m1 'Compression Scheme')"
"$tool" 'C:\DEMO\FAXES\VIEWFAX.TIF' "$out"
for name in VIEWER VIEWER3 VIEWPRINT; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
