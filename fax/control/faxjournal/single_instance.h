// The single-instance record: the named mapping "qxFaxLogAppFileMap", 4
// bytes, holding the running sheet's 32-bit window id (0 until the sheet
// has opened), little-endian.
#pragma once

#include "platform/windows.h"

namespace faxjournal {

class SingleInstance {
 public:
  // Creates the mapping, or finds another start's.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Another start of the program made the mapping first.
  bool AnotherIsRunning() const { return another_; }
  // The window the mapping holds; null for 0 or when there is no mapping.
  HWND StoredWindow() const;
  // Writes the sheet's window; nothing without a mapping (made without the
  // guard when the mapping could not be made).
  void StoreWindow(HWND window);
  // Ends this start's hold on the mapping.
  void Close();

 private:
  HANDLE mapping_{};
  bool another_ = false;
};

// A second start: brings the first start's sheet forward when it has
// stored one that is still a window.
void BringFirstSheetForward(const SingleInstance& instance);

}  // namespace faxjournal
