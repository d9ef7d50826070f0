# The PC fax queue seen by two processes: one client
# (build/test/fax/control/pcfaxcore/pcfaxcore_demo) submits a task due now and
# one due tomorrow and queues a received fax; a second process lists the
# three queues, picks the due task and finishes it with result 0. A short
# Python struct reader then lists the queue files and control headers in
# FAXQUEUE.TXT, beside a copy of the queue directory.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
demo="$root_dir/build/test/fax/control/pcfaxcore/pcfaxcore_demo"
out="$LUMARO_ROOT/c/DEMO"
queue="$out/FAXQUEUE"
rm -rf "$queue" "$out/FAXQUEUE.COPY"
mkdir -p "$out"
"$demo" set-queue-dir 'C:\DEMO\FAXQUEUE'
echo "-- first process"
"$demo" demo-submit
echo "-- second process"
"$demo" demo-send
cp -r "$queue" "$out/FAXQUEUE.COPY"
python3 - "$queue" > "$out/FAXQUEUE.TXT" <<'PY'
import os, struct, sys
d = sys.argv[1]
ENTRY = '<HHHHHhHHH'
HEADER = '<BBhHHHH47s64sBBBBIIHBH73sIB21s32s32s80s'
def text(b): return b.split(b'\0')[0].decode('latin-1')
def when(date, time):
    return '%04d-%02d-%02d %02d:%02d:%02d' % ((date >> 9) + 1980, date >> 5 & 15, date & 31,
                                             time >> 11, time >> 5 & 63, (time & 31) * 2)
for name in ('TASK.Q', 'RECV.Q', 'LOG.Q'):
    path = os.path.join(d, name)
    if not os.path.exists(path):
        print(name, 'absent (empty queue)')
        continue
    raw = open(path, 'rb').read()
    count, change = struct.unpack_from('<HH', raw)
    print(name, 'entries', count, 'change counter', change, 'bytes', len(raw))
    for i in range(count):
        t, dt, at, ad, res, status, handle, files, dials = struct.unpack_from(ENTRY, raw, 4 + 18 * i)
        print('  handle %d  when %s  status %d  files %d  dials %d' % (handle, when(dt, t), status, files, dials))
for name in sorted(os.listdir(d)):
    if name[-4:] not in ('.TSK', '.RCV', '.LOG'):
        continue
    raw = open(os.path.join(d, name), 'rb').read()
    h = struct.unpack_from(HEADER, raw)
    print(name, 'bytes', len(raw), 'type', h[0], 'transfer', h[1], 'status', h[2], 'when', when(h[4], h[3]),
          'records', h[5], 'number', repr(text(h[7])), 'tag', repr(text(h[8])),
          'connect %d:%02d:%02d' % (h[12], h[11], h[10]), 'job', h[19], 'station', repr(text(h[21])),
          'to', repr(text(h[22])))
PY
cat "$out/FAXQUEUE.TXT"
echo "listing: $out/FAXQUEUE.TXT; queue directory copy: $out/FAXQUEUE.COPY"
