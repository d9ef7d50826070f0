// The tests' judge of the log files: a Python struct reader and writer made
// from the files' layout, run on the test's root, and the fixture with the
// log, image and queue directories set.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace faxflow::test {

using pcfaxcore::test::Bytes;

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
    out = bytes(head)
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
        out += bytes(e)
    open(path, 'wb').write(out)
if sys.argv[1] == 'dump':
    dump(sys.argv[2])
else:
    write(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else '')
)PY";

class LogTest : public pcfaxcore::test::QueueTest {
 protected:
  void SetUp() override {
    QueueTest::SetUp();
    SetRegString(kRegModelEnv, 0, "FaxLogDir", "C:\\FAX\\LOGS");
    SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
    std::filesystem::create_directories(Host("C:\\FAXQ"));
    std::filesystem::create_directories(Host("C:\\FAXIMG"));
    ASSERT_EQ(FCLogRegister(&client_), 0);
  }
  void TearDown() override {
    if (client_) FCLogUnregister(client_);
    QueueTest::TearDown();
  }
  std::string LogHost(const std::string& name) const { return Host("C:\\FAX\\LOGS\\" + name); }
  std::string Judge(const std::string& args) const { return Python(kLogJudge, args); }
  std::string Dump(const std::string& name) const { return Judge("dump '" + LogHost(name) + "'"); }
  // "number:flags:image;..." as a log file written by the judge.
  void WriteLog(const std::string& name, const std::string& records) const {
    std::filesystem::create_directories(Host("C:\\FAX\\LOGS"));
    Judge("write '" + LogHost(name) + "' '" + records + "'");
  }
  // The record numbers a walk hands out, in calls of `capacity`.
  std::vector<LONG> Walk(WORD view, WORD capacity, LONG* end = nullptr) {
    std::vector<LONG> out;
    std::vector<FCLogEntry> buffer(capacity);
    for (int calls = 0; calls < 1000; ++calls) {
      WORD count = 0;
      LONG got = FCLogGetEntries(client_, view, buffer.data(), capacity, &count);
      for (WORD i = 0; i < count; ++i) out.push_back(LONG{buffer[i].record_number});
      if (got != 0) {
        if (end) *end = got;
        break;
      }
    }
    return out;
  }
  // The dump's head line's fields.
  static std::vector<std::string> HeadFields(const std::string& dump) {
    std::istringstream in(dump.substr(0, dump.find('\n')));
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
  }
  static int Lines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  FCLogClient* client_ = nullptr;
};

}  // namespace faxflow::test
