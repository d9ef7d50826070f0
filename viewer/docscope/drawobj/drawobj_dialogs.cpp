// The drawing objects' questions answered by the property dialogs: set up
// from the question, run modally, read back after OK.
#include "viewer/docscope/dialogs/bitmap_dialogs.h"
#include "viewer/docscope/dialogs/highlight_properties_dlg.h"
#include "viewer/docscope/dialogs/line_properties_dlg.h"
#include "viewer/docscope/dialogs/rect_properties.h"
#include "viewer/docscope/dialogs/text_entry_dlg.h"
#include "viewer/docscope/dialogs/text_properties.h"
#include "viewer/docscope/drawobj/drawobj_ask.h"

namespace {

using docscope::drawobj::ObjectAsk;
using docscope::drawobj::ObjectAskKind;

// Both callers pass their own dialog type through this one base, so the text box and cover field
// dialogs start from the same font values. The outline choice travels with the font here, though
// it describes the frame.
void FontIn(CFontPropertiesDlg& dialog, const ObjectAsk& ask) {
  dialog.m_strFaceName = ask.face.c_str();
  dialog.m_strSizeText = ask.size.c_str();
  dialog.m_bBold = ask.bold;
  dialog.m_bUnderline = ask.underline;
  dialog.m_bItalic = ask.italic;
  dialog.m_nOutline = ask.outline;
}

// Reverses FontIn field by field. Callers reach it after OK, so a cancelled dialog leaves the
// question's font and outline as they were.
void FontOut(const CFontPropertiesDlg& dialog, ObjectAsk& ask) {
  ask.face = static_cast<const char*>(dialog.m_strFaceName);
  ask.size = static_cast<const char*>(dialog.m_strSizeText);
  ask.bold = dialog.m_bBold;
  ask.underline = dialog.m_bUnderline;
  ask.italic = dialog.m_bItalic;
  ask.outline = dialog.m_nOutline;
}

// Sets the pattern the other askers follow: fill the dialog from `ask`, run it, and write back
// after IDOK alone. Any other result from DoModal becomes IDCANCEL with `ask` unchanged.
int AskRectangle(CWnd* parent, ObjectAsk& ask) {
  CRectProperties dialog(parent);
  dialog.m_nFill = ask.fill;
  dialog.m_nOutline = ask.outline;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.fill = dialog.m_nFill;
  ask.outline = dialog.m_nOutline;
  return IDOK;
}

int AskHighlight(CWnd* parent, ObjectAsk& ask) {
  CHighlightPropertiesDlg dialog(parent);
  dialog.SetColor(ask.color);
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.color = dialog.GetColor();
  return IDOK;
}

int AskLine(CWnd* parent, ObjectAsk& ask) {
  CLinePropertiesDlg dialog(parent);
  dialog.SetWidth(ask.width);
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  // The width comes back as text, so "12" gives 12 and text that does not start with a number
  // gives 0.
  ask.width = std::atoi(static_cast<const char*>(dialog.m_strWidth));
  return IDOK;
}

int AskBitmapLocation(CWnd* parent, ObjectAsk& ask) {
  CBitmapLocationDlg dialog(parent);
  dialog.m_strPath = ask.path.c_str();
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.path = static_cast<const char*>(dialog.m_strPath);
  return IDOK;
}

int AskBitmap(CWnd* parent, ObjectAsk& ask) {
  CBitmapProperties dialog(parent);
  dialog.m_strPath = ask.path.c_str();
  dialog.m_nOutline = ask.outline;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.path = static_cast<const char*>(dialog.m_strPath);
  ask.outline = dialog.m_nOutline;
  return IDOK;
}

// The text and its line count go in and come back together, because the count says how the text is
// to be split.
int AskText(CWnd* parent, ObjectAsk& ask) {
  CTextProperties dialog(parent);
  FontIn(dialog, ask);
  dialog.m_strText = ask.text.c_str();
  dialog.m_nLineCount = ask.lines;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  FontOut(dialog, ask);
  ask.text = static_cast<const char*>(dialog.m_strText);
  ask.lines = dialog.m_nLineCount;
  return IDOK;
}

// Exchanges the font and outline only; `ask.text` and `ask.lines` keep the caller's values even
// after OK.
int AskCoverText(CWnd* parent, ObjectAsk& ask) {
  CCoverTextProp dialog(parent);
  FontIn(dialog, ask);
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  FontOut(dialog, ask);
  return IDOK;
}

// The text goes in through the constructor. The line count is output only: whatever the caller put
// in `ask.lines` is replaced after OK.
int AskTextEntry(CWnd* parent, ObjectAsk& ask) {
  CTextEntryDlg dialog(ask.text.c_str(), parent);
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.text = static_cast<const char*>(dialog.m_strText);
  ask.lines = dialog.m_nLineCount;
  return IDOK;
}

int AskWithDialogs(CWnd* parent, ObjectAsk& ask) {
  switch (ask.kind) {
    case ObjectAskKind::kRectangle: return AskRectangle(parent, ask);
    case ObjectAskKind::kHighlight: return AskHighlight(parent, ask);
    case ObjectAskKind::kLine: return AskLine(parent, ask);
    case ObjectAskKind::kBitmapLocation: return AskBitmapLocation(parent, ask);
    case ObjectAskKind::kBitmap: return AskBitmap(parent, ask);
    case ObjectAskKind::kText: return AskText(parent, ask);
    case ObjectAskKind::kCoverText: return AskCoverText(parent, ask);
    case ObjectAskKind::kTextEntry: return AskTextEntry(parent, ask);
  }
  // The switch has no default label, so a kind outside the enumeration ends here and counts as
  // cancelled.
  return IDCANCEL;
}

// Taken in with the dialogs: the program and the tests that link them ask through them.
const bool registered = [] {
  // Runs during static initialisation. `object_asker` starts as a constant null, set before any
  // dynamic initialiser runs, so its own initialisation cannot overwrite this assignment.
  docscope::drawobj::object_asker = &AskWithDialogs;
  return true;
}();

}  // namespace
