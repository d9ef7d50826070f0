// The library's message boxes, through the suite message box.
#include "fax/addressbook/pb_messages.h"

#include "fax/addressbook/dialcard_module.h"
#include "uikit/alertbox/alertbox.h"

namespace dialcard {

// Funnels the library's messages into VorneMessageBoxIndirectEx. ShowPBMessage turns its IDs into
// text and calls ShowPBMessageText, which calls ShowPBQuestion with type 0; ShowPBLabelled fills a
// record of its own to add button texts. The source file and line pass through unchanged, so they
// stay those of the first caller.
std::string PbString(UINT id) {
  char text[1024];
  // LoadString cuts a text that does not fit the buffer and answers 0 for a missing one, which
  // becomes an empty string.
  int length = LoadString(ResourceModule(), id, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

int ShowPBMessageText(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                      const char* source_file, int line) {
  return ShowPBQuestion(owner, style, device, text, caption, 0, source_file, line);
}

int ShowPBQuestion(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                   DWORD type, const char* source_file, int line) {
  VORNEMSGBOXPARAMS params{};
  params.dwType = type;
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = owner;
  params.dwStyle = style;
  params.dwDeviceID = device;
  params.hModule = ResourceModule();
  // The record borrows these pointers. Even the temporaries ShowPBMessage passes live until its
  // whole call expression ends.
  params.lpszText = text.c_str();
  params.lpszHeadline = caption.c_str();
  return VorneMessageBoxIndirectEx(&params, source_file, line);
}

int ShowPBLabelled(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                   DWORD type, const std::vector<std::string>& labels, const char* source_file, int line) {
  VORNEMSGBOXPARAMS params{};
  params.dwType = type;
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = owner;
  params.dwStyle = style;
  params.dwDeviceID = device;
  params.hModule = ResourceModule();
  params.lpszText = text.c_str();
  params.lpszHeadline = caption.c_str();
  // Labels past the fourth are ignored; with two labels, the last two places stay null from the
  // record's initialization.
  for (std::size_t i = 0; i < labels.size() && i < 4; ++i) params.lpszButton[i] = labels[i].c_str();
  return VorneMessageBoxIndirectEx(&params, source_file, line);
}

int ShowPBMessage(HWND owner, DWORD style, DWORD device, UINT text_id, UINT caption_id, const char* source_file,
                  int line) {
  return ShowPBMessageText(owner, style, device, PbString(text_id), PbString(caption_id), source_file, line);
}

}  // namespace dialcard
