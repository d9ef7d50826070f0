// The default engine: the OCR program driven over DDE (service "IRIS",
// topic "IOCR"), started minimised when it does not answer, then the viewer
// launch of its document.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dde/ddeml.h"
#include "scan/scanport/ocr_launch.h"
#include "scan/scanport/ocr_settings.h"
#include "scan/scanport/ocr_viewer_launch.h"

namespace scanport {
namespace {

// Five minutes, counted for each command and not for the whole session.
constexpr DWORD kCommandTimeoutMs = 300000;
constexpr DWORD kStartWaitMs = 3000;

// DdeInitialize requires a callback, but the transactions here are synchronous and hand their
// result straight back, so no event needs an answer.
HDDEDATA CALLBACK IgnoreDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// Only the leading digits count: "28" gives "rtf", and a text that starts with no number gives
// "txt", as does any number not listed.
const char* ExtensionOfFormat(const char* text_format) {
  char* end = nullptr;
  long format = std::strtol(text_format, &end, 10);
  if (end == text_format) return "txt";
  if (format == 43) return "doc";
  if (format == 28 || format == 37) return "rtf";
  if (format == 35) return "htm";
  return "txt";
}

// The program's command line from its App Paths key, " -nologo" appended.
bool ProgramCommand(std::string& command) {
  if (!ReadDefaultOcrProgram(command)) return false;
  command += " -nologo";
  return true;
}

// One DDE client instance with its string handles and conversation, all
// released when it ends, whatever path the session took.
class OcrConversation {
 public:
  OcrConversation() {
    if (DdeInitialize(&instance_, IgnoreDdeEvents, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
      // A zero instance marks the failed start; Connect and the destructor both test it before
      // they use any handle.
      instance_ = 0;
      return;
    }
    service_ = DdeCreateStringHandle(instance_, "IRIS", CP_WINANSI);
    topic_ = DdeCreateStringHandle(instance_, "IOCR", CP_WINANSI);
  }
  ~OcrConversation() {
    if (!instance_) return;
    // The conversation and the strings belong to the instance, so DdeUninitialize has to come
    // last.
    if (conversation_) DdeDisconnect(conversation_);
    if (service_) DdeFreeStringHandle(instance_, service_);
    if (topic_) DdeFreeStringHandle(instance_, topic_);
    DdeUninitialize(instance_);
  }
  OcrConversation(const OcrConversation&) = delete;
  OcrConversation& operator=(const OcrConversation&) = delete;

  bool Connect() {
    if (!instance_ || !service_ || !topic_) return false;
    conversation_ = DdeConnect(instance_, service_, topic_, nullptr);
    return conversation_ != nullptr;
  }
  // Sends one execute command as a text data handle.
  bool Execute(const std::string& command) {
    auto* bytes = reinterpret_cast<const BYTE*>(command.c_str());
    // The size includes the terminating null, which CF_TEXT data must carry.
    HDDEDATA data = DdeCreateDataHandle(instance_, bytes, static_cast<DWORD>(command.size() + 1), 0, nullptr, CF_TEXT, 0);
    if (!data) return false;
    DWORD status = 0;
    // A length of 0xFFFFFFFF tells DDEML that the first argument is a data handle and not a
    // pointer to bytes. A null result covers a refused command as well as a timeout.
    return DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 0xFFFFFFFFu, conversation_, nullptr, 0, XTYP_EXECUTE,
                                kCommandTimeoutMs, &status) != nullptr;
  }

 private:
  DWORD instance_ = 0;
  HSZ service_ = nullptr;
  HSZ topic_ = nullptr;
  HCONV conversation_ = nullptr;
};

// A program that is already running is used as it is. Otherwise it is started, given the full
// three seconds while messages are still dispatched, and asked once more.
bool ConnectOrStart(OcrConversation& dde) {
  if (dde.Connect()) return true;
  std::string command;
  if (!ProgramCommand(command)) return false;
  // WinExec reports success with a value above 31; lower values are error codes.
  if (WinExec(command.c_str(), SW_SHOWMINNOACTIVE) <= 31) return false;
  PumpMessagesFor(kStartWaitMs);
  return dde.Connect();
}

bool PagePath(DWORD number, std::string& path) {
  char directory[kImagePathSize];
  if (!ReadEnvDirectory("ImageDir", directory)) return false;
  char name[32];
  std::snprintf(name, sizeof name, "qxlm%u.tif", static_cast<unsigned>(number));
  char joined[kImagePathSize];
  if (!JoinPath(directory, name, joined)) return false;
  path = joined;
  return true;
}

// 55, 56 and 57 are the numbers the settings table gives to "kor", "chs" and "cht". For them the
// second argument is 0 and format 28 is replaced by 26. Format "28" thus becomes
// "[FMTTEXT](28,1,0)" with language 1 and "[FMTTEXT](26,0,0)" with language 56.
std::string FormatCommand(const OcrJob& job, const std::string& language) {
  int number = std::atoi(language.c_str());
  if (number == 55 || number == 56 || number == 57) {
    std::string format = std::strcmp(job.text_format, "28") == 0 ? "26" : job.text_format;
    return "[FMTTEXT](" + format + ",0,0)";
  }
  return std::string("[FMTTEXT](") + job.text_format + ",1,0)";
}

// The script of the session; false at the first command that failed.
bool RunScript(OcrConversation& dde, const OcrJob& job, const std::string& output) {
  std::string page;
  if (!dde.Execute("[MINIMIZE]")) return false;
  if (!PagePath(job.first_image, page) || !dde.Execute("[INPUT](" + page + ")")) return false;
  char language[16] = "1";
  // The result can be ignored, because the call puts a language in the buffer even when it finds
  // no INI.
  ScnGetOcrLang(job.device_client, language, sizeof language);
  if (!dde.Execute(std::string("[LANGUAGE_OCR](") + language + ")")) return false;
  if (!dde.Execute(FormatCommand(job, language))) return false;
  // NEW begins the document with the first page; the later pages use APPEND, so that all of them
  // end up in one file.
  if (!dde.Execute("[OUTPUT](" + output + ",NEW)")) return false;
  for (const char* fixed : {"[VIEWAFTERSCAN](OFF)", "[PAGEANALYSIS](ON)", "[INTERLEARN](OFF)",
                            "[DISABLEWNGNOWINDOW](ON)", "[STATUSFILELOG](c:\\ocr.log)", "[SCAN]"})
    if (!dde.Execute(fixed)) return false;
  // The first page is already done. First 3 and last 5 leave pages 4 and 5 for this loop, and a
  // last number of 0 means a single page.
  for (DWORD n = job.first_image + 1; job.last_image && n <= job.last_image; ++n) {
    if (!PagePath(n, page)) return false;
    if (!dde.Execute("[INPUT](" + page + ")") || !dde.Execute("[OUTPUT](" + output + ",APPEND)") ||
        !dde.Execute("[SCAN]"))
      return false;
  }
  dde.Execute("[ENDAPPLICATION]");  // the program may end before it answers
  return true;
}

// Asking for write access as well makes this fail for a missing file and for one that another
// program holds without sharing writes.
bool OutputOpens(const char* path) {
  HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

LONG RunDefaultOcrEngine(const OcrJob& job) {
  char directory[kImagePathSize], output[kImagePathSize];
  if (!ReadEnvDirectory("DocumentDir", directory)) return kOcrFailed;
  if (!PickFreeOcrName(directory, ExtensionOfFormat(job.text_format), output)) return kOcrFailed;
  {
    // The inner block ends the conversation before the document is tested and passed to the
    // viewer.
    OcrConversation dde;
    if (!ConnectOrStart(dde) || !RunScript(dde, job, output)) return kOcrFailed;
  }
  if (!OutputOpens(output)) return kOcrFailed;
  // The recognition counts as done whatever the viewer does: when the launch fails, this call
  // itself tells the user where the file is.
  OpenOcrDocument(job, output);
  return kOcrDone;
}

}  // namespace scanport
