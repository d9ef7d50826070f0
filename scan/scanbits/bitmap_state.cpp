// The shared section that holds the library's state, and the identity of the
// process that started the bitmap.
#include "scan/scanbits/bitmap_state.h"

#include <mutex>
#include <random>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace scanbits {
namespace {

struct StateView {
  std::mutex lock;
  std::string root;
  HANDLE section = nullptr;
  std::uint8_t* view = nullptr;
};

// Lives as long as the process: the view is dropped with it.
StateView& View() {
  static StateView* view = new StateView;
  return *view;
}

// Drawn once per process, so a later process that reuses this pid differs.
std::uint64_t ProcessToken() {
  static const std::uint64_t token = [] {
    std::random_device random;
    return (static_cast<std::uint64_t>(random()) << 32) | random() | 1;
  }();
  return token;
}

}  // namespace

std::uint8_t* SharedState() {
  StateView& v = View();
  std::lock_guard<std::mutex> guard(v.lock);
  std::string root = lumaro::SystemRootDirectory();
  if (v.view && v.root == root) return v.view;
  if (v.view) UnmapViewOfFile(v.view);
  if (v.section) CloseHandle(v.section);
  v.view = nullptr;
  v.section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kStateSize, "scanbits.state");
  if (!v.section) return nullptr;
  v.view = static_cast<std::uint8_t*>(MapViewOfFile(v.section, FILE_MAP_ALL_ACCESS, 0, 0, kStateSize));
  v.root = root;
  return v.view;
}

bool OwnedHere(const std::uint8_t* state) {
  return lumaro::LoadLE32(state + kStateOwnerPid) == GetCurrentProcessId() &&
         lumaro::LoadLE64(state + kStateOwnerToken) == ProcessToken();
}

void ClaimOwnership(std::uint8_t* state) {
  lumaro::StoreLE32(state + kStateOwnerPid, GetCurrentProcessId());
  lumaro::StoreLE64(state + kStateOwnerToken, ProcessToken());
}

}  // namespace scanbits
