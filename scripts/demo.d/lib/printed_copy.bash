# The first page the device printed for a copy whose job ends after line
# SEEN of its transcript, written as PNG to OUT (2 minutes at the most).
printed_copy_page() {
  local seen=$1 out=$2 transcript="$LUMARO_ROOT/device/transcript.log" first
  for _ in $(seq 1 240); do
    tail -n +"$((seen + 1))" "$transcript" | grep -q "copy job end" && break
    sleep 0.5
  done
  first=$(tail -n +"$((seen + 1))" "$transcript" | grep -o 'copy page [0-9]* .* file [^ ]*' | head -n 1 | awk '{print $NF}')
  convert "$LUMARO_ROOT/device/copies/$(basename "$first")" "$out"
}
