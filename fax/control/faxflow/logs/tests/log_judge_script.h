// The Python struct reader and writer of the log files, made from their
// layout; the tests judge with it and the benchmark writes its log with it.
#pragma once

namespace faxflow::test {

// Commands: "dump PATH" prints "head magic w4 w8 offset counter count next
// deleted w1024 zero_ok size" and one "rec flags number job status pages
// station|number|name|image images seq colour" line per record; "write PATH
// RECORDS" writes a log whose records RECORDS gives as "number:flags:image;...".
inline constexpr char kLogJudge[] = R"PY(
import struct, sys
HEAD = 3072
ENTRY = 317
def text(b):
    return b.split(b'\0', 1)[0].decode('latin-1')
def dump(path):
    data = open(path, 'rb').read()
    magic, w4, w8, off, counter, count, nxt, deleted = struct.unpack_from('<4s7I', data, 0)
    (w1024,) = struct.unpack_from('<I', data, 1024)
    zero_ok = all(b == 0 for b in data[32:1024]) and all(b == 0 for b in data[1028:HEAD])
    print('head', magic.decode('latin-1'), w4, w8, off, counter, count, nxt, deleted, w1024, int(zero_ok), len(data))
    for i in range(count):
        r = data[HEAD + i * ENTRY: HEAD + (i + 1) * ENTRY]
        flags, number, handle, job, res, status, t, conn = struct.unpack_from('<IiIIIiII', r, 0)
        station, faxno, name = text(r[32:53]), text(r[53:104]), text(r[104:184])
        pages, adf, images = struct.unpack_from('<IIH', r, 184)
        (itype,) = struct.unpack_from('<I', r, 194)
        image = text(r[200:213])
        (seq,) = struct.unpack_from('<i', r, 213)
        colour = r[217]
        tail_ok = all(b == 0 for b in r[218:])
        print('rec', flags, number, job, status, pages, '|'.join([station, faxno, name, image]), images, seq, colour, int(tail_ok))
def write(path, records):
    recs = [s.split(':', 2) for s in records.split(';') if s]
    deleted = sum(1 for r in recs if not int(r[1]) & 1)
    nxt = max([int(r[0]) for r in recs] + [0]) + 1
    head = bytearray(HEAD)
    struct.pack_into('<4s7I', head, 0, b'mkcb', 1024, 1024, HEAD, 5, len(recs), nxt, deleted)
    struct.pack_into('<I', head, 1024, 2048)
    out = [bytes(head)]
    for r in recs:
        e = bytearray(ENTRY)
        number, flags = int(r[0]), int(r[1])
        image = r[2] if len(r) > 2 else ''
        struct.pack_into('<IiIIIiII', e, 0, flags, number, number, 1000 + number, 2, 2, 978307200 + number, 30)
        e[32:32 + len('ST%d' % number)] = ('ST%d' % number).encode()
        e[53:53 + len('555%04d' % number)] = ('555%04d' % number).encode()
        struct.pack_into('<I', e, 184, 1)
        if image:
            struct.pack_into('<HI', e, 192, 1, 1)
            e[200:200 + len(image)] = image.encode()
        struct.pack_into('<i', e, 213, -1)
        out.append(bytes(e))
    open(path, 'wb').write(b''.join(out))
if sys.argv[1] == 'dump':
    dump(sys.argv[2])
else:
    write(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else '')
)PY";

}  // namespace faxflow::test
