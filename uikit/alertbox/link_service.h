// The help and web-link service as a message box's help button uses it:
// the library the product INI names under "Nebro", loaded for the life of
// one dialog, and its three entry points.
#pragma once

#include "platform/windows.h"

namespace alertbox {

class LinkService {
 public:
  // Loads the library named for `module`'s product INI; nothing when none is.
  explicit LinkService(HMODULE module);
  ~LinkService();
  LinkService(const LinkService&) = delete;
  LinkService& operator=(const LinkService&) = delete;

  // The link's help type (1 to 6), 0 without the service.
  int HelpType(DWORD link_id, DWORD device_id) const;
  BOOL PreTest(DWORD link_id, DWORD device_id) const;
  bool CanLink() const { return link_ != nullptr; }
  BOOL Link(DWORD link_id, DWORD device_id, HWND window) const;

 private:
  using HelpTypeProc = int (*)(DWORD link_id, DWORD device_id);
  using PreTestProc = BOOL (*)(DWORD link_id, DWORD device_id);
  using LinkProc = BOOL (*)(DWORD link_id, DWORD device_id, HWND window);

  HMODULE library_;
  HelpTypeProc help_type_ = nullptr;
  PreTestProc pre_test_ = nullptr;
  LinkProc link_ = nullptr;
};

}  // namespace alertbox
