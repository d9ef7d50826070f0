// Building CVR records from objects and objects from records.
#include "annotate/markup/cvr_build.h"

#include <algorithm>
#include <cstring>

#include "annotate/markup/dbcs_text.h"
#include "platform/base/byte_order.h"

namespace markup {
namespace {

// A view, not a copy: it is valid only while the text lives, which is enough here because SetBlock
// copies the bytes at once.
std::span<const std::uint8_t> BytesOf(const char* text, std::size_t n) {
  return {reinterpret_cast<const std::uint8_t*>(text), n};
}

// A null text leaves the block unset, while an empty one still sets it, with no bytes. Cutting at
// kCvrMaxBlock keeps a long text within the limit EncodeCvrRecords checks, so it is shortened
// instead of failing the whole write.
void SetTextBlock(CvrRecord& r, int i, const char* text) {
  if (text == nullptr) return;
  r.SetBlock(i, BytesOf(text, CutLength(text, kCvrMaxBlock)));
}

// Nothing is reported here. The overlong block goes into the record, and EncodeCvrRecords later
// returns kCvrWriteFailed for the list.
void SetPathBlock(CvrRecord& r, int i, const char* path) {
  // A path is never cut: one longer than a block fails the write.
  if (path != nullptr) r.SetBlock(i, BytesOf(path, std::strlen(path)));
}

// The order and widths of these writes are the file format, and ApplyTextAttributes must read them
// back in step: 40 for the face, seven 16-bit words (14), then two 32-bit ones (8), 62 bytes in
// all. Reserved words are written as zeros to hold their places.
std::vector<std::uint8_t> TextAttributes(const CAnnTextObject& t) {
  std::vector<std::uint8_t> out;
  lumaro::ByteWriter w(out);
  std::uint8_t face[kFaceFieldSize] = {};
  // The array starts zeroed and at most 39 of its 40 bytes are filled, so the field always ends in
  // a zero and no stray bytes reach the file.
  std::memcpy(face, t.GetFontName(), CutLength(t.GetFontName(), kFaceFieldSize - 1));
  w.Bytes(face);
  w.LE16(static_cast<std::uint16_t>(t.GetFontHeight()));
  w.LE16(0);  // font width: the font's own
  w.LE16(t.GetAttribute());
  w.LE16(static_cast<std::uint16_t>(t.GetNumLines()));
  w.LE16(static_cast<std::uint16_t>(t.GetBorder()));
  w.LE16(0);
  w.LE16(static_cast<std::uint16_t>(t.GetDisplayType()));
  w.LE32(0);
  w.LE32(static_cast<std::uint32_t>(t.GetBackGroundColor()));
  return out;
}

// Four 16-bit words make the 8 bytes. ApplyBitmapAttributes reads the first two and leaves the
// reserved pair alone.
std::vector<std::uint8_t> BitmapAttributes(const CAnnBitmapObject& b) {
  std::vector<std::uint8_t> out;
  lumaro::ByteWriter w(out);
  w.LE16(static_cast<std::uint16_t>(b.GetBitmapAttr()));
  w.LE16(static_cast<std::uint16_t>(b.GetBorder()));
  w.LE16(0);
  w.LE16(0);
  return out;
}

// 2 + 2 + 2 + 4 + 4 + 2 = 16 bytes, in the order ApplyDrawAttributes reads them.
std::vector<std::uint8_t> DrawAttributes(const CAnnDrawObject& d) {
  std::vector<std::uint8_t> out;
  lumaro::ByteWriter w(out);
  w.LE16(static_cast<std::uint16_t>(d.GetBorder()));
  w.LE16(static_cast<std::uint16_t>(d.GetLineWidth()));
  w.LE16(static_cast<std::uint16_t>(d.GetDisplayType()));
  w.LE32(static_cast<std::uint32_t>(d.GetColor()));
  w.LE32(static_cast<std::uint32_t>(d.GetFillColor()));
  w.LE16(static_cast<std::uint16_t>(d.GetFill()));
  return out;
}

// Copies what the object holds into a record that owns its bytes, so the object may change or go
// afterwards. Block 0 stays unset, as only the base-image record built by BuildCVRTemplate uses
// it.
CvrRecord RecordOf(CAnnObject& object) {
  CvrRecord r;
  r.type = static_cast<std::int16_t>(object.GetType());
  r.kind = static_cast<std::int16_t>(object.GetFieldType());
  const POINT at = object.GetPosition();
  // Positions are stored in 16 signed bits and sizes in 16 unsigned ones: an x of -5 goes to the
  // file as 0xFFFB and is read back as -5.
  r.x = static_cast<std::int16_t>(at.x);
  r.y = static_cast<std::int16_t>(at.y);
  r.width = object.GetWidth();
  r.height = object.GetHeight();
  r.rotation = static_cast<std::uint16_t>(object.GetRotation());
  r.page = object.GetPageNumber();
  // The casts below are unchecked, so GetFieldType must agree with the object's real class. A new
  // kind needs its own case here and in ObjectOfRecord, or it would be cast to a drawing object.
  switch (r.kind) {
    case kFieldText: {
      auto& t = static_cast<CAnnTextObject&>(object);
      r.SetBlock(1, TextAttributes(t));
      SetTextBlock(r, 2, t.GetText());
      break;
    }
    case kFieldBitmap: {
      auto& b = static_cast<CAnnBitmapObject&>(object);
      r.SetBlock(1, BitmapAttributes(b));
      SetPathBlock(r, 2, b.GetBitmapPath());
      break;
    }
    default:
      r.SetBlock(1, DrawAttributes(static_cast<CAnnDrawObject&>(object)));
      break;
  }
  return r;
}

// Reads the fields in the order TextAttributes writes them. The skips matter as much as the reads:
// leaving one out would shift each later field.
void ApplyTextAttributes(CAnnTextObject& t, const CvrRecord& r) {
  lumaro::ByteReader in({r.blocks[1].data(), r.BlockLength(1)});
  // The face field may lack its terminator: at most 39 bytes are a name.
  char face[kFaceFieldSize] = {};
  // Bounded by the block as well as the field: a 10-byte block yields at most a 10-byte name, and
  // the rest of the array stays zero and ends it.
  std::memcpy(face, r.blocks[1].data(), std::min(r.BlockLength(1), kFaceFieldSize - 1));
  in.Skip(kFaceFieldSize);
  const std::uint16_t height = in.LE16();
  in.Skip(2);  // font width, not read
  const std::uint16_t attributes = in.LE16();
  const std::uint16_t lines = in.LE16();
  const std::uint16_t border = in.LE16();
  in.Skip(2);
  const std::uint16_t display = in.LE16();
  in.Skip(4);
  const std::uint32_t background = in.LE32();
  // A short attribute block gives zeros for what it lacks.
  t.SetFontName(face);
  t.SetFontHeight(height);
  t.SetBorder(static_cast<BorderType>(border));
  t.SetAttribute(attributes);
  t.SetNumLines(lines);
  t.SetDisplayType(static_cast<DisplayType>(display));
  t.SetBackGroundColor(background);
}

// Each read stands in its own statement because reading moves the reader on. Gathered as arguments
// of one call, they would run in no fixed order and the fields could be swapped.
void ApplyDrawAttributes(CAnnDrawObject& d, const CvrRecord& r) {
  lumaro::ByteReader in({r.blocks[1].data(), r.BlockLength(1)});
  d.SetBorder(static_cast<BorderType>(in.LE16()));
  d.SetLineWidth(in.LE16());
  d.SetDisplayType(static_cast<DisplayType>(in.LE16()));
  d.SetColor(in.LE32());
  d.SetFillColor(in.LE32());
  d.SetFill(in.LE16s());
}

void ApplyBitmapAttributes(CAnnBitmapObject& b, const CvrRecord& r) {
  lumaro::ByteReader in({r.blocks[1].data(), r.BlockLength(1)});
  b.SetBitmapAttr(in.LE16());
  b.SetBorder(static_cast<BorderType>(in.LE16()));
}

}  // namespace

// Without a base image no record is made, and the description, which travels in block 0 of that
// record, is not stored either.
void BuildCVRTemplate(const CAnnFile& file, templatelist& list) {
  if (file.GetBaseImage() == nullptr) return;
  CvrRecord base;
  // Type 0 with the bitmap kind is what marks the base image; ObjectOfRecord returns null for this
  // pair.
  base.type = 0;
  base.kind = kFieldBitmap;
  SetTextBlock(base, 0, file.GetDescription());
  SetPathBlock(base, 2, file.GetBaseImage());
  list.records.push_back(std::move(base));
}

// Appends without clearing, so base-image records already in the list stay ahead of the objects.
// GetNext returns the current object and moves pos on, so it must be called exactly once per turn.
void BuildCVRFile(const CAnnFile& file, templatelist& list, unsigned short page) {
  for (POSITION pos = file.GetHeadPos(); pos != nullptr;) {
    CAnnObject* object = file.GetNext(pos);
    if (page == 0 || object->GetPageNumber() == page) list.records.push_back(RecordOf(*object));
  }
}

// The kind picks the class and the type goes to its constructor. A block that is not there leaves
// the new object's own defaults in place. Callers must expect null and pass over such records.
std::unique_ptr<CAnnObject> ObjectOfRecord(const CvrRecord& r) {
  std::unique_ptr<CAnnObject> object;
  switch (r.kind) {
    case kFieldText: {
      auto t = std::make_unique<CAnnTextObject>(static_cast<TextType>(r.type));
      if (r.HasBlock(2)) t->SetText(r.BlockText(2));
      if (r.HasBlock(1)) ApplyTextAttributes(*t, r);
      object = std::move(t);
      break;
    }
    case kFieldDrawing: {
      auto d = std::make_unique<CAnnDrawObject>(static_cast<DrawType>(r.type));
      if (r.HasBlock(1)) ApplyDrawAttributes(*d, r);
      object = std::move(d);
      break;
    }
    case kFieldBitmap: {
      if (r.type == 0) return nullptr;  // the base image
      auto b = std::make_unique<CAnnBitmapObject>();
      if (r.HasBlock(1)) ApplyBitmapAttributes(*b, r);
      object = std::move(b);
      break;
    }
    default:
      return nullptr;  // an unknown kind is skipped
  }
  // Fields common to the three kinds are set once here. The record's types decide the widening:
  // 0xFFFB as x gives -5, while a width of 40000 stays 40000.
  object->SetPosition(r.x, r.y);  // sign-extended
  object->SetSize(r.width, r.height);  // zero-extended
  object->SetPageNumber(r.page);
  return object;
}

}  // namespace markup
