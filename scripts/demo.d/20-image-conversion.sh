# Image conversion for the scan and fax roads: fax pages coded in MH, MR and
# MMR and read back by libtiff, JPEG pages read by libjpeg, PCX, BMP and TIFF
# files read by netpbm and libtiff, and scanned pages deskewed and cropped.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root_dir/build/test" || exit 1
ctest -L oracle --output-on-failure | grep -E 'Test +#|tests passed|failed'
