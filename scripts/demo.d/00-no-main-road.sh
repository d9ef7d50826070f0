# Until the device interface library and the programs exist there is no job to
# run against the simulated device; say so.
echo "the device interface library, the simulated device and the suite's programs are not built yet: nothing to run"
