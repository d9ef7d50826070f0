// The Cover Page Data dialog (template 3204): the user picks a cover-page
// template, sees its preview and types the subject and message for its
// fields, which stop what would not fit them.
#pragma once

#include <string>

#include "annotate/markup/cover_template_entry.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace markup {

inline constexpr UINT kCoverPageDataTemplate = 3204;
inline constexpr int kPreviewControl = 6501;
inline constexpr int kTemplateCombo = 6502;
inline constexpr int kSubjectEdit = 6503;
inline constexpr int kMessageEdit = 6504;
inline constexpr int kSaveDefaultButton = 6529;

class CCoverPageDataDlg : public CVorneDialog {
 public:
  explicit CCoverPageDataDlg(CWnd* parent);

  // Presets before DoModal, results after OK: the template's full path (kept
  // when nothing is listed), the subject and the message.
  std::string m_strFileName;
  std::string m_strSubject;
  std::string m_strMessage;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnSelChange();
  void OnSubjectUpdate();
  void OnMessageUpdate();
  void OnSaveDefault();
  LRESULT OnDrawItem(WPARAM id, LPARAM item);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ListTemplates();
  CoverTemplateEntry* Selected() const;
  std::string ItemText(int id) const;
  // Focuses the edit with its text from `from` on selected and in view.
  void SelectOverflow(int id, std::size_t from);
  void DrawPreview(const DRAWITEMSTRUCT& item) const;

  int m_nCurSel = -1;
  std::string m_strDirectory;  // with its backslash
  std::string m_strProdIni;
  bool m_bCheckingMessage = false;
};

}  // namespace markup
