// The annotation objects laid over a page image: free text, sticky notes and
// the cover-page fields (text objects), lines, highlights and rectangles
// (drawings) and pasted pictures (bitmaps). They never leave the process:
// native members, 32-bit ints for the 32-bit fields.
#pragma once

#include <memory>

#include "annotate/markup/markup_export.h"
#include "annotate/markup/text_buffer.h"
#include "platform/base/wintypes.h"

// Annotation types. 0 is the base-image record of a file, never an object.
enum TextType : int {
  kSenderName = 1,
  kSenderFaxNumber = 2,
  kSenderPhoneNumber = 3,
  kSenderCompany = 4,
  kRecipientName = 5,
  kRecipientFaxNumber = 6,
  kRecipientPhoneNumber = 7,
  kRecipientCompany = 8,
  kNumberOfPages = 9,
  kNote = 10,
  kSubject = 11,
  kDate = 12,
  kTime = 13,
  kFreeText = 14,
  kStickyNote = 15,
};
inline constexpr int kBitmapType = 16;
enum DrawType : int {
  kLine = 17,
  kDrawType18 = 18,  // stored, no shape
  kHighlight = 19,
  kRectangle = 20,
  kDrawType21 = 21,  // 21 to 23: stored, no shape
  kDrawType22 = 22,
  kDrawType23 = 23,
};
enum FieldType : int { kFieldText = 1, kFieldBitmap = 2, kFieldDrawing = 3 };
enum BorderType : int { kBorderNone = 0, kBorderThin = 1, kBorderThick = 2 };
enum DisplayType : int { kDisplayOpaque = 0, kDisplayTransparent = 1 };
using Rotation = int;    // stored and returned; no meaning here
using BitmapAttr = int;  // stored and returned; no meaning here
inline constexpr BitmapAttr kDefaultBitmapAttr = 5;

// Font attribute bits of a text object; the other bits are kept as they are.
inline constexpr unsigned short kFontItalic = 0x0001;
inline constexpr unsigned short kFontBold = 0x0002;
inline constexpr unsigned short kFontUnderline = 0x0004;

class MARKUP_API CAnnObject {
 public:
  explicit CAnnObject(int type);
  CAnnObject(int type, POINT position, POINT size);
  CAnnObject(const CAnnObject&) = delete;
  CAnnObject& operator=(const CAnnObject&) = delete;

  // The virtual functions in their slot order: destructor, the two
  // SetDimensions, GetDimensions.
  virtual ~CAnnObject();
  // x = left, y = top, width = right - left, height = bottom - top; null
  // changes nothing.
  virtual void SetDimensions(RECT* rect);
  virtual void SetDimensions(POINT position, POINT size);
  virtual void GetDimensions(RECT& rect);

  void SetPosition(POINT position);
  void SetPosition(int x, int y);
  POINT GetPosition() const;
  void SetSize(int width, int height);
  void SetWidth(int width) { width_ = width; }
  void SetHeight(int height) { height_ = height; }
  // The low 16 bits, unsigned.
  unsigned short GetWidth() const { return static_cast<unsigned short>(width_); }
  unsigned short GetHeight() const { return static_cast<unsigned short>(height_); }
  void SetBorder(BorderType border) { border_ = border; }
  BorderType GetBorder() const { return static_cast<BorderType>(border_); }
  void SetPageNumber(unsigned short page) { page_number_ = page; }
  unsigned short GetPageNumber() const { return page_number_; }
  void SetRotation(Rotation rotation) { rotation_ = rotation; }
  Rotation GetRotation() const { return rotation_; }
  void SetDisplayType(DisplayType type) { display_type_ = type; }
  DisplayType GetDisplayType() const { return static_cast<DisplayType>(display_type_); }
  int GetType() const { return type_; }
  // Non-zero for the cover-page fields 1 to 11 (not the date and time).
  BOOL IsTypeCover() const;
  // 2 for a bitmap, 3 for a drawing, else 1 (text).
  int GetFieldType() const;

 protected:
  void SetType(int type) { type_ = type; }

  int display_type_ = kDisplayOpaque;
  int type_;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int border_ = kBorderNone;
  unsigned short page_number_ = 1;
  int rotation_ = 0;
};

class MARKUP_API CAnnTextObject : public CAnnObject {
 public:
  static constexpr int kFaceSize = 50;  // with its terminator
  static constexpr int kDefaultCapacity = 200;

  explicit CAnnTextObject(TextType type);
  CAnnTextObject(TextType type, POINT position, POINT size);
  ~CAnnTextObject() override;

  void SetBackGroundColor(unsigned long color) { background_ = static_cast<COLORREF>(color); }
  unsigned long GetBackGroundColor() const { return background_; }
  // Keeps at most 49 bytes, never half of a double-byte character.
  void SetFontName(const char* face);
  const char* GetFontName() const { return face_; }
  void SetFontHeight(int height) { font_height_ = height; }
  int GetFontHeight() const { return font_height_; }
  void SetAttribute(unsigned short attributes) { attributes_ = attributes; }
  unsigned short GetAttribute() const { return attributes_; }
  void SetFontAttrBold(int on) { SetBit(kFontBold, on); }
  void SetFontAttrItalic(int on) { SetBit(kFontItalic, on); }
  void SetFontAttrULine(int on) { SetBit(kFontUnderline, on); }
  int GetFontAttrBold() const { return (attributes_ & kFontBold) ? 1 : 0; }
  int GetFontAttrItalic() const { return (attributes_ & kFontItalic) ? 1 : 0; }
  int GetFontAttrULine() const { return (attributes_ & kFontUnderline) ? 1 : 0; }
  void SetFontInfo(const char* face, int height, unsigned short attributes);
  // The buffer holds capacity + 1 bytes; a longer text replaces it with one
  // of its own length + 1 and the capacity becomes that length. Null keeps
  // the text as it is.
  void SetText(const char* text);
  char* GetText() const { return text_.get(); }
  int GetTextCapacity() const { return text_capacity_; }
  void SetNumLines(int lines) { num_lines_ = lines; }
  int GetNumLines() const { return num_lines_; }

 private:
  void SetBit(unsigned short bit, int on);

  COLORREF background_;
  unsigned short attributes_ = 0;
  char face_[kFaceSize] = {};
  int font_height_ = 46;
  int text_capacity_ = kDefaultCapacity;
  std::unique_ptr<char[]> text_;
  int num_lines_ = 1;
};

class MARKUP_API CAnnDrawObject : public CAnnObject {
 public:
  explicit CAnnDrawObject(DrawType type);
  CAnnDrawObject(DrawType type, POINT position, POINT size);
  ~CAnnDrawObject() override;

  // A line keeps its end point itself in the width and height members, so it
  // keeps its direction; other drawings as the base class.
  void SetDimensions(RECT* rect) override;
  using CAnnObject::SetDimensions;
  void GetDimensions(RECT& rect) override;

  void SetColor(unsigned long color) { color_ = static_cast<COLORREF>(color); }
  unsigned long GetColor() const { return color_; }
  void SetFillColor(unsigned long color) { fill_color_ = static_cast<COLORREF>(color); }
  unsigned long GetFillColor() const { return fill_color_; }
  void SetFill(int fill) { fill_ = fill; }
  int GetFill() const { return fill_; }
  void SetLineWidth(int width) { line_width_ = width; }
  int GetLineWidth() const { return line_width_; }

 private:
  void SetDefaults();

  COLORREF color_ = 0;
  COLORREF fill_color_ = 0;
  int fill_ = 0;
  int line_width_ = 2;
};

class MARKUP_API CAnnBitmapObject : public CAnnObject {
 public:
  CAnnBitmapObject();
  CAnnBitmapObject(POINT position, POINT size);
  ~CAnnBitmapObject() override;

  void SetBitmapPath(const char* path) { path_.Set(path); }
  char* GetBitmapPath() const { return path_.Get(); }
  void SetBitmapAttr(BitmapAttr attr) { bitmap_attr_ = attr; }
  BitmapAttr GetBitmapAttr() const { return bitmap_attr_; }

 private:
  BitmapAttr bitmap_attr_ = kDefaultBitmapAttr;
  TextBuffer path_;
};
