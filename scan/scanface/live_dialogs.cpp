// The list of live modeless scan dialogs.
#include "scan/scanface/live_dialogs.h"

#include <mutex>
#include <set>

namespace scanface {
namespace {

struct LiveList {
  std::mutex lock;
  std::set<const void*> dialogs;
};
// Lives as long as the process: dialogs may be destroyed while it ends.
LiveList& List() {
  static LiveList* list = new LiveList;
  return *list;
}

}  // namespace

void RegisterLiveDialog(const void* dialog) {
  std::lock_guard<std::mutex> hold(List().lock);
  List().dialogs.insert(dialog);
}

void UnregisterLiveDialog(const void* dialog) {
  std::lock_guard<std::mutex> hold(List().lock);
  List().dialogs.erase(dialog);
}

bool IsLiveDialog(const void* dialog) {
  std::lock_guard<std::mutex> hold(List().lock);
  return dialog && List().dialogs.count(dialog) != 0;
}

}  // namespace scanface
