/*
 * Writes capability files, reads them back and compares the fields with fixed values, then damages
 * files to check that they are refused. Bytes come from a prepared file, from a Python program or
 * from BuildCapabilityFile, which turns section text into records. BFDQXCFile checks the header
 * and directory and hands out record bytes; VPCapabilities decodes those records into the
 * structures and lists queried here. Disk tests place the file under a test root, since
 * VPCapabilities resolves the name given to it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"
#include "printing/printcore/bfd_qxc_file.h"
#include "printing/printcore/capability_file_format.h"
#include "printing/printcore/qxcbuild/capability_writer.h"
#include "printing/printcore/vp_capabilities.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers must check the
// size.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the length from the caller because escape entries carry their own count; the bytes need no
// terminator.
std::string Text(const std::uint8_t* bytes, std::size_t n) { return std::string(reinterpret_cast<const char*>(bytes), n); }

TEST(CapabilityFile, SimulatedPrinterReadsBackFieldForField) {
  std::vector<std::uint8_t> bytes = ReadFile(SIM_QXC_PATH);
  ASSERT_GT(bytes.size(), 8u);
  // Starts at 1 so that the 0 checked below proves the constructor stored its result.
  std::int32_t error = 1;
  VPCapabilities caps(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &error);
  ASSERT_EQ(error, 0);

  std::uint32_t index = 0;
  EXPECT_EQ(caps.GetPrinterIndex(&index), 0);
  EXPECT_EQ(index, 22u);
  char16_t text[40];
  EXPECT_EQ(caps.GetModelName(text), 0);
  EXPECT_EQ(std::u16string(text), u"QX 2040");
  EXPECT_EQ(caps.GetDeviceID(text), 0);
  EXPECT_EQ(std::u16string(text), u"MFG:Lumaro;MDL:QX 2040;CMD:PCL;");
  // One byte longer than the 40 read and zeroed first, so the text stays terminated even when the
  // field is full.
  char product[41] = {};
  EXPECT_EQ(caps.File().ReadRecord(qxc::kIdentity, 92, product, 40), 40u);
  EXPECT_STREQ(product, "Lumaro QX 2040");

  BASICINFO basic{};
  ASSERT_EQ(caps.GetBasicInfo(&basic), 0);
  EXPECT_EQ(basic.noDuplex, 1);
  EXPECT_EQ(basic.penCheckKind, 2u);
  PAPERRANGE range{};
  // Widths follow the first resolution and lengths the second: 1800 to 5100 at 600 per inch is 3
  // to 8.5 inches, 1500 to 4200 at 300 per inch is 5 to 14 inches.
  ASSERT_EQ(caps.GetCustomPaperRange(&range, 600, 300), 0);
  EXPECT_EQ(range.minWidth, 1800);
  EXPECT_EQ(range.maxWidth, 5100);
  EXPECT_EQ(range.minLength, 1500);
  EXPECT_EQ(range.maxLength, 4200);

  EncapsulatorData data{};
  data.value6 = 0xABCD;
  ASSERT_EQ(caps.GetEncapsulatorData(&data), 0);
  EXPECT_EQ(data.flagsB & 0x2u, 0u);  // no management-language binder
  EXPECT_EQ(data.compressionMethods, 0x19u);
  EXPECT_EQ(data.rasterFlags, 0x31u);
  EXPECT_EQ(data.pageFlags, 0x80u);
  EXPECT_EQ(data.encapsulatorType, 1u);
  EXPECT_EQ(data.value6, 0xABCDu);  // left as it was

  EscapeStruct table{};
  ASSERT_EQ(caps.FillEscapeTable(&table), 0);
  EXPECT_EQ(Text(table.entries[1].bytes, table.entries[1].length), "\033%-12345X");
  // An entry without an escape has length 0. Index 54 below is the last of the 55 entries.
  EXPECT_EQ(table.entries[2].length, 0);
  EXPECT_EQ(Text(table.entries[54].bytes, table.entries[54].length), "\033E");

  SupportedPaperSizes papers;
  ASSERT_EQ(caps.GetSupportedPaperSizes(papers), 0);
  EXPECT_EQ(papers.Count(), 3);
  // The index is a paper ID, not a position: the list holds three papers, yet 9 and 274 are found.
  // An unknown ID such as 99 gives end(), which must be ruled out before dereferencing.
  const PaperSizeDescriptor* letter = papers[1];
  ASSERT_NE(letter, papers.end());
  EXPECT_EQ(letter->nameId, 1001);
  EXPECT_EQ(letter->uiFlags, 0x0031);
  EXPECT_EQ(letter->flags, 0) << "letter is no booklet paper";
  EXPECT_EQ(letter->width, 2550);
  EXPECT_EQ(papers[9]->flags, 0) << "nor is A4";
  EXPECT_EQ(Text(letter->escape, letter->escapeLength), "\033&l2A");
  EXPECT_EQ(papers[99], papers.end());
  EXPECT_TRUE(papers.isSupported(274));

  SupportedMedia media;
  ASSERT_EQ(caps.GetSupportedMedia(media), 0);
  const MediaDescriptor* photo = media[2];
  ASSERT_NE(photo, media.end());
  EXPECT_EQ(photo->flags, 0x0001);
  EXPECT_EQ(photo->uiFlags, 0x06);
  EXPECT_EQ(photo->defaultQuality, 2);
  Res_2d res{};
  ASSERT_EQ(caps.GetGDIRes(&res, 0, 0), 0);
  EXPECT_EQ(res.x, 300);
  SupportedPaperSrc sources;
  ASSERT_EQ(caps.GetSupportedPaperSrc(sources), 0);
  EXPECT_EQ(sources.Count(), 2);
  // Sources are looked up by number too: 4 is found in a list of two.
  EXPECT_EQ(Text(sources[4]->escape, sources[4]->escapeLength), "\033&l4H");

  PrintMode mode{};
  // A default query carries mediaType -1 and still finds a mode here.
  ASSERT_EQ(caps.GetPrintMode(&mode, GetPrintModeParams()), 0);
  EXPECT_EQ(mode.componentCount, 4);
  EXPECT_EQ(mode.modeType, 1);
  EXPECT_EQ(mode.dyes[0].xResolution, 600);
  EXPECT_EQ(mode.dyes[1].depthCode, 1u);
  EXPECT_EQ(mode.getDyeInfoCMYBitDepth(), 1u);
  EXPECT_TRUE(mode.isMidPageModeSwitchAllowed());
  EXPECT_FALSE(mode.isDisableFWDepletion());

  std::uint16_t switches[6] = {};
  std::uint8_t raw[12];
  ASSERT_EQ(caps.File().ReadRecord(qxc::kAlertSwitches, 0, raw, 12), 12u);
  // The record holds six 16-bit values, low byte first; loading them bytewise does not depend on
  // the host's byte order or alignment.
  for (int i = 0; i < 6; ++i) switches[i] = lumaro::LoadLE16(raw + 2 * i);
  EXPECT_EQ(switches[0], 1);
  EXPECT_EQ(switches[5], 0);
  char version[128] = {};
  EXPECT_GT(caps.File().ReadRecord(qxc::kVersionText, 0, version, 128), 0u);
  EXPECT_STREQ(version, "6.0.0.");
  GPDPARAMS stats{};
  // The section is a record number. An absent one is no error: the call answers 0 and present
  // tells the difference.
  stats.section = 26;
  EXPECT_EQ(caps.GetQXCPrinterDataStats(&stats), 0);
  EXPECT_EQ(stats.present, 0u);
  stats.section = 1;
  EXPECT_EQ(caps.GetQXCPrinterDataStats(&stats), 0);
  EXPECT_EQ(stats.present, 1u);
  EXPECT_EQ(stats.size, 2208u);
}

class CapabilityFileOnDisk : public lumaro::test::RootedTest {};

TEST_F(CapabilityFileOnDisk, IndependentPythonWriterReadsBackTheSame) {
  std::string out = root_.path() + "/py.qxc";
  std::string command = std::string("python3 ") + QXC_PY_WRITER + " " + out;
  // Needs python3 on the host; a failing command ends the test before the file is looked for.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The leading ~ goes with a full path. A bare name such as SIM.QXC is looked up in the driver
  // directory, as the next test shows.
  std::string name = "~" + std::string("C:\\py.qxc");
  // Put it where the absolute name points.
  ASSERT_EQ(std::rename(out.c_str(), root_.HostPath("C:\\py.qxc").c_str()), 0);
  // Widening character by character is correct because the name is plain ASCII.
  std::u16string wideName(name.begin(), name.end());
  std::int32_t error = 1;
  VPCapabilities caps(wideName.c_str(), &error);
  ASSERT_EQ(error, 0);
  std::uint32_t index = 0;
  caps.GetPrinterIndex(&index);
  EXPECT_EQ(index, 31u);
  char16_t text[40];
  caps.GetModelName(text);
  EXPECT_EQ(std::u16string(text), u"Struct Model");
  caps.GetHelpFileName(text);
  EXPECT_EQ(std::u16string(text), u"PY.HLP");
  BASICINFO basic{};
  ASSERT_EQ(caps.GetBasicInfo(&basic), 0);
  EXPECT_EQ(basic.penCheckKind, 4u);
  EXPECT_EQ(basic.customRange[3], 6000);
  EncapsulatorData data{};
  ASSERT_EQ(caps.GetEncapsulatorData(&data), 0);
  EXPECT_EQ(data.flagsB, 2u);
  EXPECT_EQ(data.value9, 9u);
  EscapeStruct table{};
  ASSERT_EQ(caps.FillEscapeTable(&table), 0);
  EXPECT_EQ(Text(table.entries[54].bytes, table.entries[54].length), "\033%-12345X");
  SupportedPaperSizes papers;
  ASSERT_EQ(caps.GetSupportedPaperSizes(papers), 0);
  ASSERT_NE(papers[5], papers.end());
  EXPECT_EQ(papers[5]->flags, 1);
  EXPECT_EQ(papers[5]->uiFlags, 0x4000);
  EXPECT_EQ(papers[5]->landscapeAngle, 270);
  EXPECT_EQ(papers[5]->escapeLength, 6);
  SupportedMedia media;
  ASSERT_EQ(caps.GetSupportedMedia(media), 0);
  EXPECT_EQ(media[7]->flags, 2);
  EXPECT_EQ(media[7]->uiFlags, 0x18);
  Res_2d res{};
  // The two directions differ, so an exchange of x and y would show.
  ASSERT_EQ(caps.GetGDIRes(&res, 7, 2), 0);
  EXPECT_EQ(res.x, 1200);
  EXPECT_EQ(res.y, 600);
  SupportedPaperSrc sources;
  EXPECT_EQ(caps.GetSupportedPaperSrc(sources), 0);  // the section is optional
  EXPECT_EQ(sources.Count(), 0);
  GetPrintModeParams query;
  query.setMediaType(3);
  PrintMode mode{};
  // No mode fits media type 3, which has an error code of its own; the same query set to 7
  // succeeds.
  EXPECT_EQ(caps.GetPrintMode(&mode, query), kCapNoPrintMode);
  query.setMediaType(7);
  ASSERT_EQ(caps.GetPrintMode(&mode, query), 0);
  EXPECT_EQ(mode.modeId, 3);
  EXPECT_TRUE(mode.isDisableFWDepletion());
  EXPECT_EQ(mode.colorDepthKind, 0);
  EXPECT_EQ(mode.modeType, 3);
  EXPECT_EQ(mode.modeEntrySelector, 2);
  EXPECT_EQ(mode.dyes[1].depthCode, 16u);
  // The depth code is not the bit count: dye 1 has code 16 while the reported depth is 2.
  EXPECT_EQ(mode.getDyeInfoCMYBitDepth(), 2u);
  EXPECT_EQ(mode.mediaIndex, 4);
  EXPECT_EQ(mode.colorDoubling, 1);
}

TEST_F(CapabilityFileOnDisk, RelativeNameLiesInTheDriverDirectoryAndMissingFileIsInvalid) {
  std::int32_t error = 0;
  VPCapabilities missing(u"NOFILE.QXC", &error);
  EXPECT_EQ(error, kCapFileInvalid);
  BASICINFO basic{};
  // The failure stays with the object: later queries answer the same code as the constructor.
  EXPECT_EQ(missing.GetBasicInfo(&basic), kCapFileInvalid);
  std::string directory = root_.HostPath("C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86");
  // SIM_QXC_PATH must be a string literal, as it is joined to its neighbours at compile time.
  ASSERT_EQ(std::system(("mkdir -p '" + directory + "' && cp " SIM_QXC_PATH " '" + directory + "/SIM.QXC'").c_str()), 0);
  VPCapabilities found(u"SIM.QXC", &error);
  // The first constructor left kCapFileInvalid in error, so 0 can come only from the second.
  EXPECT_EQ(error, 0);
}

// Header, directory and record bytes of a file with one record.
TEST(CapabilityFile, ContainerGoldenBytes) {
  // Record 1 is written although the text names only the version. The header takes 8 bytes and two
  // directory entries 12 each, so data start at 32; 32 + 2208 = 2240 (0x8C0) is where the version
  // text "1" and its terminator follow.
  qxc::BuildResult built = qxc::BuildCapabilityFile("[version]\ntext = 1\n");
  ASSERT_EQ(built.error, "");
  const std::vector<std::uint8_t> expected = {
      'm', 'd', 'g', 0, 1, 0, 2, 0,                        // magic, version 1, two records
      1, 0, 0, 0, 32, 0, 0, 0, 0xA0, 0x08, 0, 0,           // record 1 at 32, 2208 bytes
      27, 0, 0, 0, 0xC0, 0x08, 0, 0, 2, 0, 0, 0};          // record 27 at 2240, 2 bytes
  ASSERT_EQ(built.bytes.size(), 32u + 2208u + 2u);
  EXPECT_EQ(std::vector<std::uint8_t>(built.bytes.begin(), built.bytes.begin() + 32), expected);
  EXPECT_EQ(built.bytes[2240], '1');
  EXPECT_EQ(built.bytes[2241], 0);
}

TEST(CapabilityFile, BadFilesAreRefusedNeverReadOutOfBounds) {
  std::vector<std::uint8_t> good = qxc::BuildCapabilityFile("[basic]\npens = 2\n").bytes;
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"magic only", {'m', 'd', 'g', 0}});
  auto badMagic = good;
  badMagic[3] = 1;
  cases.push_back({"bad magic", badMagic});
  auto truncated = good;
  truncated.resize(good.size() - 1);
  cases.push_back({"truncated record", truncated});
  auto lyingCount = good;
  // Byte 6 is the low byte of the record count. 200 entries would need 8 + 200 * 12 = 2408 bytes
  // for header and directory.
  lyingCount[6] = 200;
  cases.push_back({"directory past the end", lyingCount});
  auto lyingOffset = good;
  // Overwrites the offset in the first directory entry. Offset plus size may wrap in 32 bits:
  // 0xFFFFFFF0 + 2208 gives 2192, which would look like a position inside the file.
  lumaro::StoreLE32(&lyingOffset[8 + 4], 0xFFFFFFF0u);
  cases.push_back({"offset past the end", lyingOffset});
  for (const Case& c : cases) {
    BFDQXCFile file(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
    EXPECT_FALSE(file.IsValid()) << c.what;
    char buffer[8];
    EXPECT_EQ(file.ReadRecord(1, 0, buffer, 8), 0u) << c.what;
  }
  BFDQXCFile file(good.data(), static_cast<std::uint32_t>(good.size()));
  ASSERT_TRUE(file.IsValid());
  char buffer[32];
  // Record 3 is 20 bytes long, so 2 remain from offset 18. A start at its end, or an unknown
  // record, reads 0 bytes.
  EXPECT_EQ(file.ReadRecord(3, 18, buffer, 32), 2u);  // cut to the record
  EXPECT_EQ(file.ReadRecord(3, 20, buffer, 32), 0u);
  EXPECT_EQ(file.ReadRecord(99, 0, buffer, 32), 0u);

  // A lying escape length is cut to its entry; a list record of the wrong size is refused.
  auto lying = qxc::BuildCapabilityFile("[escape 3]\nbytes = \"ab\"\n[record 5]\nhex = 0102\n").bytes;
  std::uint32_t escapesAt = lumaro::LoadLE32(&lying[8 + 4]);
  // The first directory entry is the escape record. Its entries are 40 bytes each after 4 leading
  // bytes, so entry 3 starts at 124 with its 16-bit length; the remaining 38 bytes bound the
  // escape, whatever the length says.
  lumaro::StoreLE16(&lying[escapesAt + 4 + 40 * 3], 500);
  std::int32_t error = 1;
  VPCapabilities caps(lying.data(), static_cast<std::uint32_t>(lying.size()), &error);
  ASSERT_EQ(error, 0);
  EscapeStruct table{};
  ASSERT_EQ(caps.FillEscapeTable(&table), 0);
  EXPECT_EQ(table.entries[3].length, 38);
  SupportedPaperSizes papers;
  // Record 5 is the paper list; its 2 bytes cannot form one, and the list stays empty.
  EXPECT_EQ(caps.GetSupportedPaperSizes(papers), kCapRecordMissing);
  EXPECT_EQ(papers.Count(), 0);
}

TEST(CapabilityWriter, ErrorsNameTheLine) {
  // Messages are compared whole, so their wording is fixed as well as the line, which counts from
  // 1. The long escape has 40 characters, two more than an entry can hold.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"pens = 2\n", "line 1: a value outside any section"},
      {"[basic]\npens = two\n", "line 2: 'two' is not a number"},
      {"[basic]\ncolour = 1\n", "line 2: unknown key 'colour' in [basic]"},
      {"[escape 55]\n", "line 1: escape entries are numbered 0 to 54"},
      {"[escape 1]\nbytes = \"0123456789012345678901234567890123456789\"\n", "line 2: escape longer than 38 bytes"},
      {"[paper]\n", "line 1: [paper] needs a number"},
      {"[wheel 1]\n", "line 1: unknown section [wheel]"},
      {"[basic]\n[basic]\n", "line 2: [basic] given twice"},
      {"[alert 4]\ndata = 0102\n", "line 2: alert data are 13 bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(qxc::BuildCapabilityFile(c.text).error, c.error) << c.text;
}

}  // namespace
