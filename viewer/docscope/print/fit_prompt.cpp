// The fit-to-page question through the suite's message box: two buttons
// with our own labels, the first of them "Fit To Page".
#include "viewer/docscope/print/fit_prompt.h"

#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/framework/afxwin.h"
#include "uikit/alertbox/alertbox.h"

namespace docscope::print {
namespace {

// Two buttons whose texts the caller gives.
constexpr DWORD kTwoLabelledButtons = 13;

std::string ResourceString(UINT id) {
  char text[512] = {};
  LoadString(AfxGetResourceHandle(), id, text, sizeof text);
  return text;
}

}  // namespace

BOOL AskFitToPage(HWND owner) {
  const std::string text = ResourceString(kIdsFitPromptText) + ResourceString(kIdsFitPromptIgnoreText);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = owner;
  params.dwType = kTwoLabelledButtons;
  params.dwDeviceID = static_cast<DWORD>(GetRegDefaultDevID());
  params.hModule = AfxGetResourceHandle();
  params.lpszText = text.c_str();
  params.lpszHeadline = MAKEINTRESOURCE(kIdsFitPromptCaption);
  params.lpszButton[0] = MAKEINTRESOURCE(kIdsFitToPageButton);
  params.lpszButton[1] = MAKEINTRESOURCE(kIdsIgnoreButton);
  return VorneMessageBoxIndirectEx(&params, __FILE__, __LINE__) == kMsgResultFirstLabel ? TRUE : FALSE;
}

int OverflowPercent(long extent, long limit) {
  if (extent <= 0 || extent <= limit) return 0;
  return static_cast<int>(static_cast<long long>(extent - limit) * 100 / extent);
}

}  // namespace docscope::print
