// Text objects: free text, sticky notes and the cover-page fields.
#include <cstring>

#include "annotate/markup/ann_object.h"
#include "annotate/markup/dbcs_text.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kYellow = 0x00FFFF;  // red and green full, blue 0
constexpr char kDefaultFace[] = "Arial Bold";

}  // namespace

CAnnTextObject::CAnnTextObject(TextType type)
    : CAnnObject(type), background_(type == kFreeText ? kWhite : kYellow) {
  SetFontName(kDefaultFace);
}

CAnnTextObject::CAnnTextObject(TextType type, POINT position, POINT size)
    : CAnnObject(type, position, size), background_(type == kFreeText ? kWhite : kYellow) {
  SetFontName(kDefaultFace);
}

CAnnTextObject::~CAnnTextObject() = default;

void CAnnTextObject::SetFontName(const char* face) {
  if (face == nullptr) face = "";
  const std::size_t n = markup::CutLength(face, kFaceSize - 1);
  std::memmove(face_, face, n);
  face_[n] = '\0';
}

void CAnnTextObject::SetFontInfo(const char* face, int height, unsigned short attributes) {
  SetFontName(face);
  font_height_ = height;
  attributes_ = attributes;
}

void CAnnTextObject::SetText(const char* text) {
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(text_capacity_)) {
    // A text longer than an int could count is beyond any caller; the
    // capacity follows the text otherwise.
    auto grown = std::make_unique<char[]>(length + 1);
    std::memcpy(grown.get(), text, length + 1);
    text_ = std::move(grown);
    text_capacity_ = static_cast<int>(length);
    return;
  }
  if (!text_) text_ = std::make_unique<char[]>(static_cast<std::size_t>(text_capacity_) + 1);
  std::memmove(text_.get(), text, length + 1);
}

void CAnnTextObject::SetBit(unsigned short bit, int on) {
  attributes_ = static_cast<unsigned short>(on ? (attributes_ | bit) : (attributes_ & ~bit));
}
