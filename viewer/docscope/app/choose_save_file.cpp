// CViewrApp::ChooseSaveFile: the Save As dialog with the document's types.
#include <cstring>
#include <string>

#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/viewr_file_dialog.h"
#include "viewer/docscope/document/save_filters.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/viewer_ids.h"

namespace {

std::string LoadText(UINT id) {
  CMacroString text;
  text.LoadStringEx(id, 0, 0x3C00);
  return static_cast<LPCSTR>(text);
}

int EntryCount(const std::string& filter) {
  int bars = 0;
  for (char c : filter) bars += c == '|' ? 1 : 0;
  return bars / 2;
}

}  // namespace

BOOL CViewrApp::ChooseSaveFile(char* name, int size, CWnd* owner, const char* folder, int* extension_offset,
                               CViewrDoc* doc) {
  if (!name || size <= 0) return FALSE;
  const int pages = doc ? doc->m_nPageCount : 1;
  const std::string filter = pages > 1 ? LoadText(docscope::kIdsSaveFiltersPages)
                                       : LoadText(docscope::kIdsSaveFiltersOnePage) + LoadText(docscope::kIdsSaveFiltersMore);
  CViewrFileDialog dialog(folder, ".tif", OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER, filter.c_str(), owner);
  int index = docscope::PreselectedFilterIndex(doc ? doc->m_nFormat : kKitFormatTiff, pages, doc && doc->m_bNewScan);
  if (index > EntryCount(filter)) index = 1;
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(index);
  std::strncpy(dialog.m_ofn.lpstrFile, name, dialog.m_ofn.nMaxFile - 1);
  if (dialog.DoModal() != IDOK) return FALSE;
  const std::string chosen = dialog.GetPathName().Str();
  if (static_cast<int>(chosen.size()) >= size) return FALSE;
  std::memcpy(name, chosen.c_str(), chosen.size() + 1);
  if (extension_offset) *extension_offset = dialog.m_nExtensionOffset;
  return TRUE;
}
