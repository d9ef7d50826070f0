/*
 * Answers a message box from the first source that yields a usable value: this process's
 * responder, the number stored in a file below the root, then the box's first button. Caption and
 * text are recorded before any answer is sought. The responder lives in process memory, while
 * answer and record are files under the root.
 */
#include "platform/kernel/message_box.h"

#include <cstdlib>
#include <fstream>

#include "platform/base/system_root.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/record_lines.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

int FirstButton(UINT type) {
  // The mask drops icon and modal bits: MB_YESNO | MB_ICONQUESTION is 0x24, leaving 4, so IDYES.
  switch (type & 0xF) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

}  // namespace

bool SetMessageBoxAnswer(int answer) {
  std::string path = RootFilePath(SystemRootDirectory(), "kernel/messagebox-answer");
  FileContentLock lock(path);
  return ReplaceFileContents(path, std::to_string(answer) + "\n", "messagebox");
}

std::vector<std::pair<std::string, std::string>> MessageBoxRecord() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& fields : ReadRecordLines(RootFilePath(SystemRootDirectory(), "kernel/messagebox-record"))) {
    if (fields.size() == 2) out.emplace_back(fields[0], fields[1]);
  }
  return out;
}

}  // namespace lumaro

namespace {
lumaro::MessageBoxResponder& Responder() {
  // Built on first use, so calls during static initialisation find it constructed.
  static lumaro::MessageBoxResponder responder;
  return responder;
}
}  // namespace

void lumaro::SetMessageBoxResponder(MessageBoxResponder responder) { Responder() = std::move(responder); }

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace lumaro;
  std::string root = SystemRootDirectory();
  // One record a line: caption and text.
  AppendRecordLine(RootFilePath(root, "kernel/messagebox-record"), {caption ? caption : "Error", text ? text : ""});
  // Runs a copy, so a responder may replace or remove itself during the call.
  if (MessageBoxResponder responder = Responder()) {
    if (int chosen = responder(caption ? caption : "Error", text ? text : "", type)) return chosen;
  }
  auto answer = ReadWholeFile(RootFilePath(root, "kernel/messagebox-answer"));
  // A missing file or non-numeric text gives 0, which selects the first button, as a negative
  // number does.
  int value = answer ? std::atoi(answer->c_str()) : 0;
  return value > 0 ? value : FirstButton(type);
}
