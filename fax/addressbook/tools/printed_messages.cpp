// The phone book's messages for a program without windows: printed on
// standard error, the texts from the program's own copy of the strings.
#include <cstdio>

#include "fax/addressbook/pb_messages.h"

namespace dialcard {

std::string PbString(UINT id) {
  char text[1024];
  int length = LoadString(nullptr, id, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

int ShowPBMessageText(HWND, DWORD, DWORD, const std::string& text, const std::string& caption, const char*, int) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return IDOK;
}

// Questions are answered with their first button.
int ShowPBQuestion(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption, DWORD type,
                   const char* file, int line) {
  ShowPBMessageText(owner, style, device, text, caption, file, line);
  return type == kButtonsYesNo ? IDYES : IDOK;
}

int ShowPBMessage(HWND owner, DWORD style, DWORD device, UINT text_id, UINT caption_id, const char* file,
                  int line) {
  return ShowPBMessageText(owner, style, device, PbString(text_id), PbString(caption_id), file, line);
}

}  // namespace dialcard
