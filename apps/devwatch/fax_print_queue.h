// The fax print queue: fax documents (a directory of page files each)
// printed on the device one after another. The queue lives in the device
// INI (section "Fax Print Queue" with the two IDs, one section "Fax Print: n"
// a job), so jobs added before the program ended print after it starts
// again. Command 5 adds a job; each scheduler tick starts the next one when
// none prints; its transfer reports to message 1292.
#pragma once

#include <string>

#include "apps/devwatch/command_records.h"
#include "apps/devwatch/completion_module.h"
#include "apps/devwatch/own_client.h"
#include "apps/devwatch/transfer_calls.h"

namespace devwatch {

inline constexpr UINT kMsgFaxPrintEvent = 1292;
inline constexpr char kFaxPrintQueueSection[] = "Fax Print Queue";
// An end with this status leaves the queue's IDs as they are.
inline constexpr LONG kFaxPrintKeepIds = -1549;

class FaxPrintQueue {
 public:
  FaxPrintQueue(HWND window, OwnClient& own_client);
  void SetTransferCalls(const TransferCalls& calls) { calls_ = calls; }
  // The device INI of the default device and its next-new ID: once, at start.
  void ReadIni();
  // Writes the job's section and counts the next-new ID on.
  VdiError Add(const ScanJob& job);
  // The tick: starts the next waiting job when none prints.
  void StartNext();
  void OnEvent(WPARAM event, LPARAM status);
  bool printing() const { return printing_; }
  // The status and page count the last job ended with.
  LONG last_status() const { return last_status_; }
  int last_pages() const { return last_pages_; }
  const std::string& ini() const { return ini_; }

 private:
  void Advance();
  void WriteId(const char* key, int id);
  void EndJob(LONG status);

  HWND window_;
  OwnClient& own_client_;
  TransferCalls calls_ = LibraryTransferCalls();
  std::string ini_;
  int next_new_ = 0;
  int next_print_ = 0;
  bool printing_ = false;
  LONG last_status_ = 0;
  int last_pages_ = 0;
  // The job that prints.
  int id_ = 0;
  HWND session_;
  int pages_ = 0;
  ScanJob job_;
  HWND notify_window_;
  UINT notify_message_ = 0;
};

// A queue ID as the INI holds it: decimal digits up to 2^31 - 1; anything
// else (missing, signed, not a number, too large) is 0.
int ParseQueueId(const std::string& text);

}  // namespace devwatch
