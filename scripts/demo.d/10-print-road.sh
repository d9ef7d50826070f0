# The back end of the print road: a page's bands go through the printer object
# library's virtual printer, which loads the PCL encapsulator by its file name
# for the simulated printer (its capability file written by qxcbuild); the
# spooler stand-in writes the job to the printer's port file, and a PCL reader
# decodes the rows back to the bands. Then the band renderer records a page as
# a display list and replays it into bands of every layout.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root_dir/build/test" || exit 1
ctest -R 'PrintRoad|VirtualPrinterJob|Replay.BandLayouts' --output-on-failure | grep -E 'Test +#|tests passed|failed'
