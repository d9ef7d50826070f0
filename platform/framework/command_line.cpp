/*
 * Splits a command line into arguments and gathers them into a command, a file name and printer
 * names. CWinApp::ParseCommandLine drives it, passing the arguments in order to ParseParam, which
 * sends each to ParseFlag or ParseName. The command is settled only at the last argument, so an
 * empty line leaves the record at its defaults.
 */
#include "platform/framework/command_line.h"

#include <string>
#include <vector>

#include "platform/framework/module_state.h"

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(LPCSTR param, BOOL flag, BOOL last) {
  if (flag) {
    ParseFlag(param);
  } else {
    ParseName(param);
  }
  // With "/pt a.txt Laser" two names are still wanted at the end, so the command becomes FilePrint
  // and "Laser" is dropped.
  if (last && m_nShellCommand == FilePrintTo && names_wanted_ > 0) {
    // Fewer than three names after "/pt": the file prints on the default printer.
    m_nShellCommand = FilePrint;
    m_strPrinterName.Empty();
    m_strDriverName.Empty();
    m_strPortName.Empty();
  }
  // Only the default command is changed: "/p a.txt" stays FilePrint.
  if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty()) m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseFlag(LPCSTR flag) {
  CString f(flag);
  if (f.CompareNoCase("pt") == 0) {
    m_nShellCommand = FilePrintTo;
    names_wanted_ = 3;
  } else if (f.CompareNoCase("p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (f.CompareNoCase("dde") == 0) {
    m_nShellCommand = FileDDE;
  } else if (f.CompareNoCase("embedding") == 0) {
    m_bRunEmbedded = TRUE;
    m_bShowSplash = FALSE;
  } else if (f.CompareNoCase("automation") == 0) {
    m_bRunAutomated = TRUE;
    m_bShowSplash = FALSE;
  }
}

void CCommandLineInfo::ParseName(LPCSTR name) {
  // The first name is the file's, whatever the flags before it; after "/pt" the next three go to
  // the printer fields.
  if (m_strFileName.IsEmpty()) {
    m_strFileName = name;
    return;
  }
  if (m_nShellCommand != FilePrintTo || names_wanted_ == 0) return;
  // The count runs down while the slots run up: 3 wanted gives slot 0, the printer, and 1 wanted
  // gives slot 2, the port.
  CString* slot[] = {&m_strPrinterName, &m_strDriverName, &m_strPortName};
  *slot[3 - names_wanted_] = name;
  --names_wanted_;
}

namespace lumaro::framework {

std::vector<std::string> SplitCommandLine(const char* line) {
  std::vector<std::string> out;
  if (!line) return out;
  const char* p = line;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::string arg;
    bool quoted = false;
    while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
      if (*p == '\\') {
        std::size_t slashes = 0;
        while (*p == '\\') {
          ++slashes;
          ++p;
        }
        if (*p == '"') {
          // Each pair of backslashes before a quote yields one, and an odd one left over makes the
          // quote literal. Three and a quote give one backslash and a quote character; two give
          // one backslash and leave the quote to open or close a group.
          arg.append(slashes / 2, '\\');
          if (slashes % 2) {
            arg += '"';
            ++p;
          }
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (*p == '"') {
        // Inside quotes, a doubled quote is one literal quote and the group stays open.
        if (quoted && p[1] == '"') {
          arg += '"';
          p += 2;
          continue;
        }
        quoted = !quoted;
        ++p;
        continue;
      }
      arg += *p++;
    }
    out.push_back(arg);
  }
  return out;
}

}  // namespace lumaro::framework

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  std::vector<std::string> args = lumaro::framework::SplitCommandLine(m_lpCmdLine);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An argument can be empty, as a pair of quotes alone gives one, so the length is checked
    // before the first character.
    BOOL flag = !a.empty() && (a[0] == '/' || a[0] == '-');
    BOOL last = i + 1 == args.size();
    info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, last);
  }
}
