// Metafile files: the records a recording writes, field by field, and files
// from anyone that lie about their sizes, refused at load or skipped at
// playback, never read outside their records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/base/byte_order.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/tests/gdi_test_util.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::LoadLE16;
using lumaro::LoadLE32;
using lumaro::StoreLE16;
using lumaro::StoreLE32;
using lumaro::test::MemoryCanvas;

// A small page: a font, a pen, a palette, text, a line and a picture.
std::vector<uint8_t> SamplePage() {
  // The description is two strings, each with its zero, and the literal's own terminator closes
  // the list: 5 + 5 + 1 = 11 characters.
  HDC rec = CreateEnhMetaFileA(nullptr, nullptr, nullptr, "test\0page\0");
  LOGFONTW lf{};
  lf.lfHeight = -16;
  std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  // CreateFontIndirectW knows no DC, so the font can enter the recording only here, where it is
  // selected. It takes handle slot 1, the pen slot 2; slot 0 is the metafile's own.
  SelectObject(rec, font);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(rec, pen);
  // LOGPALETTE declares a single entry, so the second one follows it in memory to match the count
  // of 2.
  struct {
    LOGPALETTE log;
    PALETTEENTRY more[1];
  } pal{{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
  HPALETTE palette = CreatePalette(&pal.log);
  SelectPalette(rec, palette, FALSE);
  RealizePalette(rec);
  SetBkMode(rec, TRANSPARENT);
  TextOutW(rec, 2, 2, u"Hi", 2);
  MoveToEx(rec, 0, 30, nullptr);
  LineTo(rec, 40, 30);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Blue, green, red for each pixel, and rows of 6 bytes padded to 8. Both rows are red then
  // green, so the picture stretched to 8 x 8 at (30, 2) is red in columns 30 to 33 and green in 34
  // to 37.
  uint8_t bits[16] = {0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0};
  StretchDIBits(rec, 30, 2, 8, 8, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  // Deleted while the recording is open, so the pen leaves a delete record (40). The font and the
  // palette are deleted after the close and leave none.
  DeleteObject(pen);
  HENHMETAFILE m = CloseEnhMetaFile(rec);
  DeleteObject(font);
  DeleteObject(palette);
  // Asked without a buffer, the call answers the size; the second call fills it.
  std::vector<uint8_t> out(GetEnhMetaFileBits(m, 0, nullptr));
  GetEnhMetaFileBits(m, static_cast<UINT>(out.size()), out.data());
  DeleteEnhMetaFile(m);
  return out;
}

struct RecordAt {
  uint32_t type;
  size_t offset;
};

// Walks the records by the type and size that open each of them. A record of size 0 is still
// listed but ends the walk, which would otherwise stay on it forever; fewer than 8 bytes left over
// end it too.
std::vector<RecordAt> Records(const std::vector<uint8_t>& bytes) {
  std::vector<RecordAt> out;
  for (size_t pos = 0; pos + 8 <= bytes.size();) {
    uint32_t size = LoadLE32(&bytes[pos + 4]);
    out.push_back(RecordAt{LoadLE32(&bytes[pos]), pos});
    if (size == 0) break;
    pos += size;
  }
  return out;
}

// Gives the offset of the first record of the type, so Find(b, 37) is the font's selection and not
// the pen's. When there is none the test fails but goes on with offset 0, the header.
size_t Find(const std::vector<uint8_t>& bytes, uint32_t type) {
  for (const auto& r : Records(bytes))
    if (r.type == type) return r.offset;
  ADD_FAILURE() << "no record " << type;
  return 0;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { StoreLE32(&b[at], v); }

// Removes a record and mends the header's byte and record counts.
void Remove(std::vector<uint8_t>& b, uint32_t type) {
  // The size has to be read before the erase, which moves the next record to this offset.
  size_t at = Find(b, type), size = LoadLE32(&b[at + 4]);
  b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + size));
  Put32(b, 48, static_cast<uint32_t>(b.size()));
  Put32(b, 52, LoadLE32(&b[52]) - 1);
}

class MetafileFileTest : public lumaro::test::RootedTest {
 protected:
  // Goes through a real file so that the loader itself is tested. The stream is a temporary: it is
  // flushed and closed at the end of its statement, before GetEnhMetaFileA opens the file. The
  // next call overwrites it.
  HENHMETAFILE Load(const std::vector<uint8_t>& bytes) {
    std::ofstream(root_.HostPath("C:\\T.EMF"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return GetEnhMetaFileA("C:\\T.EMF");
  }
};

TEST_F(MetafileFileTest, TheRecordsHaveTheirDocumentedLayout) {
  std::vector<uint8_t> b = SamplePage();
  // Guards the fixed offsets read below, which all lie inside a header of 108 bytes.
  ASSERT_GE(b.size(), 108u);
  EXPECT_EQ(LoadLE32(&b[0]), 1u);                  // EMR_HEADER
  EXPECT_EQ(LoadLE32(&b[40]), 0x464D4520u);        // " EMF"
  EXPECT_EQ(LoadLE32(&b[44]), 0x10000u);           // version
  EXPECT_EQ(LoadLE32(&b[48]), b.size());           // nBytes
  EXPECT_EQ(LoadLE32(&b[52]), Records(b).size());  // nRecords
  EXPECT_EQ(LoadLE32(&b[60]), 11u);                // "test\0page\0\0" in characters
  EXPECT_EQ(LoadLE32(&b[64]), 108u);
  EXPECT_EQ(LoadLE32(&b[72]), 1024u);  // the screen's pixels
  EXPECT_EQ(LoadLE32(&b[76]), 768u);
  std::vector<uint32_t> types;
  for (const auto& r : Records(b)) types.push_back(r.type);
  // Font made and selected (82, 37), pen the same (38, 37), palette made, selected and realised
  // (49, 48, 52), then background mode, text, move, line, picture, the pen's deletion and the end
  // record.
  EXPECT_EQ(types, (std::vector<uint32_t>{1, 82, 37, 38, 37, 49, 48, 52, 18, 84, 27, 54, 81, 40, 14}));
  size_t text = Find(b, 84);
  EXPECT_EQ(LoadLE32(&b[text + 4]), 76u + 4 + 8);  // fixed part, "Hi" padded, two advances
  EXPECT_EQ(LoadLE32(&b[text + 36]), 2u);          // reference point
  EXPECT_EQ(LoadLE32(&b[text + 44]), 2u);          // characters
  EXPECT_EQ(LoadLE32(&b[text + 48]), 76u);         // offString
  EXPECT_EQ(LoadLE16(&b[text + 76]), u'H');
  EXPECT_EQ(LoadLE32(&b[text + 72]), 80u);  // offDx
  size_t eof = Find(b, 14);
  EXPECT_EQ(LoadLE32(&b[eof + 4]), 20u);
  // The end record repeats its size in its last field, so that it can be found from the end of the
  // file.
  EXPECT_EQ(LoadLE32(&b[eof + 16]), 20u);
}

TEST_F(MetafileFileTest, FilesThatLieAreRefusedAtLoad) {
  const std::vector<uint8_t> good = SamplePage();
  // The unspoiled file has to load, or the refusals below would prove nothing.
  ASSERT_TRUE(Load(good));
  // Every case spoils a sound copy in one place. The text record, for example, is 88 bytes long:
  // advances moved from offset 80 to 84 would end at 84 + 8 = 92. The end record is 20 bytes and
  // last in the file, so a size of 24 runs 4 bytes past it.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"shorter than the header", [](auto& b) { b.resize(60); }},
      {"no header first", [](auto& b) { Put32(b, 0, 2); }},
      {"wrong signature", [](auto& b) { Put32(b, 40, 0x464D4521); }},
      {"a record of size 0", [](auto& b) { Put32(b, Find(b, 27) + 4, 0); }},
      {"a size not a multiple of 4", [](auto& b) { Put32(b, Find(b, 27) + 4, 17); }},
      {"a record running past the file", [](auto& b) { Put32(b, Find(b, 14) + 4, 24); }},
      {"a total size that disagrees", [](auto& b) { Put32(b, 48, static_cast<uint32_t>(b.size() + 4)); }},
      {"a record count that disagrees", [](auto& b) { Put32(b, 52, LoadLE32(&b[52]) + 1); }},
      {"a handle table of 2^32", [](auto& b) { Put32(b, 56, 0xFFFFFFFF); }},
      {"more handles than records", [](auto& b) { Put32(b, 56, 0xFFFF); }},
      {"a description past the header", [](auto& b) { Put32(b, 64, 4000); }},
      {"a text offset past the record", [](auto& b) { Put32(b, Find(b, 84) + 48, 4000); }},
      {"a character count past the record", [](auto& b) { Put32(b, Find(b, 84) + 44, 0x40000000); }},
      {"advances past the record", [](auto& b) { Put32(b, Find(b, 84) + 72, 84); }},
      {"DIB bits beyond the record", [](auto& b) { Put32(b, Find(b, 81) + 60, 0x7FFFFFF0); }},
      {"a DIB header of a huge picture", [](auto& b) { Put32(b, Find(b, 81) + 80 + 4, 0x7FFFFFFF); }},
      {"a DIB header of no format", [](auto& b) { StoreLE16(&b[Find(b, 81) + 80 + 14], 7); }},
      {"a palette of 65535 entries in 24 bytes", [](auto& b) { StoreLE16(&b[Find(b, 49) + 14], 0xFFFF); }},
      {"a font record without its font", [](auto& b) { Put32(b, Find(b, 82) + 4, 12); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.spoil(bad);
    HENHMETAFILE m = Load(bad);
    EXPECT_FALSE(m);
    // Matters only when a bad file was loaded after all and the check above has failed.
    DeleteEnhMetaFile(m);
  }
}

TEST_F(MetafileFileTest, RecordsNamingNoObjectAreSkippedAndTheRestPlays) {
  const std::vector<uint8_t> good = SamplePage();
  // The sizes and counts stay consistent in these files, so loading accepts them; what is wrong is
  // an object index, which matters at playback. The top bit of an index marks a stock object,
  // hence 0x80000000 | 900. Index 2 is the pen's slot, still empty when the font's selection is
  // played.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"sound", [](auto&) {}},
      {"an index past the table", [](auto& b) { Put32(b, Find(b, 37) + 8, 5000); }},
      {"the metafile's own slot", [](auto& b) { Put32(b, Find(b, 37) + 8, 0); }},
      {"a stock index that does not exist", [](auto& b) { Put32(b, Find(b, 37) + 8, 0x80000000 | 900); }},
      {"an object made past the table", [](auto& b) { Put32(b, Find(b, 38) + 8, 5000); }},
      {"an object selected before it is made", [](auto& b) { Put32(b, Find(b, 37) + 8, 2); }},
      {"a deleted object selected",
       [](auto& b) {
         // The font deleted (in place of SetBkMode), then selected (in place of MoveToEx).
         size_t mode = Find(b, 18), move = Find(b, 27);
         // Overwriting the type in place keeps all sizes and counts true: a delete record needs 12
         // bytes, as SetBkMode does, and a selection fits in MoveToEx's 16.
         Put32(b, mode, 40);
         Put32(b, mode + 8, 1);
         Put32(b, move, 37);
         Put32(b, move + 8, 1);
       }},
      {"no EOF", [](auto& b) { Remove(b, 14); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    HENHMETAFILE m = Load(bytes);
    ASSERT_TRUE(m);
    MemoryCanvas canvas(48, 40);
    // The size of the screen the header names, so the page is expected at its recorded
    // coordinates; the small canvas shows its top left part.
    RECT all{0, 0, 1024, 768};
    // A skipped record does not make the playback as a whole fail.
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc(), m, &all));
    // The picture's red is there whatever came before it.
    EXPECT_EQ(canvas.At(33, 4), RGB(255, 0, 0));
    DeleteEnhMetaFile(m);
  }
}

}  // namespace

namespace {

// An empty ExtTextOutA (an opaque rectangle alone) once failed on a
// recording DC, so a report's filled backgrounds went missing.
TEST_F(MetafileFileTest, AnOpaqueRectangleWithoutTextIsRecorded) {
  HDC rec = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  SetBkColor(rec, RGB(0, 0, 255));
  RECT box{2, 2, 10, 6};
  EXPECT_TRUE(ExtTextOutA(rec, 2, 2, ETO_OPAQUE, &box, "", 0, nullptr));
  HENHMETAFILE m = CloseEnhMetaFile(rec);
  ASSERT_TRUE(m);
  MemoryCanvas canvas(12, 8);
  RECT all{0, 0, 1024, 768};
  PlayEnhMetaFile(canvas.dc(), m, &all);
  // The box covers columns 2 to 9 and rows 2 to 5: (5, 4) lies inside it, (11, 7) outside.
  EXPECT_EQ(canvas.At(5, 4), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(11, 7), RGB(255, 255, 255));
  DeleteEnhMetaFile(m);
}

// A file recorded again (a report's one page file) is written over, not
// emptied first: what it held past the new recording's end must go, and a
// recording never closed leaves it as it was.
TEST_F(MetafileFileTest, ARecordingWrittenOverALongerFileLeavesOnlyItself) {
  const std::string host = root_.HostPath("C:\\PAGE.EMF");
  // Far longer than a recording of one short text, so bytes left over from it would show in the
  // comparison below.
  std::ofstream(host, std::ios::binary) << std::string(100000, 'x');
  HDC abandoned = CreateEnhMetaFileA(nullptr, "C:\\PAGE.EMF", nullptr, nullptr);
  ASSERT_TRUE(abandoned);
  // Deleting the DC drops the recording without the close that would write the file.
  DeleteDC(abandoned);
  EXPECT_EQ(std::filesystem::file_size(host), 100000u) << "a recording never closed writes nothing";
  HDC rec = CreateEnhMetaFileA(nullptr, "C:\\PAGE.EMF", nullptr, nullptr);
  ASSERT_TRUE(rec);
  TextOutA(rec, 2, 2, "Hi", 2);
  HENHMETAFILE closed = CloseEnhMetaFile(rec);
  ASSERT_TRUE(closed);
  // The bits are copied out while the handle still exists; they are the measure for the file on
  // disk.
  std::vector<uint8_t> recorded(GetEnhMetaFileBits(closed, 0, nullptr));
  GetEnhMetaFileBits(closed, static_cast<UINT>(recorded.size()), recorded.data());
  DeleteEnhMetaFile(closed);
  std::ifstream in(host, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(file, recorded);
  HENHMETAFILE loaded = GetEnhMetaFileA("C:\\PAGE.EMF");
  EXPECT_TRUE(loaded);
  DeleteEnhMetaFile(loaded);
}

}  // namespace
