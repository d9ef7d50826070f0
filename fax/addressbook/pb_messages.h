// The library's message boxes: every message of the phone book goes through
// these two, which fill the suite message box's parameter record.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace dialcard {

// Style words of the phone book's messages.
inline constexpr DWORD kStyleFileError = 0xC1011838;     // file errors, corrupt records
inline constexpr DWORD kStyleLoadError = 0xB1011838;     // load problems, numbering failures
inline constexpr DWORD kStyleMembersLost = 0xA1011838;   // a group cut to 80 members
inline constexpr DWORD kStyleOutOfMemory = 0xB0010003;

// A text of the library's string table ("" when missing).
std::string PbString(UINT id);

// Shows text and caption; device 0 means the default device. Answers the
// message box's result.
int ShowPBMessageText(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                      const char* source_file, int line);
// The same with a button set (the type word: 4 for Yes and No).
int ShowPBQuestion(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                   DWORD type, const char* source_file, int line);
inline constexpr DWORD kButtonsYesNo = 4;
// The same with the buttons of the set labelled in turn by these texts.
int ShowPBLabelled(HWND owner, DWORD style, DWORD device, const std::string& text, const std::string& caption,
                   DWORD type, const std::vector<std::string>& labels, const char* source_file, int line);
// The same with string IDs of the library.
int ShowPBMessage(HWND owner, DWORD style, DWORD device, UINT text_id, UINT caption_id, const char* source_file,
                  int line);

}  // namespace dialcard
