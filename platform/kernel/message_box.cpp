#include "platform/kernel/message_box.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/base/system_root.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

// One record a line: caption, a tab, text; tab, line feed and backslash
// written as \t, \n and \\ so a record stays one line.
std::string Escape(const char* s) {
  std::string out;
  for (const char* p = s ? s : ""; *p; ++p) {
    switch (*p) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += *p;
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

int FirstButton(UINT type) {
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
  auto text = ReadWholeFile(RootFilePath(SystemRootDirectory(), "kernel/messagebox-record"));
  if (!text) return out;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) break;  // a record being written
    std::string line = text->substr(start, end - start);
    std::size_t tab = line.find('\t');
    if (tab != std::string::npos) out.emplace_back(Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1)));
    start = end + 1;
  }
  return out;
}

}  // namespace lumaro

namespace {
lumaro::MessageBoxResponder& Responder() {
  static lumaro::MessageBoxResponder responder;
  return responder;
}
}  // namespace

void lumaro::SetMessageBoxResponder(MessageBoxResponder responder) { Responder() = std::move(responder); }

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace lumaro;
  std::string root = SystemRootDirectory();
  std::string line = Escape(caption ? caption : "Error") + "\t" + Escape(text) + "\n";
  int fd = open(RootFilePath(root, "kernel/messagebox-record").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                0644);
  if (fd >= 0) {
    flock(fd, LOCK_EX);
    ssize_t n = write(fd, line.data(), line.size());
    (void)n;
    close(fd);
  }
  if (MessageBoxResponder responder = Responder()) {
    if (int chosen = responder(caption ? caption : "Error", text ? text : "", type)) return chosen;
  }
  auto answer = ReadWholeFile(RootFilePath(root, "kernel/messagebox-answer"));
  int value = answer ? std::atoi(answer->c_str()) : 0;
  return value > 0 ? value : FirstButton(type);
}
