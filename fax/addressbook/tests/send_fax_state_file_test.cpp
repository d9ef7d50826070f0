// The send-fax state file as bytes: every written field checked by a Python
// struct reader written from the layout, and damaged files refused or read
// only as far as they can be trusted.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "fax/addressbook/send_fax_state_file.h"
#include "platform/base/byte_order.h"
#include "platform/testing/shell_output.h"

namespace dialcard::test {
namespace {

// Two fixtures feed three tests of EncodeSendFaxState and DecodeSendFaxState. ThreeRecipients is
// encoded, written to the temporary directory and printed by a Python script, whose whole output
// is compared with the expected lines, so the encoder's offsets are judged without the decoder.
// The same state then goes through both functions in memory. OneRecipient supplies a small valid
// file that With and Cut damage one spot at a time, each on its own copy, and the decoder's result
// is compared with a table. Sizes and offsets throughout derive from an 8-byte block head, a
// 68-byte header and 248-byte slots.
SendFaxState ThreeRecipients() {
  SendFaxState s;
  // The number becomes the length of the string's block. This path has 19 characters, so 20 just
  // holds it and its zero; the 16 given for "Engines" leaves spare bytes after the zero.
  s.cover_name = StateText{"C:\\Covers\\Basic.cvr", 20};
  s.subject = StateText{"Engines", 16};
  s.note = StateText{"Tuesday", 16};
  s.list_mode = 1;
  s.cover_mode = 3;
  s.second_mode = 1;
  s.paper_mode = 6;
  s.cover_on = 1;
  s.paper_on = 1;
  // The reader finds this 2 at header offset 48, while the word at offset 12, printed last in the
  // "present" group, stays 0.
  s.has_pc_document = 2;
  s.send_type = 2;
  s.send_time = 0x5F5E1000;
  s.colour_flag = 1;
  s.resolution = 3;
  s.recipients = {{17, "Dr.", "Grace", "Hopper", "Navy", "555 0105", "555 0106"},
                  {0, "", "Ada", "Lovelace", "Analytical Engines", "555 1815", ""},
                  // Longer than its fields: cut to 12, 32 and 46 characters.
                  {9, "Professorial", std::string(40, 'f'), "Turing", std::string(70, 'c'), std::string(50, '9'),
                   "1"}};
  return s;
}

// The stream is a temporary, destroyed at the end of its statement, so the file is flushed and
// closed before the path is returned and another process can open it. Binary mode keeps bytes
// equal to a newline from being translated on platforms that do so. A second call with the same
// name replaces the earlier file.
std::string WriteFile(const std::vector<std::uint8_t>& bytes, const char* name) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Written from the layout, not from our writer: blocks of (u32 length, u32
// ID); block 1's header of 68 bytes and 248-byte slots.
constexpr char kReader[] = R"PY(
import struct, sys
d = open(sys.argv[1], 'rb').read()
def txt(b): return b.split(b'\0')[0].decode('latin-1')
at = 0
length, bid = struct.unpack_from('<II', d, at); at += 8
print('block', bid, length)
h = d[at:at + length]; at += length
cover, subject, note, pc = struct.unpack_from('<IIII', h, 0)
count = struct.unpack_from('<H', h, 16)[0]
print('present', int(cover != 0), int(subject != 0), int(note != 0), pc, 'count', count)
names = ['list', 'cover_mode', 'second', 'paper_mode', 'cover_on']
vals = struct.unpack_from('<IIIII', h, 20)
print(' '.join('%s=%d' % nv for nv in zip(names, vals)))
names = ['paper_on', 'pc_doc', 'type', 'time', 'colour', 'resolution']
vals = struct.unpack_from('<IIIIII', h, 44)
print(' '.join('%s=%d' % nv for nv in zip(names, vals)))
for i in range(count):
    s = h[68 + 248 * i:68 + 248 * (i + 1)]
    xref, size = struct.unpack_from('<II', s, 0)
    f = [txt(s[o:o + w]) for o, w in ((8, 13), (21, 33), (54, 33), (87, 65), (152, 47), (199, 47))]
    ends = all(s[o + w - 1] == 0 for o, w in ((8, 13), (21, 33), (54, 33), (87, 65), (152, 47), (199, 47)))
    print('slot', xref, size, '|'.join(f), 'ends' if ends else 'open')
while at < len(d):
    length, bid = struct.unpack_from('<II', d, at); at += 8
    print('block', bid, length, txt(d[at:at + length]), 'zero-ended' if d[at + length - 1] == 0 else 'open')
    at += length
)PY";

TEST(SendFaxStateFileTest, ThreeRecipientsGiveBlockOneOf812BytesWithEveryFieldWhereTheLayoutSays) {
  std::string path = WriteFile(EncodeSendFaxState(ThreeRecipients()), "state3.lms");
  // The minus 1 drops the zero that ends the C++ literal, which Python would not accept in a
  // source file.
  std::string reader = WriteFile(std::vector<std::uint8_t>(kReader, kReader + sizeof kReader - 1), "reader.py");
  std::string out = lumaro::test::ShellOutput("python3 '" + reader + "' '" + path + "'");
  // Block 1 is 68 + 3 * 248 = 812 bytes. Each slot's size word reads 244, four less than the
  // 248-byte stride. In the last slot "Professorial" fills its 13-byte field exactly with its
  // zero, while 40, 70 and 50 characters come back as 32, 64 and 46, one less than field widths
  // 33, 65 and 47.
  EXPECT_EQ(out,
            "block 1 812\n"
            "present 1 1 1 0 count 3\n"
            "list=1 cover_mode=3 second=1 paper_mode=6 cover_on=1\n"
            "paper_on=1 pc_doc=2 type=2 time=1600000000 colour=1 resolution=3\n"
            "slot 17 244 Dr.|Grace|Hopper|Navy|555 0105|555 0106 ends\n"
            "slot 0 244 |Ada|Lovelace|Analytical Engines|555 1815| ends\n"
            "slot 9 244 Professorial|" + std::string(32, 'f') + "|Turing|" + std::string(64, 'c') + "|" +
                std::string(46, '9') + "|1 ends\n"
            "block 2 20 C:\\Covers\\Basic.cvr zero-ended\n"
            "block 3 16 Engines zero-ended\n"
            "block 4 16 Tuesday zero-ended\n");
}

TEST(SendFaxStateFileTest, ARoundTripKeepsEveryFieldAndWithoutCoverTextsThereAreNoStringBlocks) {
  SendFaxState s = ThreeRecipients();
  auto back = DecodeSendFaxState(EncodeSendFaxState(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->recipients.size(), 3u);
  EXPECT_EQ(back->recipients[0].last, "Hopper");
  EXPECT_EQ(back->recipients[2].title, "Professorial");
  EXPECT_EQ(back->subject->text, "Engines");
  EXPECT_EQ(back->resolution, 3u);
  // Only the texts go; the three recipients stay, so block 1 keeps its 812 bytes and the file is
  // that plus one 8-byte head.
  s.cover_name.reset();
  s.subject.reset();
  s.note.reset();
  std::vector<std::uint8_t> bare = EncodeSendFaxState(s);
  EXPECT_EQ(bare.size(), 8u + 812u) << "block 1 alone";
}

// A valid file with one recipient and a subject, to be damaged.
std::vector<std::uint8_t> OneRecipient() {
  SendFaxState s;
  // Both lengths are exact, text plus zero, so the file is 324 bytes for block 1 with its head, 16
  // for the subject and 14 for the note: 354 in all.
  s.subject = StateText{"Engines", 8};
  s.note = StateText{"Notes", 6};
  s.recipients = {{5, "", "Ada", "Lovelace", "", "555 1815", ""}};
  return EncodeSendFaxState(s);
}

// The two string flags are compared only when a state is restored; for a refused file they are
// just filled in as false.
struct BadFile {
  const char* what;
  std::vector<std::uint8_t> bytes;
  bool restored;       // a state comes back
  bool subject, note;  // and these strings with it
};

// Taking the vector by value leaves the caller's good file untouched. Four bytes are overwritten,
// so at + 4 must not pass the end.
std::vector<std::uint8_t> With(std::vector<std::uint8_t> b, std::size_t at, std::uint32_t value) {
  lumaro::StoreLE32(b.data() + at, value);
  return b;
}
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t size) {
  b.resize(size);
  return b;
}

TEST(SendFaxStateFileTest, DamagedFilesAreRefusedOrReadOnlyAsFarAsTheyHold) {
  const std::vector<std::uint8_t> good = OneRecipient();
  // Offset 324, where the subject block's head starts, as this state has no cover name: length at
  // 324, ID at 328, text from 332 to 339.
  const std::size_t block2 = 8 + 68 + 248;
  std::vector<std::uint8_t> unterminated = good;
  for (std::size_t i = 0; i < 8; ++i) unterminated[block2 + 8 + i] = 'x';  // the subject without its zero
  std::vector<std::uint8_t> slot_open = good;
  // The first name starts 21 bytes into the slot and is 33 wide, so this overwrites its closing
  // zero too and stops just before the last name.
  for (std::size_t i = 0; i < 33; ++i) slot_open[8 + 68 + 8 + 13 + i] = 'F';  // first name fills its field
  // Damage to block 1 refuses the file; damage after it costs only strings. The count must fit the
  // length exactly: 316 bytes mean one slot, so 2 (564 bytes) and 0 (68 bytes) both fail. A bad
  // subject block also loses the intact note behind it, since reading goes no further. In the last
  // case the header's note word is zeroed, and the note block still in the file is not returned.
  const BadFile cases[] = {
      {"whole", good, true, true, true},
      {"empty", {}, false, false, false},
      {"truncated in the block head", Cut(good, 6), false, false, false},
      {"truncated in the header", Cut(good, 50), false, false, false},
      {"truncated in the slot", Cut(good, 8 + 68 + 100), false, false, false},
      {"truncated in the subject block", Cut(good, block2 + 10), true, false, false},
      {"first block is not block 1", With(good, 4, 2), false, false, false},
      {"block 1 shorter than 68", With(good, 0, 60), false, false, false},
      {"count larger than block 1 holds", With(good, 8 + 16, 2), false, false, false},
      {"count smaller than block 1 holds", With(good, 8 + 16, 0), false, false, false},
      {"block 1 longer than 65535", With(good, 0, 70000), false, false, false},
      {"block 1 longer than the file", With(good, 0, 68 + 248 + 1000), false, false, false},
      {"subject block misnumbered", With(good, block2 + 4, 4), true, false, false},
      {"subject block longer than the file", With(good, block2, 60000), true, false, false},
      {"note absent but block 3 says subject", With(good, 8 + 8, 0), true, true, false},
  };
  for (const BadFile& c : cases) {
    auto s = DecodeSendFaxState(c.bytes);
    EXPECT_EQ(s.has_value(), c.restored) << c.what;
    if (!s) continue;
    EXPECT_EQ(s->subject.has_value(), c.subject) << c.what;
    EXPECT_EQ(s->note.has_value(), c.note) << c.what;
  }
  // A missing zero is no reason to refuse: the text ends where its block or field ends. The first
  // name thus comes back with 33 characters, one more than the encoder writes, and the last name
  // checked below shows that reading did not run on into the next field.
  auto open_subject = DecodeSendFaxState(unterminated);
  ASSERT_TRUE(open_subject && open_subject->subject);
  EXPECT_EQ(open_subject->subject->text, std::string(8, 'x')) << "ended within its block";
  auto open_slot = DecodeSendFaxState(slot_open);
  ASSERT_TRUE(open_slot);
  EXPECT_EQ(open_slot->recipients[0].first, std::string(33, 'F')) << "ended within its field";
  EXPECT_EQ(open_slot->recipients[0].last, "Lovelace");
}

}  // namespace
}  // namespace dialcard::test
