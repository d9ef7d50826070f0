# The suite connects to the simulated device: a device installation in the
# demo root, then a client's registration starts the device manager program
# hidden, whose device window finds the device on LPT1, initializes it and
# keeps it on line; the client then sees it on line.
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
"$root_dir/build/release/devgate/tools/devgate_demo_connect" || exit 1
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop
