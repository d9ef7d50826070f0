// The shared section of fctl_section.h. It lives while a process maps it;
// the first to map it finds it zero-filled: both machines Off. A process
// whose system root changes (a test's next root) maps the new root's.
#include "fax/control/faxflow/machines/fctl_section.h"

#include <string>
#include <type_traits>

#include "platform/base/system_root.h"

namespace faxflow {
namespace {

static_assert(std::is_trivially_copyable_v<FctlSection> && std::is_standard_layout_v<FctlSection>);
static_assert(offsetof(SendMachineState, station) == 32 && offsetof(SendMachineState, fax_number) == 84 &&
              offsetof(SendMachineState, handle) == 208 && sizeof(SendMachineState) == 244);
static_assert(offsetof(ReceiveMachineState, directory) == 28 && offsetof(ReceiveMachineState, header) == 296 &&
              sizeof(ReceiveMachineState) == 420);

struct Mapping {
  HANDLE handle;
  FctlSection* view = nullptr;
  std::string root;
};

// Per process, as long as it runs.
Mapping mapping;

}  // namespace

FctlSection* Fctl() {
  std::string root = lumaro::SystemRootDirectory();
  if (mapping.view && mapping.root == root) return mapping.view;
  if (mapping.view) UnmapViewOfFile(mapping.view);
  if (mapping.handle) CloseHandle(mapping.handle);
  mapping = Mapping{};
  mapping.root = root;
  mapping.handle = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(FctlSection),
                                     "faxflow.FCTL05");
  if (!mapping.handle) return nullptr;
  mapping.view = static_cast<FctlSection*>(MapViewOfFile(mapping.handle, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(FctlSection)));
  return mapping.view;
}

}  // namespace faxflow
