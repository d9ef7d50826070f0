# The send and receive machines in a small host window
# (build/test/fax/control/faxflow/machines/tests/faxflow_machine_demo), as the
# fax control window will run them: a page drawn by ImageMagick and made a
# PCX page file by netpbm is queued as a task of the PC fax queue, which the
# send machine takes when due and sends to the simulated device; libtiff's
# fax2tiff decodes what the device kept into FAXQUEUE-SENT.PNG. Then the
# device rings in a fax of the same page (coded by pbmtog3); the receive
# machine takes it into a receive directory of its own, queues it in the
# receive and log queues with the sender's station ID, and arms again; netpbm
# writes the page as FAXQUEUE-IN.PNG. BLOCKED.PNG and COLORFAX.PNG are the
# blocked-number prompt (dialog 5300) and the colour prompt (dialog 5303).
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
demo="$root_dir/build/test/fax/control/faxflow/machines/tests/faxflow_machine_demo"
out="$LUMARO_ROOT/c/DEMO"
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
rm -rf "$out/FAXQ" "$out/FAXIMG" "$out"/FAXQUEUE-*.PNG "$out/BLOCKED.PNG" "$out/COLORFAX.PNG"
mkdir -p "$out/FAXIMG/S0000001"
convert -size 1728x1100 xc:white -fill black -font Liberation-Sans -pointsize 72 \
  -draw "text 160,320 'Lumaro fax machines'" -draw "rectangle 160,380 1560,392" \
  -pointsize 40 -draw "text 160,480 'Queued on the PC, sent when due by the send machine.'" \
  -monochrome "$out/FAXMACHINE.pbm"
ppmtopcx "$out/FAXMACHINE.pbm" > "$out/FAXIMG/S0000001/CL2PG001.pcx" 2>/dev/null
"$lumdev" control fax clear >/dev/null
"$lumdev" control fax remote "DEMO-REMOTE" >/dev/null
"$demo" send "555 0199"
sent="$LUMARO_ROOT/device/fax/sent-001"
echo "the device dialled $(head -1 "$LUMARO_ROOT/device/fax/dial.txt") and got: $(cat "$sent.txt") (coding, pixels, bits, rows, dpi)"
fax2tiff -M -1 -X 1728 -o "$out/FAXQUEUE-SENT.TIF" "$sent.mh" 2>/dev/null
convert "$out/FAXQUEUE-SENT.TIF" "$out/FAXQUEUE-SENT.PNG"
end_managers
pbmtog3 "$out/FAXMACHINE.pbm" > "$out/FAXMACHINE.G3" 2>/dev/null
"$lumdev" control fax receive 2 1 1728 1100 200 200 "$out/FAXMACHINE.G3" >/dev/null
"$demo" receive "ACME-SALES"
# The page came into the directory the reception was armed with (the send
# run's machine had armed one of its own before).
page=$(ls "$out"/FAXIMG/R*/CL4PG001.pcx | head -1)
pcxtoppm "$page" 2>/dev/null | pnmtopng > "$out/FAXQUEUE-IN.PNG" 2>/dev/null
echo "netpbm reads the received page $(basename "$(dirname "$page")")/CL4PG001.pcx: $(pcxtoppm "$page" 2>/dev/null | pamfile | sed 's/^stdin:\s*//')"
end_managers
"$demo" dialogs
echo "sent: $out/FAXQUEUE-SENT.PNG; received: $out/FAXQUEUE-IN.PNG; prompts: $out/BLOCKED.PNG, $out/COLORFAX.PNG"
"$lumdev" control fax clear >/dev/null
"$lumdev" stop >/dev/null
