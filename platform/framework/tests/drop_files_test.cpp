// Files dropped on the main frame open as documents, from this process and
// from another; drop blocks that lie about their layout hold no names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/framework/tests/doc_program_fixture.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/drop_files.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace docprog {
namespace {

class DropFilesTest : public DocProgramTest {};

TEST_F(DropFilesTest, FilesDroppedInThisProcessOpen) {
  WriteFile("C:\\DOCS\\a.txt", "a");
  WriteFile("C:\\DOCS\\b.txt", "b");
  // A document is opened first so that the title changes when the dropped one arrives.
  ASSERT_TRUE(Start("C:\\DOCS\\a.txt"));
  EXPECT_FALSE(lumaro::dialog::DropFiles(Main(), {"C:\\DOCS\\b.txt"}, POINT{5, 5})) << "not accepting yet";
  DragAcceptFiles(Main(), TRUE);
  // The second name has 300 characters, more than MAX_PATH allows. It is passed over without
  // spoiling the drop, so b.txt stays the active document.
  ASSERT_TRUE(lumaro::dialog::DropFiles(Main(), {"C:\\DOCS\\b.txt", std::string(300, 'x')}, POINT{5, 5}));
  EXPECT_EQ(Title(Main()), "App - [b.txt]") << "the overlong name is skipped";
}

TEST_F(DropFilesTest, FilesDroppedFromAnotherProcessOpen) {
  WriteFile("C:\\DOCS\\far.txt", "far away\r\n");
  ASSERT_TRUE(Start());
  DragAcceptFiles(Main(), TRUE);
  // The window handle travels as decimal text, which the peer turns back into a handle before it
  // drops the file.
  lumaro::test::ChildProcess peer(FRAMEWORK_DROP_PEER, {std::to_string(Main().Value()), "C:\\DOCS\\far.txt"});
  // The drop reaches this window as a message, so this thread has to keep pumping until the title
  // changes; the limit is a minute. Waiting for the peer first would leave the message unserved.
  bool opened = lumaro::user::PumpMessagesUntil([&] { return Title(Main()) == "App - [far.txt]"; }, 60000);
  EXPECT_TRUE(opened) << Title(Main());
  auto result = peer.Wait(60000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0);
  auto* doc = static_cast<CTextDoc*>(Frame()->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->lines, std::vector<std::string>{"far away"});
}

TEST(DropBlock, BlocksThatRunPastTheirSizeHoldNoNames) {
  // Copies raw bytes into a global block, just as given. The caller owns the block and ends it
  // with DragFinish.
  auto block = [](std::vector<BYTE> bytes) {
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(g), bytes.data(), bytes.size());
    GlobalUnlock(g);
    return g;
  };
  // Builds the 20-byte header: the offset of the names in the first four bytes and the wide flag
  // in the last four. The drop point and the field after it stay zero.
  auto header = [](std::uint32_t offset, std::uint32_t wide) {
    std::vector<BYTE> b(20, 0);
    lumaro::StoreLE32(b.data(), offset);
    lumaro::StoreLE32(b.data() + 16, wide);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
    UINT names;
  } cases[] = {
      {"two names", [&] { auto b = header(20, 0); for (char c : std::string("a.txt\0b.txt\0\0", 13)) b.push_back(static_cast<BYTE>(c)); return b; }(), 2},
      {"the offset past the block", header(400, 0), 0},
      {"the offset inside the header", [&] { auto b = header(4, 0); b.push_back(0); return b; }(), 0},
      {"a name with no end", [&] { auto b = header(20, 0); for (char c : std::string("a.txt")) b.push_back(static_cast<BYTE>(c)); return b; }(), 0},
      {"no closing zero", [&] { auto b = header(20, 0); for (char c : std::string("a.txt\0", 6)) b.push_back(static_cast<BYTE>(c)); return b; }(), 0},
      {"wide names", [&] { auto b = header(20, 1); b.push_back(0); b.push_back(0); return b; }(), 0},
      {"shorter than a header", std::vector<BYTE>(8, 0), 0},
  };
  for (const Case& c : cases) {
    HGLOBAL g = block(c.bytes);
    // The index 0xFFFFFFFF asks for the number of names instead of a name.
    EXPECT_EQ(DragQueryFile(g, 0xFFFFFFFFu, nullptr, 0), c.names) << c.what;
    char name[8] = {};
    // The result is the length without the closing zero: 5 for "a.txt", which fits the 8-byte
    // buffer.
    EXPECT_EQ(DragQueryFile(g, 0, name, sizeof name), c.names ? 5u : 0u) << c.what;
    DragFinish(g);
  }
  // The block's layout: header, names, a second zero.
  HDROP made = lumaro::shell::MakeDropBlock({"ab"}, POINT{3, 4});
  // 20 bytes of header, two letters, the zero that ends the name and the zero that ends the list
  // make 24.
  ASSERT_EQ(GlobalSize(made), 24u);
  const auto* p = static_cast<const BYTE*>(GlobalLock(made));
  // Little-endian fields in order: names at offset 20, x = 3, y = 4, then two zero flags, and the
  // names from byte 20 on.
  const BYTE golden[24] = {20, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 0, 0};
  EXPECT_EQ(std::memcmp(p, golden, 24), 0);
  GlobalUnlock(made);
  POINT pt{};
  EXPECT_TRUE(DragQueryPoint(made, &pt));
  EXPECT_EQ(pt.x, 3);
  EXPECT_EQ(pt.y, 4);
  DragFinish(made);
}

}  // namespace
}  // namespace docprog
