#include "platform/kernel/record_lines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/kernel/file_replace.h"

namespace lumaro {

std::string EscapeRecordField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeRecordField(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

bool AppendRecordLine(const std::string& host_path, const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += EscapeRecordField(fields[i]);
  }
  line += '\n';
  int fd = open(host_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  flock(fd, LOCK_EX);
  bool ok = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return ok;
}

std::vector<std::vector<std::string>> ReadRecordLines(const std::string& host_path) {
  std::vector<std::vector<std::string>> records;
  auto text = ReadWholeFile(host_path);
  if (!text) return records;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) break;
    std::vector<std::string> fields;
    std::size_t field_start = start;
    for (;;) {
      std::size_t tab = text->find('\t', field_start);
      if (tab == std::string::npos || tab > end) tab = end;
      fields.push_back(UnescapeRecordField(text->substr(field_start, tab - field_start)));
      if (tab == end) break;
      field_start = tab + 1;
    }
    records.push_back(std::move(fields));
    start = end + 1;
  }
  return records;
}

}  // namespace lumaro
