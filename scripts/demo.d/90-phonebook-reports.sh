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

# The same road as a person takes it: the phone book window (opened through
# abpPhonebookModalDialog over the demo's phone book), "Print Book...", "Print
# a Detail List", "PDF Printer" chosen in the print dialog (REPORT_PRINT.PNG).
# The job is the newest file of the printer's folder port, kept as
# DETAIL_DIALOG.PDF with a PNG of its first page.
dialog="$root_dir/build/release/fax/addressbook/phonebook_dialog"
[[ -x "$dialog" ]] || dialog="$root_dir/build/test/fax/addressbook/phonebook_dialog"
port="$LUMARO_ROOT/c/DEMO/PDF"
if [[ -x "$dialog" && -d "$port" ]]; then
  before=$(ls "$port" | sort)
  "$dialog" report 35770 "$out" | sed 's/^/phone book window: /'
  job=$(comm -13 <(echo "$before") <(ls "$port" | sort) | tail -1)
  if [[ -n "$job" ]]; then
    cp "$port/$job" "$out/DETAIL_DIALOG.PDF"
    pdftoppm -r 100 -png -f 1 -l 1 "$out/DETAIL_DIALOG.PDF" "$out/DETAIL_DIALOG"
    echo "DETAIL_DIALOG.PDF (from the window): $(pdfinfo "$out/DETAIL_DIALOG.PDF" | sed -n 's/^Pages: *//p') pages"
  else
    echo "the window's report left no job in $port"
  fi
fi
# A detail list of twelve entries once more on the suite's own printer: the
# graphics driver's PCL in the printer's port file, decoded page by page into
# C:\DEMO\REPORTS\DETAIL_PCL1.PNG and DETAIL_PCL2.PNG.
cd "$root_dir/build/test"
LUMARO_REPORT_IMAGES="$out" ctest -R 'ReportsPclTest' --output-on-failure | grep -E 'Test +#|tests passed|failed'
ls "$out"/DETAIL_PCL*.PNG
