# The phone book store: an older text phone book (three groups, eight persons,
# two with speed dials) is loaded as the dialogs load it, so it moves to its
# ".old" name and a new database takes its place; the listing tool
# (build/*/fax/addressbook/phonebook_dump) lists the database's records, and a
# small Python struct reader of this script decodes the same file beside it.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$LUMARO_ROOT/c/DEMO"
mkdir -p "$out"
rm -f "$out/PB.TXT" "$out/PB.old" "$out/PHONEBOOK.INI"
tool="$root_dir/build/release/fax/addressbook/phonebook_dump"
[[ -x "$tool" ]] || tool="$root_dir/build/test/fax/addressbook/phonebook_dump"
printf '%s\r\n' 3 Sales 4 Family -1 Suppliers 12 8 \
  Dr Ann Lee Acme 555-0101 555-0102 7 "Prefers mornings" "1:Sales:" \
  "" Bob Kay "" 555-0201 "" -1 "" "1:Family:" \
  Ms Cara Diaz "Diaz & Co" 555-0301 555-0302 23 "" "2:Sales:Suppliers:" \
  "" Dev Rao Partsworld 555-0401 "" -1 "Ask for the parts desk" "1:Suppliers:" \
  Mr Eli Ng "" 555-0501 "" -1 "" "1:Family:" \
  "" Fay Orr Acme 555-0601 "" -1 "" "1:Sales:" \
  "" Gus Poe "" 555-0701 555-0702 -1 "" "0:" \
  "" "" "" "Night Courier" 555-0801 "" -1 "" "0:" >"$out/PB.TXT"
"$tool" 'C:\DEMO\PB.TXT' 'C:\DEMO\PHONEBOOK.INI' 'C:\DEMO\PHONEBOOK.TXT'
echo "the text phone book moved to: $(ls "$out" | grep -i '^pb\.old$')"
python3 - "$out/PB.TXT" >"$out/PHONEBOOK_PY.TXT" <<'PY'
import struct, sys
d = open(sys.argv[1], 'rb').read()
size, sig, version, count, free, first, last = struct.unpack_from('<I48sIIIII', d, 0)
assert size == 88 and version == 1 and sig.rstrip(b'\0') == b'QX Lumaro Series A Phone Book'
def text(r, at, n):
    return r[at:at + n].split(b'\0')[0].decode('latin-1')
for n in range(1, min(count, (len(d) - 88) // 392) + 1):
    r = d[88 + (n - 1) * 392:88 + n * 392]
    _, xref, kind = struct.unpack_from('<III', r, 0)
    line = '%d type %d xref %d' % (n, kind, xref)
    if kind == 2:
        for at, w in ((12, 13), (25, 33), (58, 33), (91, 47), (142, 47), (193, 65), (258, 129)):
            line += ' | ' + text(r, at, w)
    elif kind == 3:
        members = struct.unpack_from('<I', r, 48)[0]
        line += ' | ' + text(r, 12, 33) + ' | members'
        for i in range(min(members, 80)):
            line += ' %d' % struct.unpack_from('<I', r, 52 + 4 * i)
    print(line)
PY
echo "phone book listing (the tool) | (Python struct)"
paste -d '\n' "$out/PHONEBOOK.TXT" "$out/PHONEBOOK_PY.TXT" | sed 'n;s/^/    py: /'
if cmp -s "$out/PHONEBOOK.TXT" "$out/PHONEBOOK_PY.TXT"; then echo "the two listings agree"; else echo "the listings differ"; exit 1; fi

# Two phone book windows in two processes over the converted phone book: the
# first adds "Ada Lovelace" and the group "Engines", the second is told of
# both and lists them (PBLIST_A.PNG, PBLIST_B.PNG). Then "Send Fax Later"
# through abpDateTimeDisplayDialog with the day a year ahead chosen
# (SENDLATER.PNG), and the print dialog of the detail list (PRINTDLG.PNG).
windows="$root_dir/build/release/fax/addressbook/phonebook_windows"
[[ -x "$windows" ]] || windows="$root_dir/build/test/fax/addressbook/phonebook_windows"
rm -f "$out/PBLIST_A.PNG" "$out/PBLIST_B.PNG" "$out/SENDLATER.PNG" "$out/PRINTDLG.PNG" "$out/pbwin.ready" "$out/pbwin.done"
"$windows" listen 'C:\DEMO\PB.TXT' 'C:\DEMO\PHONEBOOK.INI' "$out/pbwin.ready" "$out/pbwin.done" "$out/PBLIST_B.PNG" \
  >"$out/PBLIST_B.TXT" &
listener=$!
"$windows" add 'C:\DEMO\PB.TXT' 'C:\DEMO\PHONEBOOK.INI' "$out/pbwin.ready" "$out/pbwin.done" "$out/PBLIST_A.PNG"
wait "$listener"
sed 's/^/second window: /' "$out/PBLIST_B.TXT"
"$windows" sendlater "$out/SENDLATER.PNG"
# The detail list report's print dialog, on the printers installed so far.
"$windows" print "$out/PRINTDLG.PNG"
echo "phone book windows: $out/PBLIST_A.PNG, $out/PBLIST_B.PNG; send later: $out/SENDLATER.PNG"
[[ -e "$out/PRINTDLG.PNG" ]] && echo "print dialog: $out/PRINTDLG.PNG"
true

# The phone book window through abpPhonebookModalDialog, used as a person
# would (build/*/fax/addressbook/phonebook_dialog): an entry made at the
# device's keypad (speed dial 7, no name) waits in the device's speed-dial
# cache, so the window opens with "Speed Dials Updated"
# (SPEEDDIALS_UPDATED.PNG) and lists "Spd Dial 07"; Grace Hopper (5) and
# Alan Turing (6) are added (PHONEBOOK.PNG); the group panel makes
# "Engines" of the two and Ada Lovelace (PHONEBOOK_GROUPS.PNG), and speed
# dial 90 for the group gives Ada the number proposed (ASSIGN.PNG). The
# cache's "Speed Dials" section, read by configparser, goes to
# DEVICE_SPEEDDIALS.TXT.
dialog="$root_dir/build/release/fax/addressbook/phonebook_dialog"
[[ -x "$dialog" ]] || dialog="$root_dir/build/test/fax/addressbook/phonebook_dialog"
rm -f "$out/SPEEDDIALS_UPDATED.PNG" "$out/PHONEBOOK.PNG" "$out/PHONEBOOK_GROUPS.PNG" "$out/ASSIGN.PNG"
"$dialog" demo "$out" | sed 's/^/phone book window: /'
cache=$(ls "$LUMARO_ROOT"/c/Lumaro/Data/DEV_*.INI 2>/dev/null | head -1 || true)
if [[ -n "$cache" ]]; then
  python3 - "$cache" >"$out/DEVICE_SPEEDDIALS.TXT" <<'PY'
import configparser, sys
c = configparser.RawConfigParser()
c.optionxform = str
c.read(sys.argv[1], encoding='latin-1')
for k, v in sorted(c['Speed Dials'].items(), key=lambda kv: (len(kv[0]), kv[0])):
    if k != 'LastUpdate':
        print('%s = %s' % (k, v))
PY
  sed 's/^/device speed dial /' "$out/DEVICE_SPEEDDIALS.TXT"
fi
"$LUMARO_ROOT/c/Program Files/Lumaro/lumdev.exe" stop >/dev/null
echo "phone book window: $out/SPEEDDIALS_UPDATED.PNG, $out/PHONEBOOK.PNG, $out/PHONEBOOK_GROUPS.PNG, $out/ASSIGN.PNG"
