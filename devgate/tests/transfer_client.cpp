// A client of the device library in a process of its own that runs one
// transfer to its end, as the scanning and fax programs would:
//   transfer_client scan PATH BITS     a Scan (type 13) into the bitmap file PATH
//   transfer_client faxsend DIR DIAL   a Fax Send (type 1) of the page files of DIR
//   transfer_client faxreceive DIR     a Fax Receive (type 0) into DIR
//   transfer_client cfgget             a configuration upload (type 4)
// It prints "result=R ms=T jobvalues=J pages=P": the end's result, the
// root clock's milliseconds from the trigger to the end, the count of
// UDN_JOB_VALUE notifications and the pages begun; "result=none" when no
// end came within a minute of real time. The library, the device record on
// line and the manager's window are the test's (the same root).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devgate/devgate.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"

namespace {

constexpr UINT kNotifyMessage = WM_USER + 90;
constexpr WORD kNotifyMask = 0xFF00;
constexpr int kEndLimitMs = 60000;  // real time

struct Counts {
  bool ended = false;
  LPARAM result = 0;
  int jobValues = 0;
  int pages = 0;
};
Counts counts;
HGLOBAL block{};  // a configuration upload's list

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != kNotifyMessage) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (wparam == UDN_END_OF_DATA) {
    counts.ended = true;
    counts.result = lparam;
  }
  if (wparam == UDN_JOB_VALUE) ++counts.jobValues;
  if (wparam == UDN_NEW_PAGE) ++counts.pages;
  return 0;
}

// Creates and configures the session of `kind`; 0, or the first failure.
VdiError Prepare(VdiClient client, HWND sink, int argc, char** argv, HWND& session) {
  std::string kind = argv[1];
  WORD type = kind == "scan" ? 13 : kind == "faxsend" ? 1 : kind == "faxreceive" ? 0 : 4;
  if (VdiError r = vdiUpDnCreate(client, type, sink, kNotifyMessage, kNotifyMask, &session); r != 0) return r;
  if (kind == "faxsend") {
    UpDnDownloadParms d{};
    std::snprintf(d.path, sizeof d.path, "%s", argc > 2 ? argv[2] : "");
    std::snprintf(d.dial, sizeof d.dial, "%s", argc > 3 ? argv[3] : "5550123");
    d.resolution = 1;
    return vdiUpDnCfgDownload(session, &d);
  }
  UpDnUploadParms u{};
  if (kind == "scan" || kind == "faxreceive") std::snprintf(u.path, sizeof u.path, "%s", argc > 2 ? argv[2] : "");
  if (kind == "scan") u.outputFormat = 14;
  if (kind == "cfgget") u.resultSlot = &block;
  if (VdiError r = vdiUpDnCfgUpload(session, &u); r != 0) return r;
  if (kind != "scan") return 0;
  // Uncompressed rows: the device sends its netpbm pages as they are.
  WORD bits = static_cast<WORD>(argc > 3 ? std::atoi(argv[3]) : 8);
  UpDnScanParms p = {26, bits, 300, 300, 300, 50, 0, 0, 0, 0};
  return vdiUpDnSetScanParms(session, &p);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: transfer_client scan PATH BITS | faxsend DIR DIAL | faxreceive DIR | cfgget\n");
    return 64;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = SinkProc;
  wc.lpszClassName = "TransferClientSink";
  RegisterClass(&wc);
  HWND sink = CreateWindow("TransferClientSink", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  VdiClient client = vdiRegisterClient("Transfer client", 0);
  if (!client) {
    std::printf("result=noclient\n");
    return 1;
  }
  HWND session{};
  VdiError r = Prepare(client, sink, argc, argv, session);
  DWORD started = GetTickCount();
  if (r == 0) r = vdiUpDnTrigger(session);
  bool ended = r != 0 || lumaro::user::PumpMessagesUntil([] { return counts.ended; }, kEndLimitMs);
  DWORD elapsed = GetTickCount() - started;
  // What else is queued: a second end of data would show in the count.
  lumaro::user::PumpMessagesUntil([] { return false; }, 100);
  if (!ended) std::printf("result=none");
  else std::printf("result=%ld", static_cast<long>(r != 0 ? r : counts.result));
  std::printf(" ms=%lu jobvalues=%d pages=%d\n", static_cast<unsigned long>(elapsed), counts.jobValues, counts.pages);
  if (session) vdiUpDnDestroy(session);
  if (block) GlobalFree(block);
  vdiUnregisterClient(client);
  DestroyWindow(sink);
  return 0;
}
