// The outbox below the root. A record is text, one item a line:
//   Subject: <text>
//   Text: <text, line breaks as "\n">
//   To: <name> <address>        (Cc:, Bcc:, From: likewise)
//   Attachment: <name>|<Windows path>|<copy's file name>|<size in bytes>
// It is written to a temporary name and renamed, so a reader never sees half
// of one; numbers are taken by creating the record's name exclusively.
#include "platform/mapi/outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/system_root.h"
#include "platform/kernel/paths.h"

namespace lumaro::mail {
namespace fs = std::filesystem;

namespace {

// Keeps sent mail as numbered text files with attachment copies beside them, and the scripted send
// answer in a file next to the outbox. RecordOutboxMessage claims a number, copies the attachments
// under it, writes the text to a temporary name and renames that over the claim; a failed step
// takes the earlier ones back. Outbox parses the line prefixes that OutboxRecordText writes, so
// the two must change together. Nothing is held in memory between calls: the files are the only
// state.
std::string OutboxDirectory() { return SystemRootDirectory() + "/mail/outbox"; }
std::string AnswerFile() { return SystemRootDirectory() + "/mail/send-answer"; }

std::string NumberName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d", number);
  return name;
}

// Outbox reads a record line by line, so a break inside a value would start a false item. "a\r\nb"
// is stored with a backslash and the letter n between a and b; reading does not turn it back.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

// Claims the next free number by creating its record exclusively.
int ClaimNumber(const std::string& dir) {
  for (int number = 1; number < 100000; ++number) {
    const std::string path = dir + "/" + NumberName(number) + ".txt";
    // O_EXCL makes creation fail when the name exists, so two senders cannot take the same number.
    // The empty file left here holds the number until the record is renamed over it.
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (fd >= 0) {
      close(fd);
      return number;
    }
    // An existing name moves the search on to the next number; another error, such as a missing
    // directory, would repeat for each one and ends it.
    if (errno != EEXIST) return 0;
  }
  return 0;
}

// The result includes the dot, so "PAGE.GIF" gives ".GIF". A dot before the last separator belongs
// to a directory: "C:\a.b\c" gives an empty string.
std::string Extension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot);
}

}  // namespace

std::string OutboxRecordText(const OutboxMessage& message) {
  std::ostringstream out;
  out << "Subject: " << OneLine(message.subject) << "\n";
  if (!message.text.empty()) out << "Text: " << OneLine(message.text) << "\n";
  for (const std::string& r : message.recipients) out << OneLine(r) << "\n";
  // The copy is stored by file name alone; Outbox puts the current directory in front again, so a
  // record does not depend on where the root lies.
  for (const OutboxAttachment& a : message.attachments)
    out << "Attachment: " << OneLine(a.name) << "|" << OneLine(a.path) << "|" << fs::path(a.copy).filename().string()
        << "|" << a.size << "\n";
  return out.str();
}

int RecordOutboxMessage(const OutboxMessage& message) {
  const std::string dir = OutboxDirectory();
  std::error_code ec;
  fs::create_directories(dir, ec);
  const int number = ClaimNumber(dir);
  if (number == 0) return 0;
  const std::string record = dir + "/" + NumberName(number) + ".txt";
  // The copy and size fields are filled in below, on a duplicate, as the caller's message is
  // const.
  OutboxMessage written = message;
  bool ok = true;
  for (std::size_t i = 0; i < written.attachments.size() && ok; ++i) {
    OutboxAttachment& a = written.attachments[i];
    // Number and position make the name unique even when two attachments share one: the first of
    // message 1, shown as "email.gif", becomes "001-1.gif". It is set before copying so that the
    // cleanup below also finds a partial copy.
    a.copy = dir + "/" + NumberName(number) + "-" + std::to_string(i + 1) +
             Extension(a.name.empty() ? a.path : a.name);
    const std::string source = HostPathOf(a.path);
    ok = !source.empty() && fs::is_regular_file(source, ec) &&
         fs::copy_file(source, a.copy, fs::copy_options::overwrite_existing, ec);
    if (ok) a.size = fs::file_size(a.copy, ec);
  }
  if (!ok) {
    // Copies made before the failing attachment go as well, and then the claim, which frees the
    // number for the next send.
    for (const OutboxAttachment& a : written.attachments)
      if (!a.copy.empty()) fs::remove(a.copy, ec);
    fs::remove(record, ec);
    return 0;
  }
  const std::string temp = record + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << OutboxRecordText(written);
    ok = static_cast<bool>(out);
  }
  // The temporary file lies in the same directory, so the rename replaces the empty claim in one
  // step.
  if (!ok || std::rename(temp.c_str(), record.c_str()) != 0) {
    fs::remove(temp, ec);
    fs::remove(record, ec);
    return 0;
  }
  return number;
}

std::vector<OutboxMessage> Outbox() {
  std::vector<OutboxMessage> messages;
  const std::string dir = OutboxDirectory();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    // Takes names of the form "001.txt"; copies such as "001-1.gif" and temporary "001.txt.part"
    // files are passed over.
    if (file.size() != 7 || file.substr(3) != ".txt") continue;
    OutboxMessage m;
    m.number = std::atoi(file.c_str());
    m.record = entry.path().string();
    std::ifstream in(m.record);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("Subject: ", 0) == 0) {
        m.subject = line.substr(9);
      } else if (line.rfind("Text: ", 0) == 0) {
        m.text = line.substr(6);
      } else if (line.rfind("Attachment: ", 0) == 0) {
        std::vector<std::string> parts;
        std::istringstream fields(line.substr(12));
        std::string part;
        while (std::getline(fields, part, '|')) parts.push_back(part);
        // The fields are name, Windows path, copy's file name and size; a line that does not split
        // into four is left out.
        if (parts.size() != 4) continue;
        OutboxAttachment a;
        a.name = parts[0];
        a.path = parts[1];
        a.copy = dir + "/" + parts[2];
        a.size = std::strtoull(parts[3].c_str(), nullptr, 10);
        m.attachments.push_back(a);
      } else if (!line.empty()) {
        // A line with none of the prefixes above is a recipient and keeps its own, as in "Cc:
        // Lee".
        m.recipients.push_back(line);
      }
    }
    // A record still being written is empty until its rename.
    if (!m.subject.empty() || !m.attachments.empty() || !m.recipients.empty() || fs::file_size(m.record, ec) > 0)
      messages.push_back(std::move(m));
  }
  // A directory iterator promises no order, so the numbers have to supply it.
  std::sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  return messages;
}

// Sending is stored as the absence of the file. The words written for the other two answers must
// match those CurrentSendAnswer compares.
void SetSendAnswer(SendAnswer answer) {
  std::error_code ec;
  fs::create_directories(SystemRootDirectory() + "/mail", ec);
  if (answer == SendAnswer::kSend) {
    fs::remove(AnswerFile(), ec);
    return;
  }
  std::ofstream(AnswerFile(), std::ios::trunc) << (answer == SendAnswer::kUserAbort ? "abort\n" : "failure\n");
}

// With no file the word stays empty, and that, like an unknown word, means send.
SendAnswer CurrentSendAnswer() {
  std::ifstream in(AnswerFile());
  std::string word;
  in >> word;
  if (word == "abort") return SendAnswer::kUserAbort;
  if (word == "failure") return SendAnswer::kFailure;
  return SendAnswer::kSend;
}

}  // namespace lumaro::mail
