#include "scan/scanport/twain_client_record.h"

#include "foundation/suitecommon/suitecommon.h"
#include "platform/blockmem/blockmem.h"
#include "scan/scanport/scanport_state.h"

namespace scanport {
namespace {

constexpr TW_INT16 kInitialResolutions[kResolutionListSize] = {75, 100, 150, 200, 300, 600, 1200};
constexpr DWORD kBufferSize = 31200;

struct SessionSearch {
  TW_UINT32 id;
  TwainSessionHandle found;
};

BOOL CompareSession(DWORD handle, LPCSTR, LPARAM user) {
  auto* search = reinterpret_cast<SessionSearch*>(user);
  LockedSession session(handle);
  if (session && session->appIdentity.Id == search->id) {
    search->found = handle;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

TwainClient NewTwainClient() {
  TwainClient c{};
  c.state = kStateOpen;
  c.transferCount = -1;
  c.bitDepth = 24;
  c.brightness = 50;
  c.pixelType = TWPT_RGB;
  c.pixelTypeIndex = 2;
  c.units = TWUN_INCHES;
  c.transferMechanism = TWSX_NATIVE;
  c.resolution = {300, 0};
  for (std::size_t i = 0; i < kResolutionListSize; ++i) c.resolutionList[i] = {kInitialResolutions[i], 0};
  c.resolutionCount = kResolutionListSize;
  c.brightnessIndex = 2;
  c.announceOnStart = 1;
  c.acquisitionMode = 1;
  c.InvertBilevel = 1;
  c.physicalHeight = -1;
  c.physicalWidth = -1;
  c.MinBufSize = kBufferSize;
  c.Preferred = kBufferSize;
  return c;
}

LockedSession::LockedSession(TwainSessionHandle handle) : handle_(handle) {
  if (!handle || !Started()) return;
  if (lumaro::BlockSize(SharedArea(), handle) != sizeof(TwainClient)) return;
  record_ = static_cast<TwainClient*>(memLockBlock(SharedArea(), handle));
}

LockedSession::~LockedSession() {
  if (record_) memUnlockBlock(SharedArea(), handle_);
}

TwainSessionHandle FindTwainSession(TW_UINT32 application_id) {
  if (!Started()) return 0;
  SessionSearch search{application_id, 0};
  EnumClients(TwainClientList(), CompareSession, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace scanport
