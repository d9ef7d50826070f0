# The road of a fax both ways: a page drawn by ImageMagick, made into a PCX
# page file by netpbm, is sent by a fax client
# (build/test/devgate/tests/devgate_fax_demo) through the device library to
# the simulated device, which keeps the MH it got; libtiff's fax2tiff decodes
# it into FAXSENT.PNG. Then the device receives a fax of the same page at
# standard resolution (coded by pbmtog3), and the client fetches it into a
# page file, stretched to square pixels, which netpbm writes as FAXIN.PNG.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
demo="$root_dir/build/test/devgate/tests/devgate_fax_demo"
out="$LUMARO_ROOT/c/DEMO"
rm -rf "$out/FAXOUT" "$out/FAXIN"
mkdir -p "$out/FAXOUT"
convert -size 1728x1100 xc:white -fill black -font Liberation-Sans -pointsize 72 \
  -draw "text 160,320 'Lumaro fax demo'" -draw "rectangle 160,380 1560,392" \
  -pointsize 40 -draw "text 160,480 'Sent through the device library to the simulated device.'" \
  -monochrome "$out/FAXPAGE.pbm"
ppmtopcx "$out/FAXPAGE.pbm" > "$out/FAXOUT/CL2PG001.pcx" 2>/dev/null
"$lumdev" control fax clear >/dev/null
"$demo" send "555 0123"
sent="$LUMARO_ROOT/device/fax/sent-001"
echo "the device dialled $(cat "$LUMARO_ROOT/device/fax/dial.txt") and got: $(cat "$sent.txt") (coding, pixels, bits, rows, dpi)"
fax2tiff -M -1 -X 1728 -o "$out/FAXSENT.TIF" "$sent.mh" 2>/dev/null
convert "$out/FAXSENT.TIF" "$out/FAXSENT.PNG"
pamscale -yscale 0.5 "$out/FAXPAGE.pbm" 2>/dev/null | pamthreshold -simple 2>/dev/null | pamtopnm | pbmtog3 > "$out/FAXIN.G3" 2>/dev/null
"$lumdev" control fax receive 2 1 1728 550 200 100 "$out/FAXIN.G3" >/dev/null
"$demo" receive
pcxtoppm "$out/FAXIN/CL4PG001.pcx" 2>/dev/null | pnmtopng > "$out/FAXIN.PNG" 2>/dev/null
echo "netpbm reads the received page: $(pcxtoppm "$out/FAXIN/CL4PG001.pcx" 2>/dev/null | pamfile | sed 's/^stdin:\s*//')"
echo "sent page: $out/FAXSENT.PNG; received page: $out/FAXIN.PNG"
"$lumdev" stop >/dev/null
