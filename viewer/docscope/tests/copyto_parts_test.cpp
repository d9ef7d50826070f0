// The pieces of a Copy To hand-over that stand alone: the drop-files record
// (its bytes judged by Python's struct), the command line, the picture read
// as clipboard data from a file that may have changed, and the
// "COPYTO.Browse" rules.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "viewer/docscope/copyto/copyto_picture.h"
#include "viewer/docscope/copyto/program_start.h"

namespace {

class CopyToPartsTest : public lumaro::test::RootedTest {
 protected:
  std::vector<std::uint8_t> Bytes(HGLOBAL block) {
    std::vector<std::uint8_t> out(GlobalSize(block));
    if (const void* p = GlobalLock(block)) {
      std::memcpy(out.data(), p, out.size());
      GlobalUnlock(block);
    }
    return out;
  }
  void WriteFile(const std::string& windows_path, const std::string& bytes) {
    std::ofstream(root_.HostPath(windows_path), std::ios::binary) << bytes;
  }
};

TEST_F(CopyToPartsTest, TheDropFilesRecordHasItsFieldsAtTheirOffsetsAndTwoZerosAfterThePath) {
  HGLOBAL record = docscope::MakeDropFilesRecord("C:\\IMAGES\\copyto.bmp", POINT{-5, 300}, TRUE);
  ASSERT_TRUE(record);
  const std::vector<std::uint8_t> bytes = Bytes(record);
  GlobalFree(record);
  const std::vector<std::uint8_t> golden = {
      20, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
      'C', ':', '\\', 'I', 'M', 'A', 'G', 'E', 'S', '\\', 'c', 'o', 'p', 'y', 't', 'o', '.', 'b', 'm', 'p', 0, 0};
  EXPECT_EQ(bytes, golden);
}

TEST_F(CopyToPartsTest, PythonsStructReadsTheDropFilesRecord) {  // oracle
  HGLOBAL record = docscope::MakeDropFilesRecord("C:\\Program Files\\Lumaro\\copyto.bmp", POINT{160, 95}, FALSE);
  ASSERT_TRUE(record);
  const std::vector<std::uint8_t> bytes = Bytes(record);
  GlobalFree(record);
  const std::string file = root_.HostPath("C:\\drop.bin");
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::string script =
      "import struct,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "f=struct.unpack_from('<IiiII',b,0)\n"
      "name=b[f[0]:].split(b'\\0')[0].decode()\n"
      "print(f[0],f[1],f[2],f[3],f[4],name,b[-2:]==b'\\0\\0',len(b))\n";
  std::ofstream(root_.HostPath("C:\\drop.py")) << script;
  EXPECT_EQ(lumaro::test::ShellOutput("python3 " + root_.HostPath("C:\\drop.py") + " " + file),
            "20 160 95 0 0 C:\\Program Files\\Lumaro\\copyto.bmp True 56\n");
}

TEST_F(CopyToPartsTest, EachPartOfTheCommandLineIsQuotedWhenItHoldsABlank) {
  struct Case {
    const char* what;
    const char* program;
    const char* picture;
    const char* line;
  };
  const Case cases[] = {
      {"no blanks", "C:\\APPS\\PAINT.EXE", "C:\\IMAGES\\copyto.bmp", "C:\\APPS\\PAINT.EXE C:\\IMAGES\\copyto.bmp"},
      {"a picture under Program Files", "C:\\APPS\\PAINT.EXE", "C:\\Program Files\\Lumaro\\copyto.bmp",
       "C:\\APPS\\PAINT.EXE \"C:\\Program Files\\Lumaro\\copyto.bmp\""},
      {"a program with a blank", "C:\\My Apps\\Paint Shop.exe", "C:\\IMAGES\\copyto.bmp",
       "\"C:\\My Apps\\Paint Shop.exe\" C:\\IMAGES\\copyto.bmp"},
      {"both", "C:\\My Apps\\Paint.exe", "C:\\My Images\\copyto.bmp",
       "\"C:\\My Apps\\Paint.exe\" \"C:\\My Images\\copyto.bmp\""},
  };
  for (const Case& c : cases) EXPECT_EQ(docscope::CommandLineWithPicture(c.program, c.picture), c.line) << c.what;
}

TEST_F(CopyToPartsTest, ThePictureIsRenderedOnlyWhileItIsAWholeBitmapAndByItsOwnLength) {
  const std::string info(40, '\x01');
  struct Case {
    const char* what;
    std::string file;
    bool rendered;
    std::size_t size;
  };
  const Case cases[] = {
      {"both headers and bits", "BM" + std::string(12, '\0') + info + "pixels", true, 46},
      {"both headers exactly", "BM" + std::string(12, '\0') + info, true, 40},
      {"one byte short of the information header", "BM" + std::string(12, '\0') + info.substr(1), false, 0},
      {"a file header only", "BM" + std::string(12, '\0'), false, 0},
      {"not a bitmap any more", "GIF89a" + std::string(60, '\0'), false, 0},
      {"empty", "", false, 0},
  };
  for (const Case& c : cases) {
    WriteFile("C:\\copyto.bmp", c.file);
    HGLOBAL dib = docscope::ReadPictureDib("C:\\copyto.bmp");
    EXPECT_EQ(static_cast<bool>(dib), c.rendered) << c.what;
    if (!dib) continue;
    const std::vector<std::uint8_t> bytes = Bytes(dib);
    GlobalFree(dib);
    EXPECT_EQ(bytes.size(), c.size) << c.what;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.file.substr(14)) << c.what;
  }
  EXPECT_FALSE(docscope::ReadPictureDib("C:\\none.bmp")) << "a missing file";
}

TEST_F(CopyToPartsTest, BrowseRulesTakeZeroForMissingOrBadFieldsAndCutLongOnes) {
  struct Case {
    const char* what;
    std::string value;
    std::string window_class;
    int kind;
    bool visible_only;
    bool wait_appear;
    int tries;
  };
  const Case cases[] = {
      {"the splash rule", "SplashWnd,0,1,0,50", "SplashWnd", 0, true, false, 50},
      {"appear, anywhere below", "Editor,2,0,1,10", "Editor", 2, false, true, 10},
      {"fields missing", "SplashWnd,1", "SplashWnd", 1, false, false, 0},
      {"a class only", "SplashWnd", "SplashWnd", 0, false, false, 0},
      {"tries cut at three characters", "W,0,0,1,12345", "W", 0, false, true, 123},
      {"not numbers", "W,x,yes,one,many", "W", 0, false, false, 0},
      {"fields after the fifth ignored", "W,1,1,1,5,9,9", "W", 1, true, true, 5},
      {"a long class cut at 79", std::string(100, 'c') + ",0,0,0,1", std::string(79, 'c'), 0, false, false, 1},
      {"empty", "", "", 0, false, false, 0},
  };
  for (const Case& c : cases) {
    const docscope::BrowseRule rule = docscope::ParseBrowseRule(c.value);
    EXPECT_EQ(rule.window_class, c.window_class) << c.what;
    EXPECT_EQ(rule.kind, c.kind) << c.what;
    EXPECT_EQ(rule.visible_only, c.visible_only) << c.what;
    EXPECT_EQ(rule.wait_appear, c.wait_appear) << c.what;
    EXPECT_EQ(rule.tries, c.tries) << c.what;
  }
}

}  // namespace
