# The PDF printer: "PDF Printer" (pdfprint.dll, folder port C:\DEMO\PDF\)
# prints a sample page straight and again recorded into a page metafile and
# played, giving C:\DEMO\PDFTEST.PDF and PDFTEST_EMF.PDF with a PNG of each
# page (pdftoppm) and their text as pdftotext reads it
# (build/*/platform/pdfprint/pdfprint_demo).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
tool="$root_dir/build/release/platform/pdfprint/pdfprint_demo"
[[ -x "$tool" ]] || tool="$root_dir/build/test/platform/pdfprint/pdfprint_demo"
"$tool" >/dev/null
for name in PDFTEST PDFTEST_EMF; do
  pdftoppm -r 100 -png -singlefile "$out/$name.PDF" "$out/$name"
  echo "$name.PDF ($(pdfinfo "$out/$name.PDF" | sed -n 's/^Page size: *//p')), its page in $name.png:"
  pdftotext -layout "$out/$name.PDF" - | sed '/^\s*$/d; s/^/  /'
done
