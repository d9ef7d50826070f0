# The document sheet's features and colour pages and the manual duplex
# prompt, driven as a person would by the driver sheet's tests. Writes into
# C:\DEMO the features page of printer 37 with book duplex chosen and of the
# simulated printer (22), the colour page in manual mode, the grayscale and
# colour options, both pictures of the prompt (153, 154), and the two sides
# of a two-page two-sided job printed with the sheet's devmode, the prompt
# answered "continue", in the order they were printed.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
cd "$root_dir/build/test" || exit 1
LUMARO_SHEET_IMAGES="$out" ctest -R 'FeaturesTest.TheIconsShowEachChoice|FeaturesTest.EachPrinterShowsItsControls|ColorPageTest.OptionsOpenInManualModeOnlyAndByGrayscale|ColorPageTest.TheSliderSetsTheLevelOnOkOnly|ColorPageTest.DefaultsChooseAutomaticColour|DuplexPromptTest.TheFlagsChooseTheTemplateAndTheButtonsTheAnswer|DuplexJobTest.ContinuingPrintsTheSecondPass' \
  --output-on-failure | grep -E 'Test +#|tests passed|failed'
for f in FEATURES_37 FEATURES_22 COLOR GRAY_OPTIONS COLOR_OPTIONS DUPLEX_153 DUPLEX_154 DUPLEX_PASS1 DUPLEX_PASS2; do
  echo "$f.PNG: $(identify -format '%w x %h' "$out/$f.PNG")"
done
