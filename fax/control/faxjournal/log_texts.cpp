#include "fax/control/faxjournal/log_texts.h"

#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/dialog_text.h"
#include "uikit/widgetlib/macro_string.h"

namespace faxjournal {

std::string LoadText(UINT id) {
  CMacroString text;
  if (!text.LoadStringEx(id, 0, widgetlib::kMacroFlags)) return "";
  return static_cast<LPCSTR>(text);
}

int ShowLogBox(HWND owner, DWORD code, DWORD device, UINT text_id, UINT caption_id) {
  std::string text = LoadText(text_id), caption = LoadText(caption_id);
  return VorneMessageBox(owner, code, device, 0, AfxGetResourceHandle(), text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace faxjournal
