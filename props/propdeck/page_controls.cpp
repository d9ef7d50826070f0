// Filling combo boxes from string resources.
#include "props/propdeck/page_controls.h"

#include "props/propdeck/setting_boxes.h"

namespace propdeck {

// Clears the list first, so a refill adds no duplicates; AddString copies each text, which lives
// for one pass only.
void FillCombo(HWND page, int id, std::initializer_list<UINT> strings) {
  SendDlgItemMessage(page, id, CB_RESETCONTENT, 0, 0);
  for (UINT s : strings) {
    std::string text = LoadText(s);
    SendDlgItemMessage(page, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

}  // namespace propdeck
