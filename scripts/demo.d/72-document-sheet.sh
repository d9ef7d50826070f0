# The document sheet's road: DocumentPropertiesW with DM_PROMPT opens the
# driver's setup page in the common property sheet UI, driven as a person
# would. Writes into C:\DEMO the sheet of the simulated printer (22), of a
# setup-only printer (31), of group B (37), of a banner printer (20) and of
# the paper-source printer (24); the custom paper dialog with 8.5 x 14 in.
# typed; the scaling dialog from letter to A4 and at 75 %; and the page
# printed with the custom-size devmode the sheet handed back.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
cd "$root_dir/build/test" || exit 1
LUMARO_SHEET_IMAGES="$out" ctest -R 'SheetDemoTest.DocumentSheet|SetupPageTest.OkHandsBack|SetupGroupsTest.EachGroupShowsItsControls|ZoomDialogTest.LetterOnA4|ZoomDialogTest.APercentageShows' \
  --output-on-failure | grep -E 'Test +#|tests passed|failed'
for f in SHEET_SETUP_22 SHEET_SETUP_31 SHEET_SETUP_37 CUSTOM_PAPER VIEWGROW_PAPER VIEWGROW_PERCENT SHEET_PAGE; do
  echo "$f.PNG: $(identify -format '%w x %h' "$out/$f.PNG")"
done
