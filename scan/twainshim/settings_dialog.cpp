// The identity settings dialog (template 1901): the real source's file and
// entry, the identity's texts and numbers, and its language and country
// picked from the trace's name tables.
#include <cstring>
#include <map>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "scan/twainshim/dialog_record.h"
#include "scan/twainshim/dialogs.h"
#include "scan/twainshim/identity_profile.h"
#include "scan/twainshim/shim_state.h"
#include "scan/twainshim/trace_names.h"
#include "scan/twainshim/twainshim_ids.h"

namespace twainshim {
namespace {

// The names as items with their codes as data; the item of `code` selected.
void FillCodes(HWND dialog, int id, const std::map<unsigned, std::string>& names, unsigned code) {
  for (const auto& [value, name] : names) {
    LRESULT item = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (item == CB_ERR) continue;
    SendDlgItemMessage(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(value));
    if (value == code) SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  }
}

// The selected item's code; the current one when none is selected.
template <class Field>
void ReadCode(HWND dialog, int id, Field& field) {
  LRESULT item = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  if (item != CB_ERR) field = static_cast<Field>(SendDlgItemMessage(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

template <class Field>
void ReadNumber(HWND dialog, int id, Field& field) {
  field = static_cast<Field>(GetDlgItemInt(dialog, id, nullptr, FALSE));
}

void ReadText(HWND dialog, int id, TW_STR32& field) { GetDlgItemText(dialog, id, field, sizeof field); }

void ShowRecord(HWND dialog, const LocateRecord& r) {
  const TW_IDENTITY& id = r.identity;
  FillCodes(dialog, kLanguageCombo, Names().languages, id.Version.Language);
  FillCodes(dialog, kCountryCombo, Names().countries, id.Version.Country);
  SetDlgItemText(dialog, kPathEdit, r.path);
  SetDlgItemText(dialog, kEntryNameEdit, r.entry);
  SetDlgItemText(dialog, kVersionInfoEdit, std::string(id.Version.Info, strnlen(id.Version.Info, sizeof id.Version.Info)).c_str());
  SetDlgItemText(dialog, kManufacturerEdit, std::string(id.Manufacturer, strnlen(id.Manufacturer, sizeof id.Manufacturer)).c_str());
  SetDlgItemText(dialog, kProductFamilyEdit, std::string(id.ProductFamily, strnlen(id.ProductFamily, sizeof id.ProductFamily)).c_str());
  SetDlgItemText(dialog, kProductNameEdit, std::string(id.ProductName, strnlen(id.ProductName, sizeof id.ProductName)).c_str());
  SetDlgItemInt(dialog, kProtocolMajorEdit, id.ProtocolMajor, FALSE);
  SetDlgItemInt(dialog, kProtocolMinorEdit, id.ProtocolMinor, FALSE);
  SetDlgItemInt(dialog, kVersionMajorEdit, id.Version.MajorNum, FALSE);
  SetDlgItemInt(dialog, kVersionMinorEdit, id.Version.MinorNum, FALSE);
}

void OnOk(HWND dialog, LocateRecord& r) {
  TW_IDENTITY& id = r.identity;
  GetDlgItemText(dialog, kPathEdit, r.path, sizeof r.path);
  GetDlgItemText(dialog, kEntryNameEdit, r.entry, sizeof r.entry);
  ReadText(dialog, kVersionInfoEdit, id.Version.Info);
  ReadText(dialog, kManufacturerEdit, id.Manufacturer);
  ReadText(dialog, kProductFamilyEdit, id.ProductFamily);
  ReadText(dialog, kProductNameEdit, id.ProductName);
  ReadNumber(dialog, kProtocolMajorEdit, id.ProtocolMajor);
  ReadNumber(dialog, kProtocolMinorEdit, id.ProtocolMinor);
  ReadNumber(dialog, kVersionMajorEdit, id.Version.MajorNum);
  ReadNumber(dialog, kVersionMinorEdit, id.Version.MinorNum);
  ReadCode(dialog, kLanguageCombo, id.Version.Language);
  ReadCode(dialog, kCountryCombo, id.Version.Country);
  SaveLocateRecord(r);
  EndWithRecord(dialog, IDOK);
}

bool SettingsCommand(HWND dialog, WORD id, LocateRecord& r) {
  if (id != IDOK) return false;
  OnOk(dialog, r);
  return true;
}

}  // namespace

INT_PTR RunSettingsDialog(LocateRecord& record, HWND owner) {
  return DialogBoxParam(State().self, MAKEINTRESOURCE(kSettingsDialog), owner, SettingsDlgProc,
                        reinterpret_cast<LPARAM>(&record));
}

}  // namespace twainshim

using namespace twainshim;

extern "C" INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
  return RecordDialogProc(dialog, msg, wparam, lparam, ShowRecord, SettingsCommand);
}
