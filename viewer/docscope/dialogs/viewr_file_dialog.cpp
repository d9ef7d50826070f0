/*
 * Runs a save dialog that rewrites the typed name's extension when the type changes. OnFileNameOK
 * applies the same rewriting once more, then settles the path, asks before replacing a file and
 * writes a changed path back into the common dialog's buffer. m_nFilterIndex remembers the type
 * already handled and so decides whether OnTypeChange has work to do.
 */
#include "viewer/docscope/dialogs/viewr_file_dialog.h"

#include <algorithm>
#include <cstring>

#include "foundation/modelbase/modelbase.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/document/save_filters.h"
#include "viewer/docscope/viewer_ids.h"

CViewrFileDialog::CViewrFileDialog(LPCSTR folder, LPCSTR default_ext, DWORD flags, LPCSTR filter, CWnd* owner)
    : CFileDialog(FALSE, nullptr, nullptr, flags, filter, owner),
      m_strFilter(filter ? filter : ""),
      m_strDefaultExt(default_ext ? default_ext : ""),
      m_bExplorer((flags & OFN_EXPLORER) != 0),
      folder_(folder ? folder : "") {
  // The pointer goes into folder_, this object's own copy, so it stays valid however long the
  // caller's string lives.
  m_ofn.lpstrInitialDir = folder_.c_str();
  if (!m_bExplorer) {
    m_ofn.Flags = (m_ofn.Flags | OFN_ENABLETEMPLATE) & ~OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(docscope::kIddSaveAsOldStyle);
  }
}

BOOL CViewrFileDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  m_nFilterIndex = static_cast<std::int16_t>(m_ofn.nFilterIndex);
  return TRUE;
}

std::string CViewrFileDialog::Request(UINT message) const {
  HWND dialog = GetDialogWindow();
  if (!dialog) return {};
  char text[MAX_PATH + 1] = {};
  const LRESULT needed = SendMessage(dialog, message, sizeof text, reinterpret_cast<LPARAM>(text));
  // The answer is the size the text needs; one too long for the buffer gives an empty string
  // instead of a cut name.
  if (needed > static_cast<LRESULT>(sizeof text)) return {};
  return text;
}

void CViewrFileDialog::OnTypeChange() {
  if (static_cast<int>(m_ofn.nFilterIndex) == m_nFilterIndex) return;
  std::string name = Request(CDM_GETSPEC);
  const std::string extension = docscope::FilterEntryExtension(m_strFilter, static_cast<int>(m_ofn.nFilterIndex));
  // A name ending in "." asks for no extension; an empty one is left for the person.
  if (!name.empty() && name.back() != '.' && !extension.empty()) {
    const std::size_t slash = name.find_last_of("\\/:");
    const std::size_t dot = name.find_last_of('.');
    // A dot counts only after the last separator: "scan.v2.tif" loses ".tif", but the dot in
    // "C:\a.b\page" stays. The stem loses its dot too, so `extension` has to bring one.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.resize(dot);
    name += extension;
    if (HWND dialog = GetDialogWindow())
      SendMessage(dialog, CDM_SETCONTROLTEXT, kFileDialogNameField, reinterpret_cast<LPARAM>(name.c_str()));
  }
  m_nFilterIndex = static_cast<std::int16_t>(m_ofn.nFilterIndex);
}

BOOL CViewrFileDialog::OnFileNameOK() {
  // Filter indexes are not negative, so -1 gets past the early return in OnTypeChange and the
  // extension is applied even if the type did not change.
  m_nFilterIndex = -1;
  OnTypeChange();
  std::string path = Request(CDM_GETFILEPATH);
  if (path.empty()) path = m_ofn.lpstrFile;
  // The closing dot has done its work of refusing an extension: "plan." is saved as "plan".
  if (!path.empty() && path.back() == '.') path.pop_back();
  if (CheckFileExists(path.c_str())) {
    CMacroString question, caption;
    question.LoadStringEx(docscope::kIdsReplaceFile, 0, 0x3C00);
    caption.LoadStringEx(docscope::kIdsProductCaption, 0, 0x3C00);
    const std::string text = path + static_cast<LPCSTR>(question);
    if (MessageBox(m_hWnd, text.c_str(), caption, MB_YESNO | MB_ICONQUESTION) == IDNO) {
      m_nExtensionOffset = static_cast<std::int16_t>(m_ofn.nFileExtension);
      // TRUE keeps the dialog open for another name; FALSE lets it close.
      return TRUE;
    }
  }
  m_nExtensionOffset = static_cast<std::int16_t>(m_ofn.nFileExtension);
  // The buffer may still hold the name from before the rewriting. The length must be below
  // nMaxFile to leave room for the null.
  if (path != m_ofn.lpstrFile && m_ofn.lpstrFile && path.size() < m_ofn.nMaxFile) {
    std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    // The offset counts on three letters: "C:\x\page.tif" has 13 characters, so 10, the index of
    // the "t".
    m_nExtensionOffset = static_cast<std::int16_t>(std::max<int>(static_cast<int>(path.size()) - 3, 0));
  }
  return FALSE;
}
