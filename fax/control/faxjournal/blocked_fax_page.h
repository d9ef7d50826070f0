// CBlockedFaxPage: the device's blocked sender numbers in a sorted list box,
// and Remove, which saves the list without the number. The list is read
// each time the page becomes active.
#pragma once

#include "devgate/devgate.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace faxjournal {

class CBlockedFaxPage : public CVornePropertyPage {
 public:
  explicit CBlockedFaxPage(DWORD device_id);

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

 protected:
  void OnRemove();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  void SaveList();

  // The device's list as last read; its count is the count last shown.
  JunkFaxList record_{};
  // The list shown was read from the device. A failed read leaves an empty
  // list box that must never be saved over the device's list.
  bool read_ = false;
};

}  // namespace faxjournal
