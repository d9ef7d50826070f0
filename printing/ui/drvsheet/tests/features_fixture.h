// The features and colour pages in the document sheet, as a person meets
// them: printers of fixture capability files, the tabs clicked, the
// message boxes answered and recorded, the icons told apart by the marker
// colour each carries at its centre.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/controls.h"
#include "platform/dialog/tab_control.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/paint/icons.h"
#include "printing/ui/drvsheet/tests/sheet_fixture.h"

namespace drvsheet_test {

// Controls of the features page.
inline constexpr int kPortrait = 380, kLandscape = 381, kCopies = 312, kCopiesSpin = 313, kOrdered = 310,
                     kMirror = 328, kAux = 353, kDuplexNone = 573, kBook = 574, kTablet = 575, kPages = 314,
                     kPagesSpin = 315, kBorders = 1001, kPosterNone = 1002, kPoster2 = 1003, kPoster3 = 1004,
                     kPoster4 = 1005, kPosterIcon = 1007, kDuplexIcon = 1008, kPagesIcon = 1009,
                     kOrientationIcon = 1010, kFeaturesDefaults = 247;
// The setup page's paper size combo box and banner radio.
inline constexpr int kPaperSizeCombo = 436, kBannerRadio = 382;
inline constexpr int kSetupTab = 0, kFeaturesTab = 1, kColorTab = 2;
inline constexpr const char* kFeaturesConflict = "Conflicting Features";
inline constexpr const char* kSetupConflict = "Conflicting Settings";
inline constexpr const char* kFeaturesConflictText =
    "This option does not go with another option on this page or with the paper, type or feed on the Setup page. "
    "Change that setting first.";
inline constexpr const char* kSetupConflictText =
    "This choice does not go with a setting on the Features page. Change that setting first.";

inline std::string FixturePaper(int id, int nameId, const char* flags, const char* size = "2550 3300") {
  return "[paper " + std::to_string(id) + "]\nnameId = " + std::to_string(nameId) + "\nuiFlags = " + flags +
         "\nsize = " + size + "\nmargins = 75 75 12 150\nangles = 0 90\n";
}
inline std::string FixtureMedia(int id, int nameId, const char* flags) {
  return "[media " + std::to_string(id) + "]\nuiFlags = " + flags + "\ndefaultQuality = 1\nnameId = " +
         std::to_string(nameId) + "\nresolutions = 300 300 600 600 600 600\n";
}

// Letter takes posters and pages per sheet, A4 pages per sheet only, Legal
// prints one side only, Executive neither; photo paper is one-sided, the
// iron-on transfer prints mirrored. Printer 20 adds banner paper.
inline std::string FeaturesDescription(int index) {
  std::string d = "[identity]\nprinterIndex = " + std::to_string(index) + "\nmodelName = Fixture " +
                  std::to_string(index) + "\n[basic]\nnoDuplex = 0\npens = 2\ncustomRange = 900 2550 1500 4200\n";
  d += FixturePaper(1, 1001, "0x0070") + FixturePaper(9, 1009, "0x0010", "2480 3508") +
       FixturePaper(5, 1005, "0x0008", "2550 4200") + FixturePaper(7, 1013, "0x0000", "2175 3150");
  d += FixtureMedia(0, 2000, "0x0F") + FixtureMedia(2, 2002, "0x07") + FixtureMedia(17, 2017, "0x2F");
  if (index == 20) d += FixturePaper(270, 1270, "0x0001") + FixtureMedia(65, 2065, "0x17");
  return d;
}

class FeaturesTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      boxes_.push_back(caption + ": " + text);
      return IDOK;
    });
  }
  void TearDown() override {
    lumaro::SetMessageBoxResponder(nullptr);
    SheetTest::TearDown();
  }

  static std::u16string NameOf(int index) {
    return u"Fixture " + std::u16string(1, char16_t(u'0' + index / 10)) + char16_t(u'0' + index % 10);
  }
  HANDLE Printer(int index, const char16_t* port = u"LPT1:", DWORD attributes = PRINTER_ATTRIBUTE_LOCAL) {
    const std::u16string name = NameOf(index);
    HANDLE printer = AddPrinter(name.c_str(), port, index, nullptr, attributes);
    WriteCapabilityFile("C:\\CAPS\\IDX" + std::to_string(index) + ".QXC", FeaturesDescription(index));
    return printer;
  }

  using SheetAct = std::function<void(HWND sheet)>;
  // Opens the sheet of printer `index`, acts on it, then presses `button`;
  // the devmode handed back.
  NTDEVMODE Run(HANDLE printer, int index, const SheetAct& act, int button = IDOK, const NTDEVMODE* in = nullptr) {
    const std::u16string name = NameOf(index);
    acts_["Fixture " + std::to_string(index) + " Properties"] = [&](HWND sheet) {
      act(sheet);
      lumaro::dialog::ClickDlgItem(sheet, button);
    };
    NTDEVMODE out{};
    OpenSheet(printer, name.c_str(), &out.dmPublic, in ? const_cast<DEVMODEW*>(&in->dmPublic) : nullptr,
              in ? DM_PROMPT | DM_COPY | DM_MODIFY : DM_PROMPT | DM_COPY);
    return out;
  }
  // The printer's stored devmode, as the sheet starts from it.
  NTDEVMODE StoredOf(HANDLE printer, int index) {
    const std::u16string name = NameOf(index);
    NTDEVMODE out{};
    DocumentPropertiesW(HWND{}, printer, const_cast<LPWSTR>(name.c_str()), &out.dmPublic, nullptr, DM_COPY);
    return out;
  }

  static HWND Tabs(HWND sheet) { return GetDlgItem(sheet, 0x3020); }
  // The page of tab `index`, after a click on the tab.
  static HWND ShowTab(HWND sheet, int index) {
    RECT r{};
    SendMessage(Tabs(sheet), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    lumaro::dialog::Click(Tabs(sheet), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return PageOf(sheet);
  }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
  // A click on the upper (up) or lower (down) half of an up-down control.
  static void Step(HWND page, int spin, bool up) {
    RECT r{};
    GetClientRect(GetDlgItem(page, spin), &r);
    lumaro::dialog::Click(GetDlgItem(page, spin), POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4});
  }
  static std::string ItemText(HWND page, int id) { return Text(GetDlgItem(page, id)); }
  // The icon a static shows, by the marker colour (200, id / 256, id % 256)
  // at the centre of its image; 0 for none, -1 for an icon without one.
  static int IconShown(HWND page, int id) {
    HICON icon = HICON::FromValue(static_cast<std::uint32_t>(SendDlgItemMessage(page, id, STM_GETICON, 0, 0)));
    if (!icon) return 0;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return -1;
    HDC dc = CreateCompatibleDC(HDC{});
    HGDIOBJ old = SelectObject(dc, info.hbmColor);
    const COLORREF c = GetPixel(dc, 16, 16);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (GetRValue(c) != 200) return -1;
    return GetGValue(c) * 256 + GetBValue(c);
  }
  static int Beeps() {
    int n = 0;
    for (const auto& r : lumaro::LaunchLog()) n += r.call == "MessageBeep";
    return n;
  }
  // What boxes said since the last look.
  std::vector<std::string> TakeBoxCaptions() {
    std::vector<std::string> captions;
    for (const std::string& b : boxes_) captions.push_back(b.substr(0, b.find(':')));
    boxes_.clear();
    return captions;
  }

  std::vector<std::string> boxes_;
};

}  // namespace drvsheet_test
