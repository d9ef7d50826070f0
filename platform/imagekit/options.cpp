// Process-wide settings, as the kit keeps them for every caller of a process.
#include "platform/imagekit/options.h"

#include <mutex>

namespace lumaro::kit {

namespace {

struct Settings {
  // Guards every field below. It is not recursive, so a function holding it must not call another
  // that takes it, such as LoadPage.
  std::mutex lock;
  // Pages count from 1; the setters refuse anything lower, so readers need no check of their own.
  int load_page = 1;
  int save_page = 1;
  KitStatusCallback callback = nullptr;
  void* user_data = nullptr;
  std::uint32_t display_mode = 0;
};

// Lives as long as the process.
Settings& TheSettings() {
  // Never deleted, so calls made while static objects are being destroyed at exit still find a
  // live mutex. The static's initialisation is thread-safe by the language.
  static Settings* settings = new Settings;
  return *settings;
}

}  // namespace

int LoadPage() {
  std::lock_guard g(TheSettings().lock);
  return TheSettings().load_page;
}

int SavePage() {
  std::lock_guard g(TheSettings().lock);
  return TheSettings().save_page;
}

}  // namespace lumaro::kit

using lumaro::kit::TheSettings;

extern "C" {

int KitGetLoadOptions(KitLoadOptions* options) {
  // The caller must fill in `size` even before a get; a structure of another size is refused
  // before anything is written to it.
  if (options == nullptr || options->size != sizeof(KitLoadOptions)) return kKitBadArgument;
  std::lock_guard g(TheSettings().lock);
  options->page = TheSettings().load_page;
  return kKitSuccess;
}

int KitSetLoadOptions(const KitLoadOptions* options) {
  // All checks come before the lock and the store, so a refused call leaves the current page in
  // force.
  if (options == nullptr || options->size != sizeof(KitLoadOptions) || options->page < 1) return kKitBadArgument;
  std::lock_guard g(TheSettings().lock);
  TheSettings().load_page = options->page;
  return kKitSuccess;
}

int KitGetSaveOptions(KitSaveOptions* options) {
  if (options == nullptr || options->size != sizeof(KitSaveOptions)) return kKitBadArgument;
  std::lock_guard g(TheSettings().lock);
  options->page = TheSettings().save_page;
  return kKitSuccess;
}

int KitSetSaveOptions(const KitSaveOptions* options) {
  if (options == nullptr || options->size != sizeof(KitSaveOptions) || options->page < 1) return kKitBadArgument;
  std::lock_guard g(TheSettings().lock);
  TheSettings().save_page = options->page;
  return kKitSuccess;
}

// Both values change under one lock, so a reader cannot pair one caller's function with another's
// user_data. A null callback is stored like any other value.
int KitSetStatusCallback(KitStatusCallback callback, void* user_data) {
  std::lock_guard g(TheSettings().lock);
  TheSettings().callback = callback;
  TheSettings().user_data = user_data;
  return kKitSuccess;
}

// Either pointer may be null when only the other value is wanted. The callback is copied out, not
// called, so the lock is not held while it runs.
int KitGetStatusCallback(KitStatusCallback* callback, void** user_data) {
  std::lock_guard g(TheSettings().lock);
  if (callback != nullptr) *callback = TheSettings().callback;
  if (user_data != nullptr) *user_data = TheSettings().user_data;
  return kKitSuccess;
}

std::uint32_t KitGetDisplayMode() {
  std::lock_guard g(TheSettings().lock);
  return TheSettings().display_mode;
}

// Answers the mode it replaces, so a caller can put it back later; reading and storing under one
// lock keeps another thread's change from slipping between them.
std::uint32_t KitSetDisplayMode(std::uint32_t mode) {
  std::lock_guard g(TheSettings().lock);
  std::uint32_t before = TheSettings().display_mode;
  TheSettings().display_mode = mode;
  return before;
}

}  // extern "C"
