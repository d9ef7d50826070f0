// Edits that take only the characters their key table admits: a typed
// character outside it beeps and is dropped. Text that arrives other than by
// typing (a paste, WM_SETTEXT) is not filtered.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

inline constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
inline constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
inline constexpr UINT WM_IME_COMPOSITION = 0x010F;
inline constexpr UINT WM_IME_SETCONTEXT = 0x0281;
inline constexpr UINT WM_IME_CHAR = 0x0286;
inline constexpr UINT WM_IME_KEYDOWN = 0x0290;
inline constexpr UINT WM_IME_KEYUP = 0x0291;

class WIDGETLIB_API CValidEdit : public CEdit {
 public:
  explicit CValidEdit(BOOL allow_two_byte);
  virtual BOOL IsValidKey(UINT ch);
  virtual void InitKeyTables() = 0;
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  LRESULT DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Allow2Byte(BOOL allow) { m_bAllow2Byte = allow; }

 protected:
  // Clears the table and admits the digits.
  void AdmitDigits();
  void Admit(const char* characters);
  BOOL m_KeyTable[256] = {};
  BOOL m_bAllow2Byte;
  DECLARE_MESSAGE_MAP()
};

// Each concrete class keeps its own storage for the edit box's procedure.
// An object that goes before its window gives the box its procedure back,
// so the dialog still destroys a whole edit.
#define LUMARO_VALID_EDIT_SUPER(class_name)                               \
 public:                                                                  \
  ~class_name() override { UnsubclassWindow(); }                          \
  WNDPROC* GetSuperWndProcAddr() override { return &m_pfnEditSuper; }     \
                                                                          \
 private:                                                                 \
  WNDPROC m_pfnEditSuper = nullptr;

class WIDGETLIB_API CNumberEdit : public CValidEdit {
 public:
  CNumberEdit();
  void InitKeyTables() override;
  LUMARO_VALID_EDIT_SUPER(CNumberEdit)
};

class WIDGETLIB_API CDoubleEdit : public CValidEdit {
 public:
  CDoubleEdit();
  void InitKeyTables() override;
  LUMARO_VALID_EDIT_SUPER(CDoubleEdit)
};

class WIDGETLIB_API CFaxTTIEdit : public CValidEdit {
 public:
  CFaxTTIEdit();
  void InitKeyTables() override;
  LUMARO_VALID_EDIT_SUPER(CFaxTTIEdit)
};

class WIDGETLIB_API CPhoneNumberEdit : public CValidEdit {
 public:
  explicit CPhoneNumberEdit(BOOL mercury = FALSE);
  void InitKeyTables() override;
  // The extra dialling key "M", admitted at once or removed.
  virtual void ConfigureMercury(BOOL on);

 private:
  BOOL m_bMercury;
  LUMARO_VALID_EDIT_SUPER(CPhoneNumberEdit)
};

class WIDGETLIB_API CFaxHeaderEdit : public CValidEdit {
 public:
  CFaxHeaderEdit();
  void InitKeyTables() override;
  // FALSE when the user's language is Hebrew, whose letters the upper half
  // of the code page holds.
  static BOOL IsValidExtCharSet();
  LUMARO_VALID_EDIT_SUPER(CFaxHeaderEdit)
};
