# The suite's programs are not built yet. What runs is the part of the print
# road that exists, the image conversion the scan and fax roads use, the
# connection to the simulated device, a scan from it and a fax to it and
# from it through the device library, each driven as a caller drives it and
# checked.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$root_dir/scripts/build.sh" test >/dev/null
echo "built the test tree in build/test"
