// The locate dialog (template 1900): the real source's file (2001), its
// entry's name (2015), browse (2002) for another source that answers the
// identity query, and the identity settings (2000).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "scan/twainshim/dialog_record.h"
#include "scan/twainshim/dialogs.h"
#include "scan/twainshim/identity_profile.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/twainshim_ids.h"

namespace twainshim {
namespace {

constexpr char kBrowseEntry[] = "DS_Entry";

std::string ResourceText(int id) {
  char text[256] = "";
  LoadString(State().self, static_cast<UINT>(id), text, sizeof text);
  return text;
}

void ReadFields(HWND dialog, LocateRecord& r) {
  GetDlgItemText(dialog, kPathEdit, r.path, sizeof r.path);
  GetDlgItemText(dialog, kEntryNameEdit, r.entry, sizeof r.entry);
}

// The open-file dialog from the current path's directory; the chosen file
// in lower case, empty when none was chosen.
std::string BrowseForSource(HWND dialog, const LocateRecord& r) {
  std::string title = ResourceText(kBrowseTitleString);
  std::string filter = ResourceText(kBrowseFilterString);
  std::replace(filter.begin(), filter.end(), '|', '\0');
  filter.push_back('\0');
  std::string extension = ResourceText(kBrowseExtensionString);
  std::string directory = r.path;
  std::size_t slash = directory.find_last_of('\\');
  directory = slash == std::string::npos ? "" : directory.substr(0, slash);
  char file[MAX_PATH] = "";
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.lpstrDefExt = extension.c_str();
  ofn.Flags = OFN_LONGNAMES | OFN_NONETWORKBUTTON | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileName(&ofn)) return "";
  std::string chosen = file;
  std::transform(chosen.begin(), chosen.end(), chosen.begin(), [](unsigned char c) { return std::tolower(c); });
  return chosen;
}

bool SamePath(const std::string& a, const char* b) {
  return a.size() == std::strlen(b) &&
         std::equal(a.begin(), a.end(), b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                                       std::tolower(static_cast<unsigned char>(y)); });
}

void OnBrowse(HWND dialog, LocateRecord& r) {
  ReadFields(dialog, r);
  std::string chosen = BrowseForSource(dialog, r);
  if (chosen.empty() || SamePath(chosen, r.path)) return;
  TW_IDENTITY identity{};
  if (!AskSourceIdentity(chosen.c_str(), kBrowseEntry, identity)) return;
  CopyStringN(r.path, chosen.c_str(), sizeof r.path);
  r.identity = identity;
  SetDlgItemText(dialog, kPathEdit, r.path);
}

void OnSettings(HWND dialog, LocateRecord& r) {
  ReadFields(dialog, r);
  if (RunSettingsDialog(r, dialog) == IDOK) EndWithRecord(dialog, IDOK);
}

void OnOk(HWND dialog, LocateRecord& r) {
  ReadFields(dialog, r);
  SaveLocateRecord(r);
  EndWithRecord(dialog, IDOK);
}

void ShowLocateRecord(HWND dialog, const LocateRecord& r) {
  SetDlgItemText(dialog, kPathEdit, r.path);
  SetDlgItemText(dialog, kEntryNameEdit, r.entry);
}

bool LocateCommand(HWND dialog, WORD id, LocateRecord& r) {
  switch (id) {
    case kBrowseButton: OnBrowse(dialog, r); return true;
    case kSettingsButton: OnSettings(dialog, r); return true;
    case IDOK: OnOk(dialog, r); return true;
    default: return false;
  }
}

}  // namespace

INT_PTR RunLocateDialog(LocateRecord& record, HWND owner) {
  return DialogBoxParam(State().self, MAKEINTRESOURCE(kLocateDialog), owner, LocateDSDlgProc,
                        reinterpret_cast<LPARAM>(&record));
}

}  // namespace twainshim

using namespace twainshim;

extern "C" INT_PTR CALLBACK LocateDSDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  return RecordDialogProc(dialog, msg, wparam, lparam, ShowLocateRecord, LocateCommand);
}
