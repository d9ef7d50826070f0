// The Resets page: how to reset the device at its keys.
#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "apps/maintpanel/service_pages.h"
#include "uikit/alertbox/alertbox.h"

namespace maintpanel {
namespace {

constexpr DWORD kInstructionStyle = 0xA0100001;

// Owned by the program's main window, the sheet.
void ShowInstructions(HWND page, UINT text_id, LONG line) {
  std::string text = LoadText(text_id), title = LoadText(kResetTitle);
  VorneMessageBoxEx(::GetParent(page), kInstructionStyle, 0, 0, nullptr, text.c_str(), title.c_str(), 0,
                    "maintpanel", line);
}

}  // namespace

BEGIN_MESSAGE_MAP(CResetsPage, CServicePage)
  ON_COMMAND(kPartialReset, OnPartialReset)
  ON_COMMAND(kSemiFullReset, OnSemiFullReset)
END_MESSAGE_MAP()

CResetsPage::CResetsPage() : CServicePage(kResetsPage) {}

void CResetsPage::OnPartialReset() { ShowInstructions(m_hWnd, kPartialResetText, 31); }
void CResetsPage::OnSemiFullReset() { ShowInstructions(m_hWnd, kSemiFullResetText, 32); }

}  // namespace maintpanel
