// Data exchange of decimal numbers (DDX_Text for float and double, DDV_MinMaxFloat) and
// of a combo box's selected text (DDX_CBString).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/combo_box.h"
#include "platform/framework/dialog.h"

void DDX_Text(CDataExchange* dx, int id, float& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareEditCtrl(id);
  if (!c) return;
  char text[64];
  if (!dx->m_bSaveAndValidate) {
    std::snprintf(text, sizeof(text), "%.*g", 6, static_cast<double>(value));
    SetWindowText(c, text);
    return;
  }
  GetWindowText(c, text, sizeof(text));
  char* end = nullptr;
  double v = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Nothing read, something left over, or no finite single-precision value
  // ("1e999", "nan") is no number.
  if (end == text || (end && *end) || !std::isfinite(v) || std::fabs(v) > 3.402823466e38) {
    return dx->Fail("Please enter a number.");
  }
  value = static_cast<float>(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareEditCtrl(id);
  if (!c) return;
  char text[64];
  if (!dx->m_bSaveAndValidate) {
    std::snprintf(text, sizeof(text), "%.*g", 15, value);
    SetWindowText(c, text);
    return;
  }
  GetWindowText(c, text, sizeof(text));
  char* end = nullptr;
  double v = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (end == text || (end && *end) || !std::isfinite(v)) return dx->Fail("Please enter a number.");
  value = v;
}

void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max) {
  if (dx->m_bFailed || !dx->m_bSaveAndValidate) return;
  if (!(value >= min && value <= max)) {
    char text[128];
    std::snprintf(text, sizeof(text), "Please enter a number between %g and %g.", static_cast<double>(min),
                  static_cast<double>(max));
    dx->Fail(text);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  if (dx->m_bFailed) return;
  HWND c = dx->PrepareCtrl(id);
  if (!c) return;
  bool list_only = (GetWindowLong(c, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
  if (dx->m_bSaveAndValidate) {
    LRESULT sel = SendMessage(c, CB_GETCURSEL, 0, 0);
    if (list_only && sel >= 0) {
      LRESULT n = SendMessage(c, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
      SendMessage(c, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(value.GetBuffer(static_cast<int>(n) + 1)));
      value.ReleaseBuffer();
      return;
    }
    int n = GetWindowTextLength(c);
    GetWindowText(c, value.GetBuffer(n + 1), n + 1);
    value.ReleaseBuffer();
    return;
  }
  // The item that begins with the text is selected; without one a list
  // selects nothing and an edit field shows the text as it is.
  LRESULT found =
      SendMessage(c, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
  if (found < 0 && !list_only) SetWindowText(c, value);
}
