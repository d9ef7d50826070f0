// A listed template's fields and preview, read when the dialog selects it.
#include "annotate/markup/cover_template_entry.h"

#include "annotate/markup/ann_file.h"
#include "platform/imagekit/imagekit.h"

namespace markup {
namespace {

// The inset the cover page draws its texts in, on each side.
constexpr int kFieldInset = 6;

// The caller owns the font returned. A null one makes ReadFields count the field as absent.
HFONT FieldFont(const CAnnTextObject& field) {
  return CreateFont(field.GetFontHeight(), 0, 0, 0, field.GetFontAttrBold() ? FW_BOLD : FW_NORMAL,
                    field.GetFontAttrItalic(), field.GetFontAttrULine(), 0, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                    PROOF_QUALITY, FF_MODERN | DEFAULT_PITCH, field.GetFontName());
}

std::string PreviewPath(const std::string& path) {
  // The last three characters are replaced whatever they are, so "fax.cvr" gives "fax.bmp". With
  // fewer than three, the unsigned subtraction would wrap.
  if (path.size() < 3) return "bmp";
  return path.substr(0, path.size() - 3) + "bmp";
}

}  // namespace

// The second initialiser reads the member, as the parameter has been moved from by then. It relies
// on path being declared before preview_path.
CoverTemplateEntry::CoverTemplateEntry(std::string template_path)
    : path(std::move(template_path)), preview_path(PreviewPath(path)) {}

CoverTemplateEntry::~CoverTemplateEntry() {
  if (preview) DeleteObject(preview);
  if (subject_font) DeleteObject(subject_font);
  if (note_font) DeleteObject(note_font);
}

void CoverTemplateEntry::ReadFields() {
  CAnnFile file(HWND(), HINSTANCE(), path.c_str());
  const bool read = file.GetLastStatus() == 0;
  CAnnTextObject* subject = read ? file.GetCVField(kSubject) : nullptr;
  CAnnTextObject* note = read ? file.GetCVField(kNote) : nullptr;
  if (subject != nullptr) {
    if (!subject_font) subject_font = FieldFont(*subject);
    // The size is taken anew at each read, though the font is kept. A field 200 wide leaves 194,
    // the width DrawTextField gives its text.
    subject_width = subject->GetWidth() - kFieldInset;
    subject_height = subject->GetHeight() - kFieldInset;
  }
  if (note != nullptr) {
    if (!note_font) note_font = FieldFont(*note);
    note_rect = RECT{0, 0, note->GetWidth() - kFieldInset, note->GetHeight() - kFieldInset};
  }
  // Both flags are set on every call, so a template that can no longer be read loses its fields
  // even while its old fonts remain.
  has_subject = subject != nullptr && subject_font;
  has_note = note != nullptr && note_font;
}

void CoverTemplateEntry::LoadPreview(HDC dc) {
  if (preview) return;
  KitFileInfo info{};
  info.size = sizeof info;
  // The format is checked before loading, so a file of another kind under the "bmp" name is not
  // decoded.
  if (KitGetFileInfo(preview_path.c_str(), &info) != kKitSuccess || info.format != kKitFormatBmp) return;
  KitBitmap picture;
  KitInitBitmap(&picture);
  if (KitLoadFile(preview_path.c_str(), &picture, 0) == kKitSuccess) {
    HBITMAP ddb{};
    if (KitToDDB(&picture, dc, &ddb) == kKitSuccess) preview = ddb;
  }
  // Reached after a failed load or conversion as well, so the decoded picture is released on each
  // path.
  KitFreeBitmap(&picture);
}

}  // namespace markup
