// The device INI's settings for scans without a dialog, as one table, and
// the hand-over record's bytes against Python's struct.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "apps/homebase/scan/scan_settings.h"
#include "apps/homebase/scan/scan_to_viewer_params.h"

namespace homebase {
namespace {

// The ten fields in wire order.
using Fields = std::array<std::int32_t, 10>;
// The expected rows are compared by position, so this order has to match the record's declaration
// and the column comment in Case.
Fields Of(const ScanToViewerParams& p) {
  return {p.x_resolution, p.y_resolution, p.bits_per_pixel, p.image_class, p.compression,
          p.brightness,   p.scale,        p.ocr,            p.crop,        p.reserved};
}
// A record as the last scan might have left it.
ScanToViewerParams Left() { return {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}; }

// A row without INI text stands for a null INI pointer, which is a different case from an INI
// whose keys are missing. The colour flag is used by the e-mail rows only.
struct Case {
  const char* what;
  std::optional<std::string> ini;  // none: no device INI
  bool email;
  bool colour_device;
  Fields expected;  // x, y, bits, class, compression, brightness, scale, OCR, crop, reserved
};

TEST(HandOffSettingsTest, TheDeviceIniGivesEachScanItsSettings) {
  // A value from 11 to 20 in an expected row marks a field the function must leave alone: 18 is
  // recognition, 19 crop and 20 the last field. The custom rows show the index rules: contrast 4
  // gives brightness 100 and 1 gives 25, while 9 is out of range and falls back to 50. For e-mail,
  // bilevel resolution 1 + 2 = 3 gives 200 dpi, but 3 + 2 = 5 is past the table and gives 150.
  const Case cases[] = {
      {"photo, the default type", "[SCAN]\n", false, false, {150, 150, 24, 6, 1, 50, 100, 18, 0, 20}},
      {"photo", "[SCAN]\nScanDocType=ScanDocTypePhoto\n", false, false, {150, 150, 24, 6, 1, 50, 100, 18, 0, 20}},
      {"text with recognition", "[SCAN]\nScanDocType=ScanDocTypeText\nScanOcr=ScanOcrOn\n", false, false,
       {300, 300, 1, 5, 4, 50, 100, 1, 2, 20}},
      {"text without", "[SCAN]\nScanDocType=ScanDocTypeText\n", false, false, {300, 300, 1, 5, 4, 50, 100, 0, 2, 20}},
      {"mixed", "[SCAN]\nScanDocType=ScanDocTypeMixed\n", false, false, {300, 300, 24, 6, 4, 50, 100, 18, 2, 20}},
      {"custom, every key missing", "[SCAN]\nScanDocType=ScanDocTypeCustom\n", false, false,
       {300, 300, 1, 5, 0, 50, 100, 0, 2, 20}},
      {"custom 75 dpi bilevel is 150, compression 0",
       "[SCAN]\nScanDocType=ScanDocTypeCustom\nCustomRes=0\nCustomBitdepth=0\nCustomCompress=0\n", false, false,
       {150, 150, 1, 5, 0, 50, 100, 0, 2, 20}},
      {"custom grey, high compression's default 39",
       "[SCAN]\nScanDocType=ScanDocTypeCustom\nCustomRes=0\nCustomBitdepth=1\nCustomCompress=0\nCustomContrast=4\n"
       "CustomCropStraight=1\n",
       false, false, {75, 75, 8, 6, 39, 100, 100, 0, 1, 20}},
      {"custom colour with its own levels",
       "[SCAN]\nScanDocType=ScanDocTypeCustom\nCustomRes=6\nCustomBitdepth=2\nCustomCompress=2\nCompressLo=7\n"
       "CustomContrast=1\nCustomCropStraight=0\n",
       false, false, {1200, 1200, 24, 6, 7, 25, 100, 0, 0, 20}},
      {"custom values beyond the tables",
       "[SCAN]\nScanDocType=ScanDocTypeCustom\nCustomRes=9\nCustomBitdepth=2\nCustomCompress=5\nCustomContrast=9\n"
       "CustomCropStraight=-3\n",
       false, false, {300, 300, 24, 6, 0, 50, 100, 0, 2, 20}},
      {"an unknown type leaves the record", "[SCAN]\nScanDocType=ScanDocTypePoster\n", false, false,
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"no device INI", std::nullopt, false, false, {300, 300, 24, 6, 4, 50, 100, 0, 19, 20}},
      {"e-mail bilevel at index 1 plus 2", "[ScanToEmail]\nImageType=0\nResolution=1\n", true, false,
       {200, 200, 1, 5, 4, 50, 100, 0, 1, 0}},
      {"e-mail bilevel, index 3 plus 2 is beyond the table", "[ScanToEmail]\nImageType=0\nResolution=3\n", true, false,
       {150, 150, 1, 5, 4, 50, 100, 0, 1, 0}},
      {"e-mail defaults, grey device", "", true, false, {150, 150, 8, 6, 4, 50, 100, 0, 1, 0}},
      {"e-mail defaults, colour device", "", true, true, {150, 150, 24, 6, 4, 50, 100, 0, 1, 0}},
      {"e-mail with every key",
       "[ScanToEmail]\nImageType=1\nResolution=4\nBrightness=0\nCompression=0\nCrop=0\n", true, true,
       {300, 300, 8, 6, 39, 0, 100, 0, 2, 0}},
      {"e-mail values beyond the tables",
       "[ScanToEmail]\nImageType=7\nResolution=-4\nBrightness=5\nCompression=3\nCrop=2\n", true, false,
       {150, 150, 24, 6, 0, 50, 100, 0, 1, 0}},
  };
  // The device's colour ability matters only where ImageType is missing: the defaults give 8 or 24
  // bits by device, while the out-of-range 7 gives 24 bits even for a grey device.
  for (const Case& c : cases) {
    std::optional<IniText> ini;
    if (c.ini) ini.emplace(*c.ini);
    // Every case starts from a new marked record, so nothing one case writes can hide a field the
    // next one fails to set.
    ScanToViewerParams p = Left();
    if (c.email) ApplyEmailSettings(ini ? &*ini : nullptr, c.colour_device, p);
    else ApplyDocTypeSettings(ini ? &*ini : nullptr, p);
    EXPECT_EQ(Of(p), c.expected) << c.what;
  }
}

TEST(HandOffSettingsTest, APresetScanBeforeAnyOtherHandsOverClassAndFullScale) {
  IniText ini("[SCAN]\nScanDocType=ScanDocTypePhoto\n");
  // Starting from zeros shows that the preset writes class and scale itself; if it relied on an
  // earlier scan, the first hand-over would carry a scale of 0 percent.
  ScanToViewerParams p;  // zero, as at the program's start
  ApplyDocTypeSettings(&ini, p);
  EXPECT_EQ(p.image_class, 6);
  EXPECT_EQ(p.scale, 100);
}

// Python's struct packs the ten fields; our bytes must be the same.
TEST(HandOffSettingsTest, TheRecordsBytesArePythonsLittleEndianInts) {
  // The process number in the name keeps test runs at the same time from writing to one file.
  std::string path = testing::TempDir() + "/handover_" + std::to_string(::getpid()) + ".bin";
  std::string command = "python3 -c \"import struct,sys; open(sys.argv[1],'wb').write(struct.pack('<10i', 300, 300, "
                        "24, 6, 4, -1, 100, 1, 2, -2147483648))\" " + path;
  // A missing python3 makes the command return non-zero, so the test fails here and does not
  // compare against an absent file.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(path, std::ios::binary);
  std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // The values exercise sign and byte order: 300 becomes 2c 01 00 00, -1 becomes ff ff ff ff and
  // INT32_MIN becomes 00 00 00 80. They must stay the same as the numbers in the command above.
  ScanToViewerBytes bytes = HandOverBytes({300, 300, 24, 6, 4, -1, 100, 1, 2, INT32_MIN});
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << "oracle: Python struct '<10i'";
}

TEST(HandOffSettingsTest, TheDialogsChoiceIsCopiedFieldByField) {
  // All ten values differ, even the two resolutions, so any swapped pair of fields shows up.
  ScanParameters chosen{200, 201, 8, 6, 4, 75, 100, 1, 2, 3};
  EXPECT_EQ(Of(FromScanParameters(chosen)), (Fields{200, 201, 8, 6, 4, 75, 100, 1, 2, 3}));
}

}  // namespace
}  // namespace homebase
