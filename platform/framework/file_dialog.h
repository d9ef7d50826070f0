// CFileDialog over the common open and save dialogs: the record in m_ofn,
// filled from the constructor's defaults (extension, file name, flags and
// a filter written with "|" between its texts) and read back after DoModal.
// The dialog's hook is the object's: its initialisation, a type change and
// the OK check reach the virtual handlers while the dialog runs.
#pragma once

#include <string>

#include "platform/dialog/common_dialogs.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/wnd.h"

class FRAMEWORK_API CFileDialog : public CObject {
 public:
  CFileDialog(BOOL open, LPCSTR default_ext = nullptr, LPCSTR file_name = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);
  ~CFileDialog() override;
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK or IDCANCEL.
  virtual int DoModal();
  CString GetPathName() const { return m_ofn.lpstrFile; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  OPENFILENAME& GetOFN() { return m_ofn; }

  // The hook's handlers: after the dialog is made; when the type changes;
  // at OK, TRUE keeping the dialog open.
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnTypeChange() {}
  virtual BOOL OnFileNameOK() { return FALSE; }
  // The dialog window that answers CDM_ messages while it runs (the hook's
  // parent in the explorer style), else null.
  HWND GetDialogWindow() const;

  OPENFILENAME m_ofn;
  HWND m_hWnd{};  // the hook's window while the dialog runs

 private:
  BOOL open_;
  char file_[260] = {};
  char title_[260] = {};
  std::string filter_, default_ext_;
};
