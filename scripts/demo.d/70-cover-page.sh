# The annotation library: a cover-page template with one field of each kind
# written to C:\DEMO\COVER.CVR, read back and listed, and a paragraph laid out
# by CpJustify left, centred and right (build/*/annotate/markup/markup_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/annotate/markup/markup_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/annotate/markup/markup_demo"
"$tool"
echo "ImageMagick reads JUSTIFY.PNG: $(identify -format '%w x %h' "$out/JUSTIFY.PNG")"
