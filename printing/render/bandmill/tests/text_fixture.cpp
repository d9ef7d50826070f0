/*
 * Lays out text runs with a real face's metrics, serialises them as the little-endian packets the
 * text entry reads, and registers a printer for the tests to draw through. FaceRun fills a
 * PacketSpec with positions and a box, a test may then change single fields, and BuildPacket turns
 * the result into bytes. SetUp adds the driver before the printer that names it, and TearDown
 * closes the handle SetUp kept.
 */
#include "printing/render/bandmill/tests/text_fixture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/base/byte_order.h"
#include "platform/print/winspool.h"

namespace bandmill::test {

// Needs two entries in `positions`, x then y, for each character of `text`, since the loop below
// reads them unchecked.
std::vector<std::uint8_t> BuildPacket(const PacketSpec& s) {
  const std::uint32_t nameBytes = static_cast<std::uint32_t>(2 * (s.face.size() + 1));
  const std::uint32_t g = static_cast<std::uint32_t>(s.text.size());
  // 136 fixed bytes, the name with its terminator, two bytes per character plus a two-byte
  // terminator, and eight per position. "Arial" with three characters gives 138 + 12 + 30 = 180:
  // name at 136, text at 148, positions at 156.
  std::vector<std::uint8_t> p(138 + nameBytes + 10 * g, 0);
  lumaro::StoreLE32(p.data() + 4, static_cast<std::uint32_t>(p.size()));
  for (int i = 0; i < 4; ++i) lumaro::StoreLE32(p.data() + 16 + 4 * i, static_cast<std::uint32_t>(s.box[i]));
  lumaro::StoreLE32(p.data() + 48, static_cast<std::uint32_t>(s.unitsPerEm));
  lumaro::StoreLE32(p.data() + 52, s.charSet);
  lumaro::StoreLE32(p.data() + 56, s.pitchAndFamily);
  lumaro::StoreLE32(p.data() + 60, s.selection);
  for (int i = 0; i < 6; ++i) lumaro::StoreLE32(p.data() + 64 + 4 * i, std::bit_cast<std::uint32_t>(s.transform[i]));
  lumaro::StoreLE32(p.data() + 88, g);
  lumaro::StoreLE32(p.data() + 96, s.colour);
  const std::uint32_t text = 136 + nameBytes, positions = text + 2 * g + 2;
  lumaro::StoreLE32(p.data() + 124, 136);
  lumaro::StoreLE32(p.data() + 128, text);
  lumaro::StoreLE32(p.data() + 132, positions);
  // The zero fill supplies the terminators of both the name and the text.
  for (std::size_t i = 0; i < s.face.size(); ++i) lumaro::StoreLE16(p.data() + 136 + 2 * i, s.face[i]);
  for (std::uint32_t i = 0; i < g; ++i) {
    lumaro::StoreLE16(p.data() + text + 2 * i, s.text[i]);
    lumaro::StoreLE32(p.data() + positions + 8 * i, static_cast<std::uint32_t>(s.positions[2 * i]));
    lumaro::StoreLE32(p.data() + positions + 8 * i + 4, static_cast<std::uint32_t>(s.positions[2 * i + 1]));
  }
  return p;
}

std::string FaceFile(const char* family) {
  std::string out;
  FILE* f = popen((std::string("fc-match -f '%{file}' '") + family + "'").c_str(), "r");
  if (f == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, f)) out += buffer;
  // The format prints no newline, so the joined pieces are the bare path.
  pclose(f);
  return out;
}

PacketSpec FaceRun(const std::u16string& text, int ppem, std::int32_t x, std::int32_t y) {
  PacketSpec s;
  s.face = u"Arial";
  s.text = text;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Init_FreeType(&library);
  FT_New_Face(library, FaceFile("Liberation Sans").c_str(), 0, &face);
  const double scale = static_cast<double>(ppem) / face->units_per_EM;
  s.unitsPerEm = face->units_per_EM;
  s.transform[0] = s.transform[3] = static_cast<float>(scale);
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The pen stays fractional and only the stored positions are rounded, so rounding errors do not
  // add up along the run.
  double pen = x;
  for (char16_t c : text) {
    s.positions.push_back(static_cast<std::int32_t>(std::lround(pen)));
    s.positions.push_back(y);
    // Unscaled loading gives the advance in font units, which `scale` turns into pixels.
    FT_Load_Char(face, c, FT_LOAD_NO_SCALE);
    pen += face->glyph->advance.x * scale;
  }
  s.box[0] = x;
  // `y` is the baseline and rows grow downwards: the ascent is subtracted here and the descent
  // added below.
  s.box[1] = y - static_cast<std::int32_t>(std::lround(os2->usWinAscent * scale));
  s.box[2] = static_cast<std::int32_t>(std::lround(pen));
  s.box[3] = y + static_cast<std::int32_t>(std::lround(os2->usWinDescent * scale));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return s;
}

void TextPrinterTest::SetUp() {
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"Lumaro Test Driver");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
  driver.pDataFile = const_cast<LPWSTR>(u"lmtdrv.qxc");
  driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(kPrinter);
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_NE(printer_, nullptr);
}

void TextPrinterTest::TearDown() {
  if (printer_ != nullptr) ClosePrinter(printer_);
}

}  // namespace bandmill::test
