# Fax scheduling: the print road's page printed on the fax printer "Lumaro
# Fax" through the graphics driver, in a test of build/test. Its job starts
# the fax schedule, whose send-fax dialog answers by script (two
# recipients); each page goes row by row into the job's page files, and the
# job's end queues one task per recipient. The page file, read by
# pcxtoppm, is FAXPRINT.PNG; the tasks' control files, listed by a Python
# struct reader, FAXPRINT-TASKS.TXT.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
rm -f "$out/FAXPRINT.PNG" "$out/FAXPRINT-TASKS.TXT"
cd "$root_dir/build/test"
FAX_DEMO_DIR="$out" ctest -R 'FaxPrintRoadTest.TheRoadPageIsFaxed' --output-on-failure |
  grep -E 'Test +#|tests passed|failed'
ls "$out/FAXPRINT.PNG"
cat "$out/FAXPRINT-TASKS.TXT"

# The send and receive machines' part of this step (the tasks sent to the
# simulated device, FAXQUEUE-SENT.PNG; a rung fax taken in, FAXQUEUE-IN.PNG;
# dialogs 5300 and 5303 as BLOCKED.PNG and COLORFAX.PNG) follows here.
