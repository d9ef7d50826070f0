// CCopyToDlg: the viewer's "Copy To" dialog (template 3493). The person
// picks a program from the live list (or Browse) and the picture file is
// handed to it; the dialog ends once a hand-over succeeded.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/afxwin.h"
#include "viewer/docscope/copyto/copyto_list_ctrl.h"

namespace docscope {

class CCopyToPaster;

inline constexpr UINT kCopyToDialogTemplate = 3493;
inline constexpr UINT kCopyToBrowseTemplate = 3494;
inline constexpr int kCopyToBrowseButton = 7136;
inline constexpr int kCopyToStatusLine = 7166;
inline constexpr int kCopyToBrowseStatusLine = 7138;
inline constexpr UINT kIdsCopyToBrowseTitle = 7565;
inline constexpr UINT kIdsCopyToBrowseFilter = 7566;
inline constexpr UINT kIdsCopyToNotSupported = 36316;
inline constexpr UINT kIdsCopyToNotResponding = 36317;
inline constexpr DWORD kCopyToHelpLink = 7014;

class CCopyToDlg : public CDialog {
 public:
  // The product INI comes from the viewer's application.
  CCopyToDlg(const std::string& picture_path, CWnd* parent);
  CCopyToDlg(const std::string& picture_path, std::string ini_path, CWnd* parent);
  ~CCopyToDlg() override;

  CCopyToListCtrl& List() { return list_; }

 protected:
  BOOL OnInitDialog() override;
  // "Copy &To": the selected entry's program gets the picture.
  void OnOK() override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnBrowse();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void OnSelectionChanged();
  // Hands the picture to `target`; on success records `program_path` as the
  // most recently used program.
  bool HandOverTo(HWND target, const std::string& program_path);
  // The program chosen in the Open dialog, or empty when it was cancelled.
  std::string BrowseForProgram();

  std::string picture_path_;
  std::string ini_;
  CCopyToListCtrl list_;
  std::unique_ptr<CCopyToPaster> paster_;
};

// Whether the system can name the program behind a window, without which
// Copy To shows no dialog.
bool CanIdentifyWindowPrograms();

}  // namespace docscope
