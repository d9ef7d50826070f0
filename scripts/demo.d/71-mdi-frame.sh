# The framework's document program as the viewer's main window: two restored
# document windows over the tiled MDI client background, the toolbar with one
# button greyed and one checked by their update handlers, a status bar with a
# prompt and a progress bar at 40 % (FRAME.PNG), and the same with one window
# maximised (FRAMEMAX.PNG), then holding more lines than fit, scrolled by
# clicks on its scroll bars (FRAMESCROLL.PNG), and its first page printed
# through File Print and the print dialog on the engine's test printer
# (FRAMEPRINT.PNG)
# (build/*/viewer/docscope/tools/frame_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/viewer/docscope/tools/frame_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/frame_demo"
"$tool" "$out"
for name in FRAME FRAMEMAX FRAMESCROLL FRAMEPRINT; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
