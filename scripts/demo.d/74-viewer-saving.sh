# The image viewer saving: the viewer step's three-page Group 4 fax saved as
# TIFF, DCX and PCX (its current page) and a one-page photo made by
# ImageMagick as BMP, JPEG and GIF in C:\DEMO\SAVED, each read back by
# identify and tiffinfo; the annotation library's demo template over a
# letterhead page drawn by ImageMagick opened, a text field added and saved as a cover page in C:\DEMO\COVERS (its page
# made 1728 pixels wide at 200 dpi, its 102 x 132 preview beside it,
# COVERPREVIEW.PNG), and the cover page the annotation library builds from
# the saved template (COVERSAVED.PNG)
# (build/*/viewer/docscope/tools/viewer_save_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
saved="$out/SAVED"
mkdir -p "$saved" "$out/COVERS"
tool="$root_dir/build/release/viewer/docscope/tools/viewer_save_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/viewer_save_demo"
convert -size 640x420 gradient:'#1d4f91-#f2b134' -fill '#c03020' -draw 'circle 420,200 520,260' \
  -fill white -pointsize 40 -annotate +40+80 'Photo' "$out/PHOTO.JPG"
convert -size 640x600 xc:white -fill black -draw 'rectangle 20,12 620,24' -font DejaVu-Sans-Bold -pointsize 28 \
  -annotate +420+585 'FAX COVER' -draw 'rectangle 20,590 400,594' -monochrome "BMP3:$out/VIEWCOVER.BMP"
"$tool" 'C:\DEMO\FAXES\VIEWFAX.TIF' 'C:\DEMO\PHOTO.JPG' 'C:\DEMO\COVER.CVR' 'C:\DEMO\VIEWCOVER.BMP'
for name in FAX.TIF FAX.DCX FAX.PCX PHOTO.BMP PHOTO.JPG PHOTO.GIF; do
  echo "identify $name: $(identify -format '%m %wx%h %z-bit %[colorspace]; ' "$saved/$name")"
done
echo "tiffinfo FAX.TIF: $(tiffinfo "$saved/FAX.TIF" 2>/dev/null | grep -c 'TIFF Directory') directories, $(tiffinfo "$saved/FAX.TIF" 2>/dev/null | grep -m1 'Compression Scheme' | sed 's/^ *//')"
echo "tiffinfo COVERS/VIEWER.tif: $(tiffinfo "$out/COVERS/VIEWER.tif" 2>/dev/null | grep -m1 'Image Width' | sed 's/^ *//'), $(tiffinfo "$out/COVERS/VIEWER.tif" 2>/dev/null | grep -m1 'Resolution' | sed 's/^ *//')"
convert "$out/COVERS/VIEWER.bmp" "$out/COVERPREVIEW.PNG"
# netpbm draws the PCX: ImageMagick takes a one-bit PCX's set bits as black
# whatever its header palette says.
pcxtoppm "$out/COVERSAVED.PCX" | pnmtopng > "$out/COVERSAVED.PNG"
for picture in COVERPREVIEW.PNG COVERSAVED.PNG; do
  echo "ImageMagick reads $picture: $(identify -format '%w x %h' "$out/$picture")"
done
