// An outside reader of the CVR layout: Python's struct module unpacks the
// fields of a file CAnnFile wrote, at the offsets of the format.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "annotate/markup/ann_file.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"

namespace {

class CvrOracle : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { lumaro::test::WriteRootFile(root_, "C:\\DOCS\\README.TXT", "x"); }
};

// Python's struct module reads the offsets of a written file.
TEST_F(CvrOracle, StructUnpacksTheFields) {
  CAnnFile file{HWND()};
  RECT line_box{300, 40, 100, 200};
  file.AddDrawObject(kLine, &line_box);
  file.Write(HINSTANCE(), "C:\\DOCS\\LINE.ANN");
  const std::string host = root_.HostPath("C:\\DOCS\\LINE.ANN");
  const std::string out = root_.path() + "/oracle.txt";
  const std::string cmd = "python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
                          "print(d[:20]==b'CoverPage Template\\x1a\\x00', struct.unpack_from('<IH',d,20), "
                          "struct.unpack_from('<hhhhHHHHHH',d,26), struct.unpack_from('<HHhIIh',d,64))\" '" +
                          host + "' > '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::FILE* f = std::fopen(out.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  EXPECT_EQ(std::string(line),
            "True (4098, 1) (17, 3, 300, 40, 100, 200, 0, 1, 0, 1) (0, 2, 0, 16777215, 16777215, 0)\n");
}

}  // namespace
