// Capability records through the printer's capability file name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "printing/toolbox/carepanel/capability_access.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"

namespace carepanel {
namespace {

using carepanel_test::DefineModelPrinter;
using carepanel_test::WriteCapabilityFile;

// Checks how the product name is read through a printer's capability file, for files from two
// writers and for damaged, missing or foreign ones. A printer is defined with a file name first,
// then opened by name and port, then its name is read. The helper builds a record of zeros with
// the product name from byte 92 on, cut where the record ends.
std::vector<std::uint8_t> Identity(std::size_t size, const std::string& product) {
  std::vector<std::uint8_t> r(size, 0);
  for (std::size_t i = 0; i < product.size() && 92 + i < size; ++i) r[92 + i] = static_cast<std::uint8_t>(product[i]);
  return r;
}

TEST(CapabilityAccess, ProductNameFromEachWriter) {
  lumaro::test::TestRoot root;
  carepanel_test::CopySimulatedCapabilities();
  DefineModelPrinter(u"Built", u"LPT1:", "Lumaro QX 2040");
  std::string out = root.HostPath("C:\\PY.QXC");
  // The file must exist before the printer that names it is opened, and a writer that failed would
  // otherwise look like a reading error.
  ASSERT_EQ(std::system((std::string("python3 ") + QXC_PY_WRITER + " " + out).c_str()), 0);
  DefineModelPrinter(u"Python", u"LPT2:", "Lumaro QX 2040", "~C:\\PY.QXC");

  CapabilityAccess built(u"Built", u"LPT1:");
  ASSERT_TRUE(built.Valid());
  EXPECT_EQ(ReadProductName(built), u"Lumaro QX 2040");
  CapabilityAccess python(u"Python", u"LPT2:");
  ASSERT_TRUE(python.Valid());
  EXPECT_EQ(ReadProductName(python), u"Py Writer");
  EXPECT_EQ(python.RecordSize(2), 256);
  // A record number the directory lacks reads nothing.
  char buffer[4] = {};
  // A missing record has size 0, while a printer without a reader answers -1, as the last test's
  // end shows.
  EXPECT_EQ(python.RecordSize(250), 0);
  EXPECT_EQ(python.ReadRecord(250, 0, buffer, sizeof buffer), 0);
}

TEST(CapabilityAccess, BadCapabilityData) {
  lumaro::test::TestRoot root;
  const std::string forty(40, 'N');
  // The name starts at byte 92, so a record of 100 bytes holds 100 - 92 = 8 of its characters,
  // "Shortene". The 60-byte record ends before the name and gives an empty one.
  WriteCapabilityFile("C:\\SHORT.QXC", {{2, Identity(100, "Shortened Name")}});
  WriteCapabilityFile("C:\\TINY.QXC", {{2, Identity(60, "")}});
  // Forty characters fill the name field with no terminating zero; "TAIL" behind them must not be
  // read as part of the name.
  WriteCapabilityFile("C:\\FULL.QXC", {{2, Identity(256, forty + "TAIL")}});
  std::ofstream(root.HostPath("C:\\FOREIGN.QXC")) << "not a capability file at all, but long enough";
  std::ofstream(root.HostPath("C:\\CUT.QXC")) << "mdg";
  const struct {
    const char* what;
    const char* file;  // null: no "QXCFileName"
    bool valid;
    std::u16string product;
  } cases[] = {
      {"record 2 of 100 bytes gives the 8 bytes there", "~C:\\SHORT.QXC", true, u"Shortene"},
      {"record 2 ending before the name", "~C:\\TINY.QXC", true, u""},
      {"a name filling its 40 bytes", "~C:\\FULL.QXC", true, std::u16string(40, u'N')},
      {"a missing file", "~C:\\MISSING.QXC", false, u""},
      {"a foreign file", "~C:\\FOREIGN.QXC", false, u""},
      {"a short file", "~C:\\CUT.QXC", false, u""},
      {"an empty file name", "", false, u""},
  };
  int port = 1;
  for (const auto& c : cases) {
    // One digit is made from the case's number, so each case has its own printer and port, and the
    // table can hold at most nine cases.
    std::u16string name = u"P" + std::u16string(1, static_cast<char16_t>(u'0' + port));
    std::u16string portName = u"LPT" + std::u16string(1, static_cast<char16_t>(u'0' + port)) + u":";
    ++port;
    DefineModelPrinter(name, portName, "Lumaro QX 2040", c.file);
    CapabilityAccess access(name, portName);
    EXPECT_EQ(access.Valid(), c.valid) << c.what;
    EXPECT_EQ(ReadProductName(access), c.product) << c.what;
  }
  CapabilityAccess unknown(u"Nobody", u"LPT9:");
  EXPECT_FALSE(unknown.Valid());
  EXPECT_FALSE(unknown.HasReader());
  EXPECT_EQ(unknown.RecordSize(2), -1);
}

}  // namespace
}  // namespace carepanel
