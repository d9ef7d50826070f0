# The back end of the print road, on a page of the demo's own: drawn with the
# drawing layer (black text at 600 dpi, colour at 300 dpi), handed band by band
# to the simulated printer's virtual printer, which halftones the colour
# through tonemill and has jobwrap write the PCL into the printer's port file
# below the demo root; the port file is then decoded and the page written as a
# PNG beside it. After it, the band renderer records a page as a display list
# and replays it into bands of every layout.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
release="$root_dir/build/release"
"$release/printing/plugins/jobwrap/tools/jobwrap_demo_page" "$release/simprint.qxc" || exit 1
cd "$root_dir/build/test" || exit 1
ctest -R 'Replay.BandLayouts' --output-on-failure | grep -E 'Test +#|tests passed|failed'
# The whole road from an application's page: rectangles, a coloured image, a
# dashed path and text printed through a printer DC to the port file at
# 300 and 600 dpi, decoded, and written as PNG files (beside cairo's drawing
# of the same page) below the demo root.
mkdir -p "$LUMARO_ROOT/print-road"
GDIBRIDGE_ROAD_PNG="$LUMARO_ROOT/print-road" ctest -R 'FullPageRoadTest' --output-on-failure |
  grep -E 'Test +#|tests passed|failed'
ls "$LUMARO_ROOT/print-road"/road-*.png
