# The phone book reports: a phone book of a hundred persons and six groups
# with speed dials, made in memory by the reports tool
# (build/*/fax/addressbook/phonebook_reports), printed as the detail list,
# summary list, speed-dial summary and quick reference on the PDF printer
# (folder port C:\DEMO\REPORTS\PDF\), giving C:\DEMO\REPORTS\DETAIL.PDF,
# SUMMARY.PDF, SPEEDDIAL.PDF and QUICKREF.PDF with PNGs of their first two
# pages (pdftoppm); the speed-dial summary's text as pdftotext reads it.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO/REPORTS"
mkdir -p "$out"
tool="$root_dir/build/release/fax/addressbook/phonebook_reports"
[[ -x "$tool" ]] || tool="$root_dir/build/test/fax/addressbook/phonebook_reports"
"$tool"
for name in DETAIL SUMMARY SPEEDDIAL QUICKREF; do
  pdftoppm -r 100 -png -f 1 -l 2 "$out/$name.PDF" "$out/$name"
  echo "$name.PDF: $(pdfinfo "$out/$name.PDF" | sed -n 's/^Pages: *//p') pages"
done
pdftotext -layout "$out/SPEEDDIAL.PDF" - | sed '/^\s*$/d; s/^/  /'
