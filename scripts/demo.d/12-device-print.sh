# The print road's application page printed through a printer on LPT1 with
# the simulated device behind it: the device reads the job's PCL with its
# own reader and keeps the page it printed. DEVICE_PRINT.PNG shows that page
# (left, its printable area at the device's 600 dpi) beside the port file of
# the same job decoded by the tests' PCL reader (right, 300 dpi shown twice
# as large), as the road printed it to a file before. The device page ends
# at its last raster row: the blank rows below it are white paper.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
pngs="$LUMARO_ROOT/print-road"
mkdir -p "$out" "$pngs"
cd "$root_dir/build/test" || exit 1
GDIBRIDGE_ROAD_PNG="$pngs" ctest -R 'DevicePrintRoadTest.*/300|FullPageRoadTest.*/300' --output-on-failure |
  grep -E 'Test +#|tests passed|failed'
convert \( "$pngs/device-300.png" -crop 1280x720+0+0 +repage -background white -extent 1280x720 \) \( "$pngs/road-300-text-last.png" -sample 200% \) \
  -bordercolor gray60 -border 4 +append "$out/DEVICE_PRINT.PNG" || exit 1
echo "device page beside the decoded port file: $out/DEVICE_PRINT.PNG"
