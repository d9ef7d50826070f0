#include "apps/devwatch/fax_print_queue.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "apps/devwatch/command_runner.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"

namespace devwatch {
namespace {

constexpr WORD kColorFaxPrintTransfer = 23;
constexpr WORD kFaxPrintEvents = 0x765 | 0x1000;  // 0x1000: each page
constexpr LONG kFaxPrintAborted = -1912;
constexpr DWORD kNotifyPostBound = 5000;
constexpr std::size_t kLongestDirectory = 280, kLongestModule = 280, kLongestEntry = 50;

std::string JobSection(int id) { return "Fax Print: " + std::to_string(id); }

// The key's value; empty when it is missing or longer than `longest`, so a
// long name is never cut into another.
std::string ReadKey(const std::string& section, const char* key, std::size_t longest, const std::string& ini) {
  std::string buffer(longest + 2, '\0');
  DWORD n = GetPrivateProfileString(section.c_str(), key, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                                    ini.c_str());
  if (n > longest) return {};
  buffer.resize(n);
  return buffer;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

}  // namespace

int ParseQueueId(const std::string& text) {
  if (text.empty() || text.size() > 10) return 0;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value > std::numeric_limits<int>::max() ? 0 : static_cast<int>(value);
}

FaxPrintQueue::FaxPrintQueue(HWND window, OwnClient& own_client) : window_(window), own_client_(own_client) {}

void FaxPrintQueue::ReadIni() {
  char path[MAX_PATH + 1] = "";
  GetRegString(kRegDevice, GetRegDefaultDevID(), "DevIniFile", path, sizeof path);
  ini_ = path;
  next_new_ = ini_.empty() ? 0 : ParseQueueId(ReadKey(kFaxPrintQueueSection, "NextNewID", 16, ini_));
}

void FaxPrintQueue::WriteId(const char* key, int id) {
  WritePrivateProfileString(kFaxPrintQueueSection, key, std::to_string(id).c_str(), ini_.c_str());
}

VdiError FaxPrintQueue::Add(const ScanJob& job) {
  if (ini_.empty()) return kVdiNoSystemFile;  // no device INI to queue in
  int id = next_new_ > 0 ? next_new_ : 1;
  if (id == std::numeric_limits<int>::max()) return kVdiNoMemory;  // no ID left to count on to
  std::string section = JobSection(id);
  auto put = [&](const char* key, const std::string& value) {
    WritePrivateProfileString(section.c_str(), key, value.c_str(), ini_.c_str());
  };
  put("FaxDirName", job.File());
  put("FaxDLLName", job.Module());
  put("FaxFuncName", job.Entry());
  put("FaxNotifyWnd", std::to_string(job.NotifyWindow().Value()));
  put("FaxNotifyMsg", std::to_string(job.NotifyMessage()));
  if (!job.extra.empty()) put("FaxExtraData", Hex(job.extra));
  next_new_ = id + 1;
  WriteId("NextNewID", next_new_);
  return 0;
}

// Jobs wait while the next to print lies below the next new one; only when
// none waits are both IDs reset.
void FaxPrintQueue::Advance() {
  ++next_print_;
  if (next_print_ >= next_new_) next_print_ = next_new_ = 0;
  WriteId("NextNewID", next_new_);
  WriteId("NextPrtID", next_print_);
}

void FaxPrintQueue::StartNext() {
  if (printing_ || next_new_ <= 0 || ini_.empty()) return;
  printing_ = true;
  int id = ParseQueueId(ReadKey(kFaxPrintQueueSection, "NextPrtID", 16, ini_));
  next_print_ = id > 0 ? id : 1;
  std::string section = JobSection(next_print_);
  std::string directory = ReadKey(section, "FaxDirName", kLongestDirectory, ini_);
  if (directory.empty()) {
    // A job without its directory cannot print: the next one is tried.
    WritePrivateProfileString(section.c_str(), nullptr, nullptr, ini_.c_str());
    Advance();
    printing_ = false;
    return;
  }
  job_ = MakeFaxScanJob(directory, ReadKey(section, "FaxDLLName", kLongestModule, ini_),
                        ReadKey(section, "FaxFuncName", kLongestEntry, ini_), 0, 0, 0);
  notify_window_ = HWND::FromValue(static_cast<std::uint32_t>(ParseQueueId(ReadKey(section, "FaxNotifyWnd", 16, ini_))));
  notify_message_ = static_cast<UINT>(ParseQueueId(ReadKey(section, "FaxNotifyMsg", 16, ini_)));
  id_ = next_print_;
  pages_ = 0;
  VdiClient client = own_client_.Get();
  HWND session = nullptr;
  UpDnDownloadParms download{};
  std::snprintf(download.path, sizeof download.path, "%s", directory.c_str());
  VdiError result = client ? calls_.create(client, kColorFaxPrintTransfer, window_, kMsgFaxPrintEvent,
                                           kFaxPrintEvents, &session)
                           : kVdiBadClient;
  if (result >= 0) result = calls_.cfg_download(session, &download);
  if (result >= 0) result = calls_.trigger(session);
  if (result < 0) {
    // The job stays and is tried again at the next tick.
    if (session) calls_.destroy(session);
    printing_ = false;
    return;
  }
  session_ = session;
}

void FaxPrintQueue::OnEvent(WPARAM event, LPARAM status) {
  if (!printing_ || !session_) return;
  switch (event) {
    case kEventFirstPage:
      pages_ = std::max(pages_, 1);
      // Taken off the queue once it prints.
      WritePrivateProfileString(JobSection(id_).c_str(), nullptr, nullptr, ini_.c_str());
      WriteId("NextPrtID", id_ + 1);
      break;
    case kEventAnotherPage:
      // The library tells each page with its number, the first one too (it
      // may come before or after the first-page event); a page without a
      // number counts one more.
      pages_ = status > 0 ? std::max(pages_, static_cast<int>(status)) : pages_ + 1;
      break;
    case kEventAbort: EndJob(kFaxPrintAborted); break;
    case kEventEnd: EndJob(static_cast<LONG>(status)); break;
    default: break;
  }
}

// The queue is brought up to date before any call out: a tick or an add
// that arrives inside the completion entry finds it consistent, and starts
// nothing while the printing flag stands.
void FaxPrintQueue::EndJob(LONG status) {
  HWND session = session_;
  session_ = HWND{};
  calls_.destroy(session);
  last_status_ = status;
  last_pages_ = pages_;
  if (status != kFaxPrintKeepIds) {
    WritePrivateProfileString(JobSection(id_).c_str(), nullptr, nullptr, ini_.c_str());
    next_print_ = id_;
    WriteId("NextPrtID", id_ + 1);
    Advance();
  }
  if (!job_.Module().empty() && !job_.Entry().empty())
    CallCompletionEntry(job_, pages_, status, lumaro::kProgramDirectory);
  if (notify_window_ && IsWindow(notify_window_))
    PostMessageWait(notify_window_, notify_message_, 0, 0, kNotifyPostBound, 0);
  printing_ = false;
}

}  // namespace devwatch
