/*
 * Runs the wizard as a chain of modal pages owned by a hidden frame window. One message starts the
 * run: it loads the stored answers, builds the pages over one shared record and shows them in
 * turn, following the next or back ID a page holds when it closes. The answers go to the device
 * after the loop has ended, and not after a cancel. A shutdown request can interrupt an open page
 * and then counts as a cancel.
 */
#include "fax/control/faxprimer/wizard_frame.h"

#include <map>
#include <memory>

#include "fax/control/faxprimer/resource_ids.h"
#include "fax/control/faxprimer/wizard_palette.h"
#include "fax/control/faxprimer/wizard_pages.h"
#include "uikit/alertbox/alertbox.h"

namespace faxprimer {
namespace {

constexpr DWORD kNoDeviceCode = 0x9113271A;
constexpr WORD kInfoDeviceNumber = 10;

}  // namespace

BEGIN_MESSAGE_MAP(CWizardFrame, CFrameWnd)
  ON_MESSAGE(kRunWizardMessage, OnRunWizard)
  ON_MESSAGE(kShutdownMessage, OnShutdownRequest)
END_MESSAGE_MAP()

BOOL CWizardFrame::CreateHidden() {
  // Without WS_VISIBLE the window takes messages but is not shown.
  RECT r{200, 200, 400, 400};
  return Create(nullptr, "QXLMWiz Main Window", WS_POPUP | WS_CAPTION | WS_SYSMENU, r);
}

LRESULT CWizardFrame::OnRunWizard(WPARAM, LPARAM) {
  // Without the device the program ends at once, with -1, saving nothing.
  PostQuitMessage(RunPages() ? 0 : -1);
  return 0;
}

bool CWizardFrame::RunPages() {
  WizardShared shared;
  shared.data = data_;
  shared.resources = *resources_;
  shared.palette = LoadWizardPalette(*resources_, kPictureDevice);
  AfxGetApp()->BeginWaitCursor();
  // Load must come before the pages are built: CLinePage's constructor already reads the record to
  // choose its back page.
  data_->Load();

  auto intro = std::make_unique<CIntroPage>(&shared);
  if (!data_->m_client || !data_->m_registration) {
    AfxGetApp()->EndWaitCursor();
    VorneMessageBoxEx(m_hWnd, kNoDeviceCode, vdiDevGetInfo(data_->m_client, kInfoDeviceNumber), 0, *resources_,
                      MAKEINTRESOURCE(kStrCommsText), MAKEINTRESOURCE(kStrCommsCaption), MB_OK, "intro", 62);
    if (shared.palette) DeleteObject(shared.palette);
    return false;
  }
  std::map<UINT, std::unique_ptr<CWizardPage>> pages;
  pages[kPageIntro] = std::move(intro);
  pages[kPageName] = std::make_unique<CNamePage>(&shared);
  pages[kPageOutsideLine] = std::make_unique<COutsideLinePage>(&shared);
  pages[kPageLine] = std::make_unique<CLinePage>(&shared);
  pages[kPageFaxNumber] = std::make_unique<CFaxNumberPage>(&shared);
  pages[kPagePhoneNumber] = std::make_unique<CPhoneNumberPage>(&shared);
  pages[kPageSharedNumber] = std::make_unique<CSharedNumberPage>(&shared);
  pages[kPageAnswering] = std::make_unique<CAnsweringPage>(&shared);
  pages[kPageModem] = std::make_unique<CModemPage>(&shared);
  pages[kPageTestPage] = std::make_unique<CTestPagePage>(&shared);
  pages[kPageMatch] = std::make_unique<CMatchPage>(&shared);
  pages[kPageFinish] = std::make_unique<CFinishPage>(&shared);
  for (auto& [id, page] : pages) page->m_pParentWnd = this;
  AfxGetApp()->EndWaitCursor();

  cancelled_ = false;
  UINT current = kPageIntro;
  while (current != kEndOfWizard) {
    auto found = pages.find(current);
    if (found == pages.end()) break;
    CWizardPage& page = *found->second;
    pages_shown_.push_back(current);
    INT_PTR result = page.DoModal();
    // -1: the page's loop met WM_QUIT (a shutdown answered Yes), which
    // promised to lose the changes, as Cancel does.
    if (result == IDCANCEL || result == -1) {
      cancelled_ = true;
      current = kEndOfWizard;
    } else {
      // The IDs are read only now, because StoreAnswers may have changed them as the page closed:
      // from the line page, separate lines lead to the fax number page and a shared line to the
      // shared number page.
      current = result == kBackButton ? page.m_nBackID : page.m_nNextID;
    }
  }
  // The pages point at shared, so they go before its palette is deleted.
  pages.clear();
  if (!cancelled_) data_->SendFaxDataToDevice();
  if (shared.palette) DeleteObject(shared.palette);
  return true;
}

LRESULT CWizardFrame::OnShutdownRequest(WPARAM, LPARAM value) {
  // Just the value 1 asks the question. The quit then makes the open page's DoModal return -1, and
  // RunPages drops the answers.
  if (value == 1 && CWizardPage::AskCancel(this)) PostQuitMessage(0);
  return 0;
}

}  // namespace faxprimer
