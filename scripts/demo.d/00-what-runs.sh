# The transfers of the device and the suite's programs
# are not built yet, so no job runs against the device. What runs is the part
# of the print road that exists and the image conversion the scan and fax roads
# will use, each driven as a caller drives it and checked against its input.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$root_dir/scripts/build.sh" test >/dev/null
echo "built the test tree in build/test"
