// The records an acquisition hands devgate, byte for byte, for the cases of
// the format table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scan/scanport/scan_startup.h"

namespace scanport::test {
namespace {

// Builds the scan and upload records from plain parameters and compares them with expected bytes,
// without a device or a fixture. Client wraps the parameters, ChooseImageFormat picks extension,
// type code and page limit, and the two Build functions fill the records from these. Hex prints
// bytes in memory order, two digits each, so little-endian fields show their low byte first: 300
// (0x012C) appears as 2C01.
std::string Hex(const void* bytes, std::size_t size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // Read as unsigned: a signed byte above 0x7F would be negative, and the shift below would
    // index before the digits.
    auto b = static_cast<const unsigned char*>(bytes)[i];
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

ScanClient Client(ScanParameters p, bool twain = false) {
  // Zeroing the client first makes the records depend on the parameters and the TWAIN flag alone.
  ScanClient c{};
  c.parameters = p;
  c.twainSession = twain ? 1 : 0;
  return c;
}

TEST(RecordsTest, EachCaseOfTheFormatTableHasItsRecords) {
  // The expected bytes open with 1A00, the record's own size of 26, then 0100 or 1800 for 1 or 24
  // bits. At 600 dpi the next word is 2C01 (300) and the two after it are 5802 (600); at 150 dpi
  // all three are 9600 (150).
  struct Case {
    const char* what;
    ScanParameters p;
    bool twain;
    const char* extension;
    WORD type;
    SHORT limit;
    const char* scan_parms;  // the 26 bytes
  } cases[] = {
      {"bi-level for OCR", {300, 300, 1, 5, 0, 50, 100, 1, 2, 1}, false, "tif", 12, 1,
       "1A0001002C012C012C0132000000000000000100000001000000"},
      {"bi-level", {300, 300, 1, 5, 0, 75, 100, 0, 1, 3}, false, "dcx", 11, 500,
       "1A0001002C012C012C014B000000010000000000000003000000"},
      {"24-bit at 600 dpi", {600, 600, 24, 6, 80, 50, 100, 0, 0, 2}, false, "jpg", 7, 1,
       "1A0018002C015802580232005000020000000000000002000000"},
      {"a TWAIN session's bi-level scan", {300, 300, 1, 5, 0, 50, 100, 0, 2, 7}, true, "bmp", 14, 1,
       "1A0001002C012C012C0132000000000000000000000000000000"},
      {"colour at 150 dpi", {150, 150, 24, 6, 80, 50, 100, 0, 0, 0}, false, "bmp", 14, 1,
       "1A00180096009600960032005000020000000000000000000000"},
  };
  for (const Case& c : cases) {
    ScanClient client = Client(c.p, c.twain);
    ImageFormat f = ChooseImageFormat(client);
    EXPECT_STREQ(f.extension, c.extension) << c.what;
    EXPECT_EQ(f.typeCode, c.type) << c.what;
    EXPECT_EQ(f.pageLimit, c.limit) << c.what;
    UpDnScanParms s = BuildScanParms(client);
    // Padding added to the structure stops the build here instead of shifting the hex text.
    static_assert(sizeof s == 26);
    EXPECT_EQ(Hex(&s, sizeof s), c.scan_parms) << c.what;
    UpDnUploadParms u = BuildUploadParms("C:\\scan\\qxlm1.tif", f);
    EXPECT_STREQ(u.path, "C:\\scan\\qxlm1.tif") << c.what;
    EXPECT_EQ(u.maxPages, c.limit) << c.what;
    EXPECT_EQ(u.reserved, 0) << c.what;
    EXPECT_EQ(u.outputFormat, c.type) << c.what;
  }
}

TEST(RecordsTest, CropModesAndDocumentTypesReachTheRecordAsCoded) {
  struct Case {
    // Crop modes 0 and 1 become 2 and 1, while 2 and the unknown 5 become 0. Document types 0 to 3
    // pass unchanged; 7 and -1 fall back to 0.
    LONG crop_mode, document_type;
    DWORD crop, doc;
  } cases[] = {{0, 0, 2, 0}, {1, 1, 1, 1}, {2, 2, 0, 2}, {5, 3, 0, 3}, {0, 7, 2, 0}, {0, -1, 2, 0}};
  for (const Case& c : cases) {
    UpDnScanParms s = BuildScanParms(Client({300, 300, 8, 6, 0, 50, 100, 0, c.crop_mode, c.document_type}));
    DWORD crop = s.crop, doc = s.docType;  // packed fields, copied out
    EXPECT_EQ(crop, c.crop) << c.crop_mode;
    EXPECT_EQ(doc, c.doc) << c.document_type;
  }
}

TEST(RecordsTest, APathLongerThanTheRecordIsCutAndTerminated) {
  std::string long_path(400, 'x');
  UpDnUploadParms u = BuildUploadParms(long_path.c_str(), {"tif", 12, 1});
  // 259 characters and the terminator fill 260 bytes, which is MAX_PATH.
  EXPECT_EQ(std::strlen(u.path), 259u);
}

}  // namespace
}  // namespace scanport::test
