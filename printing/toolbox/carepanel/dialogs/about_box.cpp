// The About box and the record texts it shows.
#include "printing/toolbox/carepanel/dialogs/about_box.h"

#include <vector>

#include "platform/windows.h"
#include "printing/toolbox/carepanel/ansi_text.h"
#include "printing/toolbox/carepanel/capability_access.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Fills the About box from string resources and the printer's capability file. ReadRecordText
// opens the file anew for each call and turns one record into text; OnInitDialog uses it for the
// version before handing over to the base dialog. The product picture is loaded there too, but
// drawn later, when its owner-drawn control asks for it.
constexpr std::uint32_t kAboutString = 705;
constexpr const char16_t* kDefaultVersion = u"6.0.0.";

}  // namespace

bool ReadRecordText(PrinterEntry* printer, std::uint16_t record, std::uint32_t max, std::u16string* text) {
  if (printer == nullptr) return false;
  CapabilityAccess access(printer->FriendlyName(), printer->Port());
  if (!access.Valid()) return false;
  std::vector<unsigned char> bytes(max, 0);
  if (access.ReadRecord(record, 0, bytes.data(), max) == 0) return false;
  // Cleared after the read has succeeded, so a false result leaves the caller's text as it was.
  text->clear();
  for (unsigned char c : bytes) {
    if (c == 0) break;
    text->push_back(static_cast<char16_t>(c));
  }
  return true;
}

CToolboxAboutBox::CToolboxAboutBox(std::uint32_t model, std::uint32_t bitmapId, PrinterEntry* printer)
    : CToolboxDialog(kAboutTemplate, bitmapId, printer != nullptr ? &printer->Record() : nullptr),
      model_(model),
      printer_(printer) {}

BOOL CToolboxAboutBox::OnInitDialog() {
  product_.LoadBitmap(ResourceModule(), kProductPicture);
  ::SetDlgItemText(m_hWnd, kCtlAboutText, Narrow(LoadText(kAboutString)).c_str());
  std::u16string version;
  // The default replaces a failed read, not an empty text: a record that starts with a zero byte
  // succeeds and shows a blank version.
  if (!ReadRecordText(printer_, kVersionRecord, kVersionMax, &version)) version = kDefaultVersion;
  ::SetDlgItemText(m_hWnd, kCtlVersion, Narrow(version).c_str());
  return CToolboxDialog::OnInitDialog();
}

void CToolboxAboutBox::DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) {
  // Other controls go to the base, which draws the frame, the dialog's own picture and the etched
  // frame.
  if (id != kCtlProductPicture) {
    CToolboxDialog::DrawOwnerItem(id, draw);
    return;
  }
  // The status is asked at each draw, so the picture can appear or vanish on a repaint.
  if (printer_ != nullptr && printer_->StatusReadable()) product_.DrawTransparentCentred(draw->hDC, draw->rcItem);
}

}  // namespace carepanel
