// The scan dialog's saved settings: what a [SCAN] section seeds, what a
// choice writes back (read with crudini), and the scan parameters a choice
// gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "scan/scanport/scan_settings.h"

namespace scanport::test {
namespace {

constexpr char kIni[] = "C:\\Lumaro\\Data\\device.ini";

class ScanSettingsTest : public lumaro::test::RootedTest {
 protected:
  void WriteIni(const std::string& text) {
    std::filesystem::path host = root_.HostPath(kIni);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host) << text;
  }
  // A key of [SCAN] as crudini reads it, "<none>" when it is not there.
  std::string Key(const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(kIni) + "' SCAN " + key +
                                                " 2>/dev/null || echo '<none>'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

std::string Fields(const ScanUIParameters& p) {
  const LONG* f = &p.ocr;
  std::string s;
  for (int i = 0; i < 12; ++i) s += (i ? " " : "") + std::to_string(f[i]);
  return s;
}

TEST_F(ScanSettingsTest, TheSectionSeedsTheRecordWithEachFieldInItsRange) {
  struct Case {
    const char* what;
    const char* section;
    DialogKind kind;
    const char* fields;  // the twelve fields in order
  } cases[] = {
      {"empty section: photo, colour, 150 dpi, normal, medium, no crop", "", DialogKind::kSuite,
       "0 2 2 2 0 1 0 0 0 0 0 2"},
      {"text with OCR on", "ScanDocType=ScanDocTypeText\nScanOcr=ScanOcrOn\n", DialogKind::kSuite,
       "1 2 2 2 1 1 0 0 0 0 0 2"},
      {"OCR on counts only for text", "ScanDocType=ScanDocTypeMixed\nScanOcr=ScanOcrOn\n", DialogKind::kSuite,
       "0 2 2 2 2 1 0 0 0 0 0 2"},
      {"a saved custom choice and its tips",
       "ScanDocType=ScanDocTypeCustom\nCustomContrast=4\nCustomBitdepth=0\nCustomRes=5\nCustomCompress=2\n"
       "CustomCropStraight=1\nCustomNoEnlgDYK=1\nCustomNoOcrDYK=1\nCustomNo300DYK=1\nCustomNo600DYK=1\n"
       "CustomNo1200DYK=1\n",
       DialogKind::kSuite, "0 4 0 5 3 2 1 1 1 1 1 1"},
      {"values out of range count as missing",
       "ScanDocType=Custom\nCustomRes=99\nCustomBitdepth=7\nCustomContrast=12\nCustomCompress=3\n"
       "CustomCropStraight=9\nCustomNo600DYK=2\n",
       DialogKind::kSuite, "0 2 2 2 0 1 0 0 0 0 0 2"},
      {"negative and wordy values count as missing", "CustomRes=-5\nCustomContrast=3x\nCustomCompress=-2\n",
       DialogKind::kSuite, "0 2 2 2 0 1 0 0 0 0 0 2"},
      {"TWAIN: 1200 dpi becomes 150, OCR and its tips are not read",
       "ScanDocType=ScanDocTypeText\nScanOcr=ScanOcrOn\nCustomRes=6\nCustomNoOcrDYK=1\nCustomNo300DYK=1\n"
       "CustomNo600DYK=1\n",
       DialogKind::kTwain, "0 2 2 2 1 1 0 0 0 1 0 2"},
      {"TWAIN modal: 600 dpi becomes 150", "CustomRes=5\n", DialogKind::kTwainModal, "0 2 2 2 0 1 0 0 0 0 0 2"},
  };
  for (const Case& c : cases) {
    WriteIni(std::string("[SCAN]\n") + c.section);
    EXPECT_EQ(Fields(SeedScanSettings(kIni, c.kind)), c.fields) << c.what;
  }
  WriteIni("[SCAN]\nCustomRes=" + std::string(300, '4') + "\n");
  EXPECT_EQ(SeedScanSettings(kIni, DialogKind::kSuite).resolution, 2) << "a 300-character value";
  EXPECT_EQ(Fields(SeedScanSettings("", DialogKind::kSuite)), "0 2 2 2 0 1 0 0 0 0 0 2") << "no INI name";
}

TEST_F(ScanSettingsTest, AChoiceWritesTheTipKeysForItsKindAndTheCustomKeysOnlyForCustom) {
  struct Case {
    const char* what;
    LONG document_type;
    DialogKind kind;
    const char* ocr_tip;  // "CustomNoOcrDYK"
    const char* tip600;   // "CustomNo600DYK"
    const char* res;      // "CustomRes"
  } cases[] = {
      {"suite, photo: tips, no custom keys", 0, DialogKind::kSuite, "1", "1", "<none>"},
      {"suite, custom: the five keys too", 3, DialogKind::kSuite, "1", "1", "4"},
      {"TWAIN modeless: only the no-enlargement tip", 3, DialogKind::kTwain, "<none>", "<none>", "4"},
      {"TWAIN modal: the 600 and 1200 tips too", 0, DialogKind::kTwainModal, "<none>", "1", "<none>"},
  };
  for (const Case& c : cases) {
    WriteIni("[SCAN]\n");
    ScanUIParameters choice{0, 3, 1, 4, c.document_type, 0, 1, 1, 1, 1, 1, 0};
    WriteScanSettings(kIni, choice, c.kind);
    EXPECT_EQ(Key("CustomNoEnlgDYK"), "1") << c.what;
    EXPECT_EQ(Key("CustomNoOcrDYK"), c.ocr_tip) << c.what;
    EXPECT_EQ(Key("CustomNo600DYK"), c.tip600) << c.what;
    EXPECT_EQ(Key("CustomRes"), c.res) << c.what;
    if (c.document_type == 3) {
      EXPECT_EQ(Key("CustomContrast"), "3") << c.what;
      EXPECT_EQ(Key("CustomBitdepth"), "1") << c.what;
      EXPECT_EQ(Key("CustomCompress"), "0") << c.what;
      EXPECT_EQ(Key("CustomCropStraight"), "0") << c.what;
    }
  }
  std::filesystem::remove(root_.HostPath(kIni));
  WriteScanSettings("", ScanUIParameters{}, DialogKind::kSuite);
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath(kIni))) << "no INI name: nothing written";
}

std::string Parameters(const ScanParameters& p) {
  return std::to_string(p.xResolution) + "x" + std::to_string(p.yResolution) + " " + std::to_string(p.bitsPerPixel) +
         "/" + std::to_string(p.imageClass) + " c" + std::to_string(p.compression) + " b" +
         std::to_string(p.brightness) + " s" + std::to_string(p.scale) + " o" + std::to_string(p.ocr) + " crop" +
         std::to_string(p.cropMode) + " t" + std::to_string(p.documentType);
}

TEST_F(ScanSettingsTest, AChoiceGivesTheScanParametersOfTheMappingTable) {
  WriteIni("[SCAN]\nCompressMed=7\nCompressLo=70000\n");
  DeviceCompression device = ReadDeviceCompression(kIni);
  EXPECT_EQ(device.high, 39) << "missing CompressHi";
  EXPECT_EQ(device.low, 70000 & 0xFFFF) << "cut to 16 bits";
  struct Case {
    const char* what;
    ScanUIParameters choice;
    DialogKind kind;
    const char* parameters;
  } cases[] = {
      {"custom black and white at 300 dpi", {0, 2, 0, 4, 3, 1, 0, 0, 0, 0, 0, 2}, DialogKind::kSuite,
       "300x300 1/5 c0 b50 s100 o0 crop2 t0"},
      {"mixed, medium compression", {0, 2, 2, 4, 2, 1, 0, 0, 0, 0, 0, 2}, DialogKind::kSuite,
       "300x300 24/6 c7 b50 s100 o0 crop2 t3"},
      {"photo, grey, low, lightest, crop photo", {0, 0, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0}, DialogKind::kSuite,
       "150x150 8/6 c4464 b0 s100 o0 crop0 t2"},
      {"text with OCR", {1, 2, 0, 4, 1, 1, 0, 0, 0, 0, 0, 2}, DialogKind::kSuite,
       "300x300 1/5 c0 b50 s100 o1 crop2 t1"},
      {"indexes out of their tables", {0, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 9}, DialogKind::kSuite,
       "300x300 24/6 c0 b50 s100 o0 crop2 t0"},
      {"1200 dpi, darkest, high", {0, 4, 2, 6, 3, 0, 0, 0, 0, 0, 0, 1}, DialogKind::kSuite,
       "1200x1200 24/6 c39 b100 s100 o0 crop1 t0"},
      {"modal TWAIN: black and white at 75 dpi is 150", {0, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2},
       DialogKind::kTwainModal, "150x150 1/5 c0 b25 s100 o0 crop2 t77"},
      {"modal TWAIN: an unknown image type is one bit", {0, 3, 5, 1, 2, 1, 0, 0, 0, 0, 0, 2},
       DialogKind::kTwainModal, "100x100 1/5 c0 b75 s100 o0 crop2 t77"},
      {"modeless TWAIN: black and white at 75 dpi stays 75", {0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 2},
       DialogKind::kTwain, "75x75 1/5 c0 b50 s100 o0 crop2 t0"},
  };
  for (const Case& c : cases) {
    ScanParameters out{};
    out.documentType = 77;  // what the modal TWAIN dialog leaves
    ApplyScanChoice(c.choice, device, c.kind, out);
    EXPECT_EQ(Parameters(out), c.parameters) << c.what;
  }
}

}  // namespace
}  // namespace scanport::test
