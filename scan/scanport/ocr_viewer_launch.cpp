// The command request for the viewer launch, a wire record handed to the
// device manager program (command 2), 904 bytes little-endian:
//     0 char[50]  verb "open"            50 char[280] file name
//   330 char[280] parameters (empty)    610 char[280] directory
//   890 u16 show command 1              892 u16 no-parameters flag 1
//   894 u16 retry count 30 (seconds)    896 u32 reply window
//   900 u32 reply message 1039
#include "scan/scanport/ocr_viewer_launch.h"

#include <cstring>
#include <string>

#include "devgate/devgate.h"
#include "platform/base/byte_order.h"
#include "scan/scanport/scan_messages.h"

namespace scanport {
namespace {

constexpr std::size_t kVerbAt = 0, kVerbSize = 50;
constexpr std::size_t kFileAt = 50, kParametersAt = 330, kDirectoryAt = 610, kTextSize = 280;
constexpr std::size_t kShowAt = 890, kNoParametersAt = 892, kRetryAt = 894, kReplyWindowAt = 896,
                      kReplyMessageAt = 900;
constexpr WORD kRetrySeconds = 30;
constexpr int kReplyWaitSeconds = 60;
constexpr LONG kLaunchSucceeded = 32;  // a result above this
constexpr DWORD kCodeLocatedAt = 0xA1022764;

void PutText(BYTE* record, std::size_t at, std::size_t size, const std::string& text) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(record + at, text.data(), n);
}

bool ReplyStored(const void* context) {
  LockedClient client(*static_cast<const ScanClientHandle*>(context));
  return !client || client->ocrLaunchDone;
}

// The stored reply; -1 when none came.
LONG WaitForReply(ScanClientHandle handle) {
  for (int second = 0; second < kReplyWaitSeconds; ++second)
    if (PumpMessagesUntil(ReplyStored, &handle, 1000)) break;
  LockedClient client(handle);
  return client && client->ocrLaunchDone ? client->ocrLaunchResult : -1;
}

}  // namespace

void OpenOcrDocument(const OcrJob& job, const char* path) {
  std::string full = path;
  std::size_t slash = full.rfind('\\');
  std::string directory = slash == std::string::npos ? std::string() : full.substr(0, slash);
  std::string file = slash == std::string::npos ? full : full.substr(slash + 1);

  BYTE record[kVdiShellStartRecordSize] = {};
  PutText(record, kVerbAt, kVerbSize, "open");
  PutText(record, kFileAt, kTextSize, file);
  PutText(record, kParametersAt, kTextSize, "");
  PutText(record, kDirectoryAt, kTextSize, directory);
  lumaro::StoreLE16(record + kShowAt, SW_SHOWNORMAL);
  lumaro::StoreLE16(record + kNoParametersAt, 1);
  lumaro::StoreLE16(record + kRetryAt, kRetrySeconds);
  lumaro::StoreLE32(record + kReplyWindowAt, job.hidden_window.Value());
  lumaro::StoreLE32(record + kReplyMessageAt, kScanMsgOcrReply);
  {
    LockedClient client(job.handle);
    if (client) client->ocrLaunchDone = 0;
  }
  LONG reply = -1;
  auto command = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(kVdiCmdShellStart));
  if (vdiCommandRequest(command, record, kVdiShellStartRecordSize) > 0) reply = WaitForReply(job.handle);
  if (reply > kLaunchSucceeded) return;
  std::string text = "The text formatted file is located at:\n" + directory + "\\" + file;
  ShowScanBox(ScanMessage{job.parent, text.c_str(), "Incomplete OCR Session", 0, kCodeLocatedAt, job.device_number,
                          __LINE__});
}

}  // namespace scanport
