// The toolbox's About box (template 160): the printer's version from its
// capability record 27 ("6.0.0." without it) and the product picture (143),
// shown only while the printer's status can be read.
#pragma once

#include <cstdint>
#include <string>

#include "printing/toolbox/carepanel/dialogs/toolbox_dialog.h"

namespace carepanel {

class PrinterEntry;

inline constexpr std::uint32_t kAboutTemplate = 160, kProductPicture = 143;
inline constexpr std::uint32_t kVersionRecord = 27, kVersionMax = 128;
inline constexpr int kCtlVersion = 831, kCtlAboutText = 832, kCtlProductPicture = 1440;

class CToolboxAboutBox : public CToolboxDialog {
 public:
  CToolboxAboutBox(std::uint32_t model, std::uint32_t bitmapId, PrinterEntry* printer);
  BOOL OnInitDialog() override;
  void DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) override;

 private:
  std::uint32_t model_;
  PrinterEntry* printer_;
  CTransparentBitmap product_;
};

// An 8-bit text of a capability record read into a buffer of `max` bytes:
// widened up to its terminator or, when it fills the buffer, up to the
// bytes read and never past them. False when the record cannot be read.
bool ReadRecordText(PrinterEntry* printer, std::uint16_t record, std::uint32_t max, std::u16string* text);

}  // namespace carepanel
