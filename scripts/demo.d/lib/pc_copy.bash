# The main program's copy through the PC, for the steps that run one.

# The product INI's settings the copy's scan and print need (INI: its path).
pc_copy_settings() {
  local ini=$1
  crudini --ini-options=nospace --set "$ini" "Module File Names" ImageProc 'qxip32.dll,,C:\Program Files\Lumaro'
  crudini --ini-options=nospace --set "$ini" "Product Customizations" DevJPEGFmt 0
  crudini --ini-options=nospace --set "$ini" "Product Customizations" DevJPEGHdr 1
  crudini --ini-options=nospace --set "$ini" "Product Customizations" ResizeNonJPEG 1
  crudini --ini-options=nospace --set "$ini" "Product Baselines" Margin2 '0, 0, 240, 0'
  crudini --ini-options=nospace --set "$ini" "Product Baselines" CopyQFactor '0, 128'
}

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
