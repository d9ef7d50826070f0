// The file pickers' common part. The folder of the last file chosen is kept
// under the picker's key; "::none::" (the default) means none is kept yet,
// and the picker then starts in the device's image folder.
#include "props/propdeck/entry/file_picker.h"

#include <cstring>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/alertbox/alertbox.h"

namespace propdeck {
namespace {

constexpr std::size_t kFilterBlockSize = 520;
constexpr std::size_t kPathSize = 260;
constexpr char kSettingsSection[] = "Software Settings";
constexpr char kNotStored[] = "::none::";
constexpr unsigned short kInfoModel = 8;
constexpr WORD kEnvPathFlags = 0x3C00;

// Tries the stored folder first, then the model's image folder from the registry. When neither
// exists it returns the "::none::" marker itself, which RunPicker turns into a null start folder.
std::string StartFolder(VdiClient client, const char* key, const char* ini) {
  char folder[MAX_PATH] = "";
  GetPrivateProfileString(kSettingsSection, key, kNotStored, folder, sizeof folder, ini);
  if (std::strcmp(folder, kNotStored) != 0) return folder;
  char image_dir[MAX_PATH] = "";
  // Only the low 16 bits of the answer serve as the model number.
  const auto model = static_cast<LONG>(vdiDevGetInfo(client, kInfoModel) & 0xFFFF);
  if (GetRegStringEx(kRegModelEnv, model, "ImageDir", image_dir, sizeof image_dir, kEnvPathFlags) > 0 && image_dir[0])
    return image_dir;
  return kNotStored;
}

}  // namespace

// Builds the list the open dialog expects: each string ends in a zero and an extra zero ends the
// list. The result is always 520 bytes, padded with zeros.
std::string FilterList(std::initializer_list<UINT> strings) {
  std::string block;
  for (UINT id : strings) {
    std::string text = LoadText(id);
    // With 500 bytes used, a text of 18 still fits (500 + 18 + 2 = 520); one of 19 ends the list
    // there, and later strings are dropped too.
    if (block.size() + text.size() + 2 > kFilterBlockSize) break;  // room for its zero and the last one
    block += text;
    block += '\0';
  }
  block += '\0';
  block.resize(kFilterBlockSize, '\0');
  return block;
}

// A result without a text of its own gives an empty string, so the caller has to allow for that.
std::string StartErrorText(UINT result) {
  switch (result) {
    case 0: return LoadText(3117);
    case 2: return LoadText(3118);
    case 3: return LoadText(3119);
    case 5: return LoadText(3121);
    case 8: return LoadText(3127);
    default: return {};
  }
}

void ShowPickerError(HWND owner, DWORD error, UINT title, const std::string& text) {
  // The low 16 bits of the error code travel inside the style value.
  const DWORD style = static_cast<DWORD>(kErrorBoxStyle) | (error & 0xFFFF);
  VorneMessageBox(owner, style, 0, 0, ResourceModule(), text.c_str(), LoadText(title).c_str(), MB_OK);
}

void ShowPickerError(HWND owner, DWORD error, UINT title, UINT text) { ShowPickerError(owner, error, title, LoadText(text)); }

// Returns true only when a file was chosen; otherwise path and name_offset are left untouched.
// Without a product ini file the picker does not open at all.
bool RunPicker(HWND owner, VdiClient client, const PickerKind& kind, const std::string& filters, std::string* path,
               WORD* name_offset) {
  char ini[MAX_PATH] = "";
  if (vdiGetProdIniFileName(client, ini, sizeof ini) <= 0 || !ini[0]) return false;
  const std::string folder = StartFolder(client, kind.folder_key, ini);
  const std::string title = LoadText(kind.title);
  // Zeroed because the dialog takes text already in this buffer as the initial file name. It must
  // outlive the call, as must folder, title and filters, since ofn only points at them.
  std::vector<char> file(kPathSize, '\0');
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = ResourceModule();
  ofn.lpstrFilter = filters.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder == kNotStored ? nullptr : folder.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = kind.flags;
  ofn.lpfnHook = reinterpret_cast<LPVOID>(kind.hook);
  if (GetOpenFileName(&ofn)) {
    *path = file.data();
    *name_offset = ofn.nFileOffset;
    WritePrivateProfileString(kSettingsSection, kind.folder_key, path->substr(0, ofn.nFileOffset).c_str(), ini);
    return true;
  }
  // The error is 0 when the user simply cancelled, and then no message appears.
  if (DWORD error = CommDlgExtendedError()) {
    if (error == FNERR_INVALIDFILENAME)
      ShowPickerError(owner, error, kind.error_title, kBadFileNameText);
    else
      ShowPickerError(owner, error, kInternalErrorTitle, kInternalErrorText);
  }
  return false;
}

}  // namespace propdeck
