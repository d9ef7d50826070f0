# The viewer's rotation engine: the scan step's page (or, without one, a test
# card of the tool's own) turned 30 degrees with smoothing, 7 degrees without
# and -135 degrees in place, counter-clockwise as displayed for positive
# angles, with white corners (build/*/viewer/docscope/tools/rotate_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/viewer/docscope/tools/rotate_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/viewer/docscope/tools/rotate_demo"
page=()
if [[ -f "$out/SCAN.PNG" ]]; then
  pngtopnm "$out/SCAN.PNG" | pamdepth 255 | ppmtoppm > "$out/ROTATE_PAGE.ppm"
  page=("$out/ROTATE_PAGE.ppm")
fi
"$tool" "$out" "${page[@]}"
for name in ROTATE_30 ROTATE_7 ROTATE_M135; do
  echo "ImageMagick reads $name.PNG: $(identify -format '%w x %h' "$out/$name.PNG")"
done
