# The phone book reports: a phone book of a hundred persons and six groups
# with speed dials, made in memory by the reports tool
# (build/*/fax/addressbook/phonebook_reports), printed as the detail list,
# summary list, speed-dial summary and quick reference on the PDF printer
# (folder port C:\DEMO\REPORTS\PDF\), giving C:\DEMO\REPORTS\DETAIL.PDF,
# SUMMARY.PDF, SPEEDDIAL.PDF and QUICKREF.PDF with PNGs of their first two
# pages (pdftoppm); the speed-dial summary's text as pdftotext reads it;
# and a detail list on the suite's own printer, decoded from its PCL.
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
# A detail list of twelve entries once more on the suite's own printer: the
# graphics driver's PCL in the printer's port file, decoded page by page into
# C:\DEMO\REPORTS\DETAIL_PCL1.PNG and DETAIL_PCL2.PNG.
cd "$root_dir/build/test"
LUMARO_REPORT_IMAGES="$out" ctest -R 'ReportsPclTest' --output-on-failure | grep -E 'Test +#|tests passed|failed'
ls "$out"/DETAIL_PCL*.PNG
