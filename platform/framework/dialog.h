// CDialog: a framework object over a dialog made from a template of the
// resource chain (AfxFindResourceHandle), modal (DoModal) or modeless
// (Create). The dialog window is subclassed as its first message arrives,
// so the object's message map sees everything from WM_INITDIALOG on; what
// the map leaves goes to the dialog manager. Data exchange (DDX_/DDV_)
// moves values between members and controls in DoDataExchange.
#pragma once

#include "platform/dialog/dialog.h"
#include "platform/framework/wnd.h"

class CDialog;

// One pass of data exchange. A failed check stops the pass: the later
// DDX_ and DDV_ calls of it do nothing and UpdateData returns FALSE.
class FRAMEWORK_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate);
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  BOOL m_bFailed = FALSE;
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Tells the user, puts the focus on the last prepared control and stops the pass.
  void Fail(LPCSTR message = nullptr);
  HWND LastControl() const { return last_control_; }

 private:
  HWND last_control_;
};

FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, CString& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
FRAMEWORK_API void DDX_Check(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_Radio(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_CBIndex(CDataExchange* dx, int id, int& value);
FRAMEWORK_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
FRAMEWORK_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int count);
FRAMEWORK_API void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
// A decimal number; text that is no finite number ("1e999", "nan") fails.
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, float& value);
FRAMEWORK_API void DDX_Text(CDataExchange* dx, int id, double& value);
FRAMEWORK_API void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max);
// A combo box's text: a drop-down list's selected item, else the box's edit
// field; on the way in the first item that begins with the text is
// selected, and without one an edit field shows the text.
FRAMEWORK_API void DDX_CBString(CDataExchange* dx, int id, CString& value);

class FRAMEWORK_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  explicit CDialog(LPCSTR template_name, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  virtual BOOL Create(UINT template_id, CWnd* parent = nullptr);
  BOOL Create(LPCSTR template_name, CWnd* parent = nullptr);
  BOOL CreateIndirect(const lumaro::DialogTemplate& dialog, CWnd* parent = nullptr);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);
  BOOL UpdateData(BOOL save_and_validate = TRUE);
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void SetDefID(UINT id);
  DWORD GetDefID() const;

  LPCSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void DoDataExchange(CDataExchange* dx);
  // The program's dialog colours (SetDialogBkColor) for the dialog and its
  // controls that the dialog's own handlers leave uncoloured.
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // The template this dialog is made from, looked up along the resource chain.
  virtual bool LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const;
  friend class CPropertySheet;
  // Subclasses the dialog window as its first message arrives.
  void HookCreation();
  DECLARE_MESSAGE_MAP()

 private:
  std::string template_name_;
  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

FRAMEWORK_API INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

class FRAMEWORK_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
};

class FRAMEWORK_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  UINT GetLimitText() const;
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void ReplaceSel(LPCSTR text, BOOL can_undo = FALSE);
  void Copy();
  void Cut();
  void Paste();
  void Clear();
};
