# The send-fax dialog on the document-tray road, played by
# build/*/fax/addressbook/sendfax_road as the fax library will: the device
# has a page in its feeder and its factory fax setting (200 x 200), so the
# colour dialog opens on "Fine Black" (SENDFAX.PNG, single mode);
# "Grace Hopper" is typed, "Create List" pressed, Ada Lovelace typed and the
# group "Engines" added (Ada already listed: "Duplicate Recipient"), the
# cover page ticked and its data filled in markup's "Cover Page Data"
# (SENDFAX_LIST.PNG), and "Send Fax Now" pressed. The choices read back,
# a cover page per recipient (COVERnn.PCX, drawn as PNG by netpbm), the
# saved state (SENDFAX.LMS) decoded by the Python struct reader below and a
# dialog rebuilt from it go to SENDFAX.TXT. SENDFAX_BW.PNG is the
# black-and-white dialog ("DialogType" 1), and SENDFAX_CONFIRM.PNG its
# question about a typed entry not yet added when "Send Fax Now" is pressed.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
road="$root_dir/build/release/fax/addressbook/sendfax_road"
[[ -x "$road" ]] || road="$root_dir/build/test/fax/addressbook/sendfax_road"
# The cover page demonstration's template joins the listed ones.
if [[ -e "$out/COVER.CVR" && -d "$out/COVERS" ]]; then
  cp "$out/COVER.CVR" "$out/COVERS/Demo.cvr"
  cp "$out/COVER.BMP" "$out/COVERS/COVER.BMP"  # its page, looked for beside it
fi
# A page waits in the device's feeder, as the document-tray road expects;
# the feeder is left as it was found.
lumdev="$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe"
convert -size 1700x2200 xc:white -fill black -pointsize 60 -draw "text 150,300 'A page for the fax'" \
  -monochrome "pbm:$out/SENDFAX_PAGE.PBM"
"$lumdev" control scan feeder on >/dev/null
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan page "$out/SENDFAX_PAGE.PBM" >/dev/null
# The address book library registers with the device anew: managers an
# earlier step left are ended first.
source "$root_dir/scripts/demo.d/lib/device_managers.bash"
end_managers
rm -f "$out"/SENDFAX*.PNG "$out/SENDFAX.LMS" "$out"/COVER0?.PCX "$out"/COVER0?.PNG
"$road" "$out" >"$out/SENDFAX.TXT"
python3 - "$out/SENDFAX.LMS" >>"$out/SENDFAX.TXT" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
def txt(b): return b.split(b'\0')[0].decode('latin-1')
at = 0
print('[the state file, by struct]')
while at + 8 <= len(d):
    length, bid = struct.unpack_from('<II', d, at); at += 8
    body = d[at:at + length]; at += length
    if bid == 1:
        present = [int(v != 0) for v in struct.unpack_from('<IIII', body, 0)]
        count = struct.unpack_from('<H', body, 16)[0]
        lm, cm, sm, pm, con = struct.unpack_from('<IIIII', body, 20)
        pon, pc, typ, tm, col, res = struct.unpack_from('<IIIIII', body, 44)
        print('block 1: %d bytes, %d recipients, present %s, list mode %d, modes %d %d %d, cover %d, paper %d, '
              'pc %d, type %d, time %s, colour %d, resolution %d' % (length, count, present, lm, cm, sm, pm, con,
              pon, pc, typ, 'set' if tm else '0', col, res))
        for i in range(count):
            s = body[68 + 248 * i:68 + 248 * (i + 1)]
            xref, size = struct.unpack_from('<II', s, 0)
            f = [txt(s[o:o + w]) for o, w in ((8, 13), (21, 33), (54, 33), (87, 65), (152, 47), (199, 47))]
            print('  slot %d: xref %d, size %d, %s' % (i + 1, xref, size, ' | '.join(f)))
    else:
        print('block %d: %d bytes, "%s"' % (bid, length, txt(body)))
PY
for pcx in "$out"/COVER0?.PCX; do
  [[ -e "$pcx" ]] || continue
  pcxtoppm "$pcx" | pnmtopng >"${pcx%.PCX}.PNG"
done
"$road" bw "$out" >"$out/SENDFAX_BW.TXT"
"$lumdev" control scan clear >/dev/null
"$lumdev" control scan feeder off >/dev/null
sed 's/^/send fax: /' "$out/SENDFAX.TXT"
sed 's/^/black-and-white send fax: /' "$out/SENDFAX_BW.TXT"
echo "send fax: $out/SENDFAX.PNG, $out/SENDFAX_LIST.PNG, $out/SENDFAX_BW.PNG, $out/SENDFAX_CONFIRM.PNG, $out/SENDFAX.LMS"
