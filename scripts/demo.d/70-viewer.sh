# The image viewer's frames with a three-page Group 4 fax made by
# ImageMagick and joined by tiffcp: the splitter frame with the page fitted
# (VIEWER_FIT.PNG), the horizontal thumbnail frame after a click on page 2's
# picture (VIEWER_THUMBS.PNG), and page 2 at 25 % in Scale To Gray
# (VIEWER_GRAY.PNG) and Favor Black (VIEWER_BLACK.PNG)
# (build/*/viewer/docscope/tools/viewer_frames_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
faxes="$LUMARO_ROOT/c/DEMO/FAXES"
mkdir -p "$out" "$faxes"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_frames_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_frames_demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for page in 1 2 3; do
  convert -size 1728x2200 xc:white -font DejaVu-Sans -fill black -pointsize 72 \
    -annotate +120+220 "FAX PAGE $page" -pointsize 40 \
    -annotate +120+360 "Lumaro viewer frames: fitted, thumbnails, grey and black" \
    -draw "rectangle 120,440 $((400 * page + 200)),520" -draw "line 120,700 1600,$((700 + 300 * page))" \
    -pointsize 28 -annotate +120+1400 "Small print that Scale To Gray softens and Favor Black keeps" \
    -monochrome -density 204x196 -units PixelsPerInch -compress Group4 "$work/page$page.tif"
done
tiffcp "$work/page1.tif" "$work/page2.tif" "$work/page3.tif" "$faxes/FRAMEFAX.TIF"
echo "tiffinfo: $(tiffinfo "$faxes/FRAMEFAX.TIF" 2>/dev/null | grep -c 'TIFF Directory') pages"
"$tool" 'C:\DEMO\FAXES\FRAMEFAX.TIF' "$out"
for name in VIEWER_FIT VIEWER_THUMBS VIEWER_GRAY VIEWER_BLACK; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
