/*
 * Filters typed characters through a 256-entry table held in each edit. WM_CHAR reaches OnChar,
 * which asks IsValidKey and then either passes the message on to the edit box or beeps.
 * DefWindowProc separately swallows input-method messages while two-byte characters are not
 * allowed. The derived constructors fill the table, so it is ready before the window exists.
 */
#include "uikit/widgetlib/valid_edit.h"

#include <cstring>

namespace {

// Set after a double-byte lead byte, for the byte that follows it; one for
// the process, whichever control the bytes were typed into.
bool trail_byte_pending = false;

}  // namespace

BEGIN_MESSAGE_MAP(CValidEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()

CValidEdit::CValidEdit(BOOL allow_two_byte) : m_bAllow2Byte(allow_two_byte) {}

BOOL CValidEdit::IsValidKey(UINT ch) {
  if (ch > 255) return FALSE;
  // A trail byte is never looked up in the table, since its value may equal that of an admitted
  // character: 0x41 here is not the letter A.
  if (trail_byte_pending) {
    trail_byte_pending = false;
    return m_bAllow2Byte;
  }
  if (IsDBCSLeadByte(static_cast<BYTE>(ch))) {
    trail_byte_pending = true;
    return m_bAllow2Byte;
  }
  return m_KeyTable[ch];
}

void CValidEdit::OnChar(UINT ch, UINT, UINT) {
  if (IsValidKey(ch)) {
    Default();
  } else {
    MessageBeep(1);
  }
}

LRESULT CValidEdit::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Both ranges are inclusive; the first takes in WM_IME_ENDCOMPOSITION, 0x010E, as well.
  bool ime = (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_COMPOSITION) ||
             (message >= WM_IME_SETCONTEXT && message <= WM_IME_CHAR) ||
             message == WM_IME_KEYDOWN || message == WM_IME_KEYUP;
  if (ime && !m_bAllow2Byte) return 1;
  return CEdit::DefWindowProc(message, wparam, lparam);
}

void CValidEdit::AdmitDigits() {
  std::memset(m_KeyTable, 0, sizeof m_KeyTable);
  for (int c = '0'; c <= '9'; ++c) m_KeyTable[c] = TRUE;
}

void CValidEdit::Admit(const char* characters) {
  // The cast keeps a byte above 127 from becoming a negative index where char is signed.
  for (const char* p = characters; *p; ++p) m_KeyTable[static_cast<unsigned char>(*p)] = TRUE;
}

// A base constructor cannot reach a derived override, so each class fills its table from its own
// constructor.
CNumberEdit::CNumberEdit() : CValidEdit(FALSE) { CNumberEdit::InitKeyTables(); }

void CNumberEdit::InitKeyTables() {
  AdmitDigits();
  Admit("\b");
}

CDoubleEdit::CDoubleEdit() : CValidEdit(FALSE) { CDoubleEdit::InitKeyTables(); }

void CDoubleEdit::InitKeyTables() {
  AdmitDigits();
  Admit("-.\b");
}

CFaxTTIEdit::CFaxTTIEdit() : CValidEdit(FALSE) { CFaxTTIEdit::InitKeyTables(); }

void CFaxTTIEdit::InitKeyTables() {
  AdmitDigits();
  Admit("-+() \b\t");
}

CPhoneNumberEdit::CPhoneNumberEdit(BOOL mercury) : CValidEdit(FALSE), m_bMercury(mercury) {
  CPhoneNumberEdit::InitKeyTables();
}

void CPhoneNumberEdit::InitKeyTables() {
  AdmitDigits();
  Admit("-+()#*,!%&QRW \b\t");
  m_KeyTable[static_cast<unsigned char>('M')] = m_bMercury ? TRUE : FALSE;
}

void CPhoneNumberEdit::ConfigureMercury(BOOL on) {
  m_bMercury = on;
  m_KeyTable[static_cast<unsigned char>('M')] = on ? TRUE : FALSE;
}

CFaxHeaderEdit::CFaxHeaderEdit() : CValidEdit(FALSE) { CFaxHeaderEdit::InitKeyTables(); }

void CFaxHeaderEdit::InitKeyTables() {
  // Needed for clearing the table; the digits lie within 32 to 127 anyway.
  AdmitDigits();
  for (int c = 32; c <= 127; ++c) m_KeyTable[c] = TRUE;
  Admit("\b");
  if (IsValidExtCharSet()) {
    for (int c = 161; c <= 255; ++c) m_KeyTable[c] = TRUE;
  }
}

BOOL CFaxHeaderEdit::IsValidExtCharSet() {
  char language[10] = "";
  GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language);
  // Cuts the name to three letters for the comparison; a buffer left empty gives TRUE.
  language[3] = '\0';
  return lstrcmpi(language, "heb") == 0 ? FALSE : TRUE;
}
