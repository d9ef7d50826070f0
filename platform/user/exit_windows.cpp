#include "platform/user/exit_windows.h"

#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/root_files.h"

namespace {

std::string AnswerFile() { return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "user/exitwindows-answer"); }

}  // namespace

BOOL ExitWindowsEx(UINT flags, DWORD reserved) {
  int agreed = 1;
  std::ifstream in(AnswerFile());
  if (!(in >> agreed)) agreed = 1;
  lumaro::LaunchRecord record;
  record.call = "ExitWindowsEx";
  record.result = agreed != 0 ? 1 : 0;
  record.context = {{"flags", std::to_string(flags)}, {"reserved", std::to_string(reserved)}};
  lumaro::AppendLaunchRecord(record);
  return agreed != 0 ? TRUE : FALSE;
}

namespace lumaro {

bool SetExitWindowsAnswer(bool agreed) {
  const std::string path = AnswerFile();
  FileContentLock lock(path);
  return ReplaceFileContents(path, agreed ? "1\n" : "0\n", "exitwindows");
}

}  // namespace lumaro
