# The image viewer's Copy To on a colour page drawn by ImageMagick, with the
# tests' paste target running (a window with an Edit menu holding
# "&Paste\tCtrl+V"): Copy To chosen, the Copy To dialog with its list of the
# root's programs (VIEWER_COPYTO.PNG), the target clicked and "Copy To"
# pressed; keyhook presses Ctrl+V inside the target, which takes the page
# from the clipboard and writes what it received (COPYTO_RECEIVED.PNG),
# which ImageMagick's compare finds equal to the page
# (build/*/viewer/docscope/tools/viewer_copyto_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out/COPYTO" "$LUMARO_ROOT/c/COPYTO"
pick() {
  local tool="$root_dir/build/release/$1"
  [[ -x "$tool" ]] || tool="$root_dir/build/test/$1"
  echo "$tool"
}
tool=$(pick viewer/docscope/tools/viewer_copyto_demo)
target="$root_dir/build/test/viewer/docscope/tests/docscope_copyto_target"
[[ -x "$target" ]] || target="$root_dir/build/release/viewer/docscope/tests/docscope_copyto_target"
cp "$target" "$LUMARO_ROOT/c/COPYTO/PASTEIT.EXE"  # a file of its own: its process is named by it
rm -f "$LUMARO_ROOT/c/COPYTO/TARGETS.LOG" "$LUMARO_ROOT/c/COPYTO/PASTEIT.BMP"
printf '[PASTEIT]\r\nKind=paste\r\nTitle=Paste Target\r\n' > "$LUMARO_ROOT/c/COPYTO/TARGETS.INI"
convert -size 640x480 gradient:'#fff4d0-#6080c0' -fill '#c03020' -draw 'circle 320,240 320,120' \
  -fill '#208040' -draw 'rectangle 60,60 260,180' -font DejaVu-Sans -pointsize 40 -fill black \
  -annotate +80+420 'Lumaro Copy To' -depth 8 -type TrueColor "BMP3:$out/COPYTO/PAGE.BMP"
"$tool" 'C:\DEMO\COPYTO\PAGE.BMP' "$out"
grep '^PASTEIT' "$LUMARO_ROOT/c/COPYTO/TARGETS.LOG" | sed 's/^/  the target logged: /'
convert "$LUMARO_ROOT/c/COPYTO/PASTEIT.BMP" "$out/COPYTO_RECEIVED.PNG"
echo "ImageMagick reads VIEWER_COPYTO.PNG: $(identify -format '%w x %h' "$out/VIEWER_COPYTO.PNG")"
echo "ImageMagick reads COPYTO_RECEIVED.PNG: $(identify -format '%w x %h' "$out/COPYTO_RECEIVED.PNG")"
echo "pixels differing from the page: $(compare -metric AE "$out/COPYTO/PAGE.BMP" "$out/COPYTO_RECEIVED.PNG" null: 2>&1)"
