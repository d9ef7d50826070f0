// The view's Copy To: the page written as a Windows bitmap in ImageDir and
// handed to the Copy To dialog (when the system can name the program behind
// a window), unless it is too large for the clipboard.
#include <string>

#include "platform/framework/afxwin.h"
#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/copyto/copyto_dialog.h"
#include "viewer/docscope/copyto/program_list.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr UINT kIdsCopyToFile = 7599;  // "copyto.bmp"
// A picture of this size or more is not offered: 16 MiB.
constexpr DWORD kMaxCopyToFile = 16u * 1024u * 1024u;
constexpr int kTooLarge = -1;

// The file's size, or 0 when it cannot be read; a file of 4 GiB or more
// reads as the largest size.
DWORD FileSizeOf(const std::string& path) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           HANDLE());
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  CloseHandle(file);
  return high != 0 ? 0xFFFFFFFFu : size;
}

}  // namespace

void CViewrView::OnCopyTo() {
  CViewrApp* app = ViewrApp();
  KitBitmap* page = GetPageBitmap();
  if (!app || !page) return;
  std::string path = app->m_szImageDir;
  if (path.empty() || path.back() != '\\') path += '\\';
  CString name;
  name.LoadString(kIdsCopyToFile);
  path += static_cast<LPCSTR>(name);
  const int rc = KitSaveFile(path.c_str(), page, kKitFormatBmp, page->bits_per_pixel, 0);
  if (rc != kKitSuccess) {
    app->ReportImagingError(rc, 0);
    return;
  }
  if (FileSizeOf(path) >= kMaxCopyToFile) {
    app->ReportImagingError(kTooLarge, 0);
    return;
  }
  if (!docscope::CanIdentifyWindowPrograms()) return;
  docscope::CCopyToDlg dialog(path, this);
  dialog.DoModal();
}
