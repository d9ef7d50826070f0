# The simulated device of the demo root, started on demand by its first
# caller: its state, the device ID it answers on LPT1, and a stop that keeps
# its state for the next run.
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
"$lumdev" control status
echo "device ID: $("$lumdev" control id)"
"$lumdev" stop
echo "stopped the simulated device"
