// CCommandLineInfo: what the command line asks for. ParseCommandLine hands
// each argument to ParseParam (flag: it began with "/" or "-", which is
// cut off; last: it is the final one); the default reading knows "/p" (print
// the file), "/pt" (print it on the printer, driver and port that follow),
// "/dde" and a file name, which opens the file.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"

class FRAMEWORK_API CCommandLineInfo : public CObject {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
  ShellCommand m_nShellCommand = FileNew;
  CCommandLineInfo();
  ~CCommandLineInfo() override;
  virtual void ParseParam(LPCSTR param, BOOL flag, BOOL last);

  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  CString m_strFileName;
  CString m_strPrinterName;
  CString m_strDriverName;
  CString m_strPortName;

 private:
  void ParseFlag(LPCSTR flag);
  void ParseName(LPCSTR name);
  // "/pt" is waiting for this many of printer, driver and port.
  int names_wanted_ = 0;
};

namespace lumaro::framework {
// The arguments of a command line split by the Windows rules (quotes
// group, backslashes before a quote escape it); unmatched quotes run to the end.
FRAMEWORK_API std::vector<std::string> SplitCommandLine(const char* line);
}  // namespace lumaro::framework
