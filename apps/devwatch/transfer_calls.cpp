#include "apps/devwatch/transfer_calls.h"

namespace devwatch {
namespace {

VdiError NoScanParms(HWND, std::span<const std::uint8_t>) { return kTransferNotAvailable; }

VdiError NoCopy(VdiClient, HWND, UINT, WORD, const DeviceCopyRequest&, HWND* session) {
  if (session) *session = nullptr;
  return kTransferNotAvailable;
}

}  // namespace

TransferCalls LibraryTransferCalls() {
  return TransferCalls{vdiUpDnCreate, NoScanParms, vdiUpDnCfgUpload, vdiUpDnTrigger, vdiUpDnDestroy, NoCopy, NoCopy};
}

}  // namespace devwatch
