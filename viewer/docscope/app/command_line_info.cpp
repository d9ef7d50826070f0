// The viewer's options: each remembers its letter; the value letters take
// the next plain argument, even after an option the framework reads.
#include "viewer/docscope/app/command_line_info.h"

#include <cctype>
#include <cstring>

namespace docscope {

namespace {
bool IsValueLetter(char c) { return c != '\0' && std::strchr("adfhmntvw", c) != nullptr; }
}  // namespace

std::uint32_t DecimalValue(const char* text) {
  std::uint64_t value = 0;
  for (const char* p = text; p && std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    if (value > 0xFFFFFFFFull) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

void CViewrCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL last) {
  if (flag) {
    TakeOption(param);
  } else if (IsValueLetter(m_cPending)) {
    TakeValue(param);
    m_cPending = ' ';
  } else {
    m_cPending = ' ';
    CCommandLineInfo::ParseParam(param, FALSE, last);
    return;
  }
  // The framework settles its shell command at the last argument, whoever took it.
  if (last) CCommandLineInfo::ParseParam("", TRUE, TRUE);
}

void CViewrCommandLineInfo::TakeOption(LPCSTR option) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(option[0])));
  m_cPending = letter == '\0' ? ' ' : letter;
  switch (letter) {
    case 'c': m_nStartMode = kStartCoverEditor; break;
    case 'e': m_nStartMode = kStartEmailScan; break;
    case 's': m_nStartMode = kStartScanWindow; break;
    case 'v':
      m_nStartMode = kStartFaxPreview;
      m_bNoRecentFile = 1;
      break;
    case 'w': m_nStartMode = kStartHandedOverScan; break;
    case 'j':
      m_bDevicePaper = 1;
      m_bFitToPage = 1;
      break;
    case 'k': m_bFitToPage = 1; break;
    case 'r': m_bNoRecentFile = 1; break;
    case 'x': m_bDeleteOnClose = 1; break;
    case 'z': m_bCloseViewers = 1; break;
    case 'a': case 'b': case 'f': case 'h': case 'm': case 'n': case 't': break;
    default:
      // The framework's own options ("/p", "/pt", "/dde"); its last-argument
      // step runs when the last argument comes.
      CCommandLineInfo::ParseParam(option, TRUE, FALSE);
      break;
  }
}

void CViewrCommandLineInfo::TakeValue(LPCSTR value) {
  switch (m_cPending) {
    case 'a': m_extraFiles.emplace_back(value); break;
    case 'd': m_nSaveResolution = static_cast<std::int32_t>(DecimalValue(value)); break;
    case 'h': values_->requester_window = DecimalValue(value); break;
    case 'm': values_->reply_message = DecimalValue(value); break;
    case 'v': m_nFaxJob = static_cast<std::int32_t>(DecimalValue(value)); break;
    case 'w': values_->scan_client = DecimalValue(value); break;
    case 'f': m_strSaveFormat = value; break;
    case 'n': values_->preview_path = std::string(value).substr(0, kPreviewPathChars); break;
    case 't':
      m_bHasTitle = true;
      m_strTitle = value;
      break;
    default: break;
  }
}

}  // namespace docscope

namespace docscope {

std::string ArgumentsOfCommandLine(const std::string& command_line) {
  // The program's name, quoted or up to the first blank, is not an argument.
  std::size_t at = command_line.find_first_not_of(' ');
  if (at == std::string::npos) return std::string();
  if (command_line[at] == '"') {
    const std::size_t end = command_line.find('"', at + 1);
    return end == std::string::npos ? std::string() : command_line.substr(end + 1);
  }
  const std::size_t end = command_line.find(' ', at);
  return end == std::string::npos ? std::string() : command_line.substr(end);
}

}  // namespace docscope
