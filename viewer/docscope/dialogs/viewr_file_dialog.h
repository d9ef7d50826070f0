// CViewrFileDialog: the viewer's save dialog. It keeps the typed name's
// extension in step with the chosen type, asks before a file is replaced,
// and hands back where the chosen path's extension starts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/afxwin.h"
#include "platform/framework/file_dialog.h"

class CViewrFileDialog : public CFileDialog {
 public:
  // Without OFN_EXPLORER the dialog is the old-style one of template 3567.
  CViewrFileDialog(LPCSTR folder, LPCSTR default_ext, DWORD flags, LPCSTR filter, CWnd* owner);

  BOOL OnInitDialog() override;
  void OnTypeChange() override;
  BOOL OnFileNameOK() override;

  // In order.
  std::string m_strFilter;      // with "|" between its texts
  std::string m_strDefaultExt;  // the common dialog itself gets none
  BOOL m_bExplorer = FALSE;
  std::int16_t m_nFilterIndex = 0;  // the index last handled: 0 before any change, -1 while OK is pressed
  std::int16_t m_nExtensionOffset = 0;

 private:
  std::string folder_;
  std::string Request(UINT message) const;
};
