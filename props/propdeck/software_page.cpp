// The software page: the pop-up boxes and the OCR output.
#include "props/propdeck/software_page.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "devgate/devgate_utils.h"
#include "foundation/objbus/objbus.h"
#include "props/propdeck/ocr_calls.h"
#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Moves the pop-up flags, the output format and the language between storage, members and
// controls. ReadSettings fills the members, OnInitDialog shows them, OnOK takes them back and
// WriteSettings stores them: the flags in the INI and the SoftwareEnable object, the rest through
// Ocr(). The format is a row number in its list, and HTML is the last row, so OnLanguageChange can
// add or remove it without renumbering the other two.
constexpr int kPromptBox = 3135, kStatusBox = 3136, kErrorBox = 3137, kFormatLabel = 3273, kFormatList = 3080,
              kLanguageLabel = 3274, kLanguageList = 3082, kUtilityButton = 3319;
constexpr const char* kSection = "Software Settings";
constexpr UINT kRichText = 3073, kPlainText = 3070, kHtml = 3072;
// Format numbers are the rows FillFormats makes: 0 rich text, 1 plain text, 2 HTML. A change to
// the row order there must be matched here.
constexpr int kFormatText = 1, kHtmlIndex = 2, kNoLanguage = 1;
constexpr DWORD kPromptBit = 0x1, kStatusBit = 0x2, kErrorBit = 0x4;
constexpr UINT kFirstLanguageName = 3174;

// The language list's codes in its order; row i is named by string 3174 + i.
constexpr int kLanguageCodes[] = {41, 42, 46, 12, 47, 6,  36, 33, 73, 43, 56, 57, 48, 23, 18, 8,  10, 1,  38,
                                  29, 3,  49, 2,  17, 76, 19, 15, 51, 44, 5,  37, 55, 39, 28, 35, 74, 52, 9,
                                  50, 20, 11, 21, 32, 70, 45, 24, 75, 56, 22, 25, 4,  53, 7,  54, 30, 34, 71};
// The languages HTML output is not offered for.
constexpr int kNoHtml[] = {55, 56, 57, 37};

const tagNEBROLinkMapEntry kHelpMap[] = {{3135, 2040}, {3136, 2042}, {3137, 2044}, {3080, 2046}, {0, 0}};

// The suite's booleans: 0, F, N false; 1, T, Y true; anything else the default.
bool IniFlag(const std::string& file, const char* key, bool fallback) {
  char text[16] = "";
  GetPrivateProfileString(kSection, key, "", text, sizeof text, file.c_str());
  // Only the first character counts: "yes" and "10" are true, "off" gives the default. So does a
  // missing key, which reads as empty text.
  switch (text[0]) {
    case '0': case 'F': case 'f': case 'N': case 'n': return false;
    case '1': case 'T': case 't': case 'Y': case 'y': return true;
    default: return fallback;
  }
}

void WriteFlag(const std::string& file, const char* key, bool on) {
  WritePrivateProfileString(kSection, key, on ? "1" : "0", file.c_str());
}

// The code of a decimal text; -1 when it is not one.
int LanguageCode(const std::string& text) {
  // Empty text needs its own test: strtol would return 0 with end on the terminator, which looks
  // like a valid number.
  if (text.empty()) return -1;
  char* end = nullptr;
  long code = std::strtol(text.c_str(), &end, 10);
  // The whole text must be digits strtol accepts: "41" gives 41, "41x" gives -1.
  return *end == '\0' ? static_cast<int>(code) : -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSoftwarePage, CGraphicsPage)
  ON_CONTROL(CBN_SELCHANGE, kLanguageList, OnLanguageChange)
  ON_COMMAND(kUtilityButton, OnUtility)
END_MESSAGE_MAP()

CSoftwarePage::CSoftwarePage() : CGraphicsPage(kSoftwarePageTemplate, 0, 2004, kHelpMap, nullptr, 0) {}

// Codes are allowed unless listed, so -1, from a text that is no number, also gets HTML.
bool CSoftwarePage::HtmlAllowed(int code) { return std::find(std::begin(kNoHtml), std::end(kNoHtml), code) == std::end(kNoHtml); }

void CSoftwarePage::ReadSettings() {
  std::string ini;
  if (DeviceIni(ini)) {
    prompt_ = IniFlag(ini, "PromptEnable", true);
    status_ = IniFlag(ini, "PopupStatusEnable", false);
    error_ = IniFlag(ini, "PopupErrorEnable", true);
  }
  // Plain text stands when the OCR library is absent or reports a format outside 0 to 2.
  format_ = kFormatText;
  if (Ocr().is_available()) {
    int value = Ocr().get_format(Client());
    if (value >= 0 && value <= kHtmlIndex) format_ = value;
  }
  char language[11] = "";
  // The buffer is one byte longer than the length passed, which leaves room for the terminator set
  // below.
  Ocr().get_language(Client(), language, 10);
  language[10] = '\0';
  language_ = language;
}

void CSoftwarePage::WriteSettings() {
  std::string ini;
  if (!DeviceIni(ini)) return;
  WriteFlag(ini, "PromptEnable", prompt_);
  WriteFlag(ini, "PopupStatusEnable", status_);
  WriteFlag(ini, "PopupErrorEnable", error_);
  ObjRegistration object = ObjRegisterObject("SoftwareEnable", DeviceNumber());
  if (object) {
    WORD type = 0;
    DWORD bits = 0;
    // The object is read before it is written because it may hold other bits, which must survive:
    // 0x1F with prompt and error on becomes 0x18, then 0x1D. If the read fails nothing is written,
    // as those bits would be lost.
    if (ObjGetValue(object, &type, &bits, sizeof bits) >= 0) {
      bits &= ~(kPromptBit | kStatusBit | kErrorBit);
      bits |= (prompt_ ? kPromptBit : 0) | (status_ ? kStatusBit : 0) | (error_ ? kErrorBit : 0);
      ObjSetValueInt(object, static_cast<LONG>(bits), nullptr);
    }
    ObjUnregisterObject(object);
  }
  if (Ocr().is_available() && format_ >= 0 && format_ <= kHtmlIndex) Ocr().set_format(Client(), format_);
  int code = LanguageCode(language_);
  // A language text that is no number, the empty one included, is stored as code 1.
  Ocr().set_language(Client(), code < 0 ? kNoLanguage : code);
}

void CSoftwarePage::FillFormats() {
  html_ = HtmlAllowed(LanguageCode(language_));
  if (html_) {
    FillCombo(m_hWnd, kFormatList, {kRichText, kPlainText, kHtml});
  } else {
    FillCombo(m_hWnd, kFormatList, {kRichText, kPlainText});
  }
}

void CSoftwarePage::FillLanguages() {
  HWND list = ::GetDlgItem(m_hWnd, kLanguageList);
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  // An unknown code leaves chosen at -1, which clears the selection; OnOK then falls back to
  // kNoLanguage.
  int code = LanguageCode(language_), chosen = -1;
  for (int i = 0; i < static_cast<int>(std::size(kLanguageCodes)); ++i) {
    std::string name = LoadText(kFirstLanguageName + static_cast<UINT>(i));
    // Each row carries its code as item data, so OnLanguageChange and OnOK can read the code from
    // the row without going back to the table.
    auto row = static_cast<int>(::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
    ::SendMessage(list, CB_SETITEMDATA, row, kLanguageCodes[i]);
    if (kLanguageCodes[i] == code) chosen = row;  // the last match
  }
  ::SendMessage(list, CB_SETCURSEL, chosen, 0);
}

BOOL CSoftwarePage::OnInitDialog() {
  CGraphicsPage::OnInitDialog();
  SetCheck(m_hWnd, kPromptBox, prompt_);
  SetCheck(m_hWnd, kStatusBox, status_);
  SetCheck(m_hWnd, kErrorBox, error_);
  // The rows depend on the language, so the list must be filled before a format is selected in it.
  FillFormats();
  SelectCombo(m_hWnd, kFormatList, format_);
  FillLanguages();
  ShowItem(m_hWnd, kLanguageLabel, true);
  ShowItem(m_hWnd, kLanguageList, true);
  EnableItems(m_hWnd, {kLanguageLabel, kLanguageList}, true);
  // Comes after the general enabling above, which would otherwise undo the greying.
  if (!Ocr().is_available()) EnableItems(m_hWnd, {kFormatLabel, kFormatList, kLanguageLabel, kLanguageList}, false);
  return TRUE;
}

void CSoftwarePage::OnLanguageChange() {
  HWND list = ::GetDlgItem(m_hWnd, kLanguageList);
  auto row = static_cast<int>(::SendMessage(list, CB_GETCURSEL, 0, 0));
  if (row < 0) return;
  int code = static_cast<int>(::SendMessage(list, CB_GETITEMDATA, row, 0));
  HWND formats = ::GetDlgItem(m_hWnd, kFormatList);
  int count = static_cast<int>(::SendMessage(formats, CB_GETCOUNT, 0, 0));
  if (!HtmlAllowed(code)) {
    if (count > kHtmlIndex) {
      // The selection moves to rich text first, because deleting the selected row would leave the
      // list with none.
      if (::SendMessage(formats, CB_GETCURSEL, 0, 0) == kHtmlIndex) SelectCombo(m_hWnd, kFormatList, 0);
      ::SendMessage(formats, CB_DELETESTRING, kHtmlIndex, 0);
    }
    html_ = false;
  } else {
    // The count tells whether HTML is already there: 2 rows get it added, 3 are left alone, so
    // moving between two allowed languages adds no second row.
    if (count <= kHtmlIndex) {
      std::string html = LoadText(kHtml);
      ::SendMessage(formats, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(html.c_str()));
    }
    html_ = true;
  }
}

void CSoftwarePage::OnUtility() { WinExecByKey("PXNUTIL", "", SW_SHOW); }

void CSoftwarePage::OnOK() {
  if (!IsInitialised()) return;
  prompt_ = Checked(m_hWnd, kPromptBox);
  status_ = Checked(m_hWnd, kStatusBox);
  error_ = Checked(m_hWnd, kErrorBox);
  // Without the OCR library the lists are greyed, and format_ and language_ keep what ReadSettings
  // gave them.
  if (Ocr().is_available()) {
    auto selection = static_cast<int>(::SendDlgItemMessage(m_hWnd, kFormatList, CB_GETCURSEL, 0, 0));
    format_ = selection < 0 ? kFormatText : selection;
    HWND list = ::GetDlgItem(m_hWnd, kLanguageList);
    auto row = static_cast<int>(::SendMessage(list, CB_GETCURSEL, 0, 0));
    // The code goes back to decimal text, the form LanguageCode parses in WriteSettings.
    language_ = std::to_string(row < 0 ? kNoLanguage : static_cast<int>(::SendMessage(list, CB_GETITEMDATA, row, 0)));
  }
}

}  // namespace propdeck
