// One template listed by the Cover Page Data dialog: its paths, its preview,
// and what its subject and note fields take (font and usable size), with
// the checks of a subject and a message against them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/windows.h"

namespace markup {

struct CoverTemplateEntry {
  std::string path;          // the template's full path
  std::string preview_path;  // the path with "bmp" for its last three characters
  HBITMAP preview{};         // loaded when selected; none while it cannot be
  HFONT subject_font{};
  HFONT note_font{};
  int subject_width = 0;     // the subject field's width - 6 and height - 6
  int subject_height = 0;
  RECT note_rect{};          // 0, 0, the note field's width - 6 and height - 6
  bool has_subject = false;  // a field of type 11
  bool has_note = false;     // a field of type 10

  explicit CoverTemplateEntry(std::string template_path);
  ~CoverTemplateEntry();
  CoverTemplateEntry(const CoverTemplateEntry&) = delete;
  CoverTemplateEntry& operator=(const CoverTemplateEntry&) = delete;

  // Reads the template's subject and note fields; a template that cannot be
  // read, or a field whose font cannot be made, counts as without it. Fonts
  // made earlier stay.
  void ReadFields();
  // Loads the preview, unless it is loaded, as a device bitmap for `dc`; a
  // picture that is not a BMP or is damaged leaves none.
  void LoadPreview(HDC dc);
};

// Whether the text fits; when it does not, *fitting is the length of its
// longest start that does. No entry, or no such field, fits.
bool SubjectFits(const CoverTemplateEntry* entry, const std::string& subject, bool room_for_one_more,
                 std::size_t* fitting);
bool MessageFits(const CoverTemplateEntry* entry, const std::string& message, std::size_t* fitting);

}  // namespace markup
