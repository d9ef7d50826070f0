# The driver's settings road: the simulated printer installed as "Lumaro QX
# 2040" on "FILE:" with gdibridge and drvsheet (its capability file first put
# in the printer driver directory as QXLNZW05.QXC); its printer data, every
# capability answer and the devmode merged for an application's A4 landscape
# in C:\DEMO\DRIVER.TXT; a page printed with that devmode to
# C:\DEMO\DRIVER.PRN and decoded to C:\DEMO\DRIVER_PAGE.PNG.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
cd "$root_dir/build/test" || exit 1
DRVSHEET_DEMO_DIR="$out" ctest -R 'DemoRoadTest.DriverSettings' --output-on-failure |
  grep -E 'Test +#|tests passed|failed'
head -12 "$out/DRIVER.TXT"
echo "ImageMagick reads DRIVER_PAGE.PNG: $(identify -format '%w x %h' "$out/DRIVER_PAGE.PNG")"
