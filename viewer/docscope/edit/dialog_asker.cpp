// The image commands' questions answered by the parameter dialogs: set up
// from the question, run modally, read back after OK. Decimal answers come
// back in hundredths, truncated as the dialog shows them.
#include "viewer/docscope/dialogs/float_value_dlg.h"
#include "viewer/docscope/dialogs/list_choice_dlg.h"
#include "viewer/docscope/dialogs/number_of_colors_dlg.h"
#include "viewer/docscope/dialogs/two_value_dlg.h"
#include "viewer/docscope/dialogs/value_dlg.h"
#include "viewer/docscope/edit/image_ask.h"

namespace {

using docscope::edit::AskKind;
using docscope::edit::ImageAsk;

// Runs the parameter dialog that fits an ImageAsk and writes the answers back into the same
// struct. AskWithDialogs picks the helper by `kind`, and each helper copies the question into its
// dialog, runs it modally and reads the fields back only after IDOK. Any other result returns
// IDCANCEL and leaves the ask as it was. A static initialiser puts AskWithDialogs into
// `image_asker`, which is how edit::Ask reaches this code without naming a dialog class.
int AskValue(CWnd* parent, ImageAsk& ask) {
  CValueDlg plain(parent);
  CSharpenDlg sharpen(parent);
  CValueDlg& dialog = ask.kind == AskKind::kSharpen ? sharpen : plain;
  dialog.m_strTitle = ask.title.c_str();
  dialog.m_strLabel = ask.label.c_str();
  dialog.m_nValue = ask.value;
  dialog.m_nMin = ask.minimum;
  dialog.m_nMax = ask.maximum;
  dialog.m_nPageStep = ask.page_step;
  if (!ask.items.empty()) {
    dialog.m_bShowCombo = TRUE;
    dialog.m_strComboLabel = ask.combo_label.c_str();
    dialog.m_strComboItems = ask.items.c_str();
    dialog.m_nComboSel = ask.choice;
  }
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.value = dialog.m_nValue;
  ask.choice = dialog.m_nComboSel;
  return IDOK;
}

// Fills `float_value` with the decimal and `value` with its hundredths, so 1.5 comes back as 150.
// The commands read only the whole number. The dialog is not given `float_value` beforehand, so it
// opens on its own starting value.
int AskFloat(CWnd* parent, ImageAsk& ask) {
  CFloatValueDlg dialog(parent);
  dialog.m_strTitle = ask.title.c_str();
  dialog.m_strLabel = ask.label.c_str();
  dialog.m_fMin = ask.float_minimum;
  dialog.m_fMax = ask.float_maximum;
  dialog.m_fLineStep = ask.float_line;
  dialog.m_fPageStep = ask.float_page;
  if (!ask.check_text.empty()) {
    dialog.m_bShowCheck = TRUE;
    dialog.m_strCheckText = ask.check_text.c_str();
    dialog.m_nCheck = ask.check;
  }
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.float_value = dialog.m_fValue;
  ask.value = docscope::dlg::ScaledTrunc(dialog.m_fValue, 100.0f);
  ask.check = dialog.m_nCheck;
  return IDOK;
}

// Both numbers share one minimum and maximum. Nothing here compares them, so the first may come
// back larger than the second.
int AskTwo(CWnd* parent, ImageAsk& ask) {
  CTwoValueDlg dialog(parent);
  dialog.m_strTitle = ask.title.c_str();
  dialog.m_strLabel1 = ask.label.c_str();
  dialog.m_strLabel2 = ask.label2.c_str();
  dialog.m_nValue1 = ask.value;
  dialog.m_nValue2 = ask.value2;
  dialog.m_nMin = ask.minimum;
  dialog.m_nMax = ask.maximum;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.value = dialog.m_nValue1;
  ask.value2 = dialog.m_nValue2;
  return IDOK;
}

int AskList(CWnd* parent, ImageAsk& ask) {
  CListChoiceDlg dialog(parent);
  dialog.m_strTitle = ask.title.c_str();
  dialog.m_strLabel = ask.label.c_str();
  dialog.m_strItems = ask.items.c_str();
  dialog.m_nSel = ask.choice;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.choice = dialog.m_nSel;
  return IDOK;
}

int AskColors(CWnd* parent, ImageAsk& ask) {
  CNumberOfColorsDlg dialog(parent);
  // The page's depth goes in twice: once as the depth to remember from opening, once as the choice
  // that the user changes.
  dialog.m_nOpeningBitsPerPixel = ask.bits_per_pixel;
  dialog.m_nBitsPerPixel = ask.bits_per_pixel;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  ask.bits_per_pixel = dialog.m_nBitsPerPixel;
  ask.flags = dialog.m_nFlags;
  return IDOK;
}

int AskWithDialogs(CWnd* parent, ImageAsk& ask) {
  switch (ask.kind) {
    case AskKind::kValue:
    case AskKind::kSharpen:
    case AskKind::kContrast: return AskValue(parent, ask);
    case AskKind::kFloat: return AskFloat(parent, ask);
    case AskKind::kTwoValues: return AskTwo(parent, ask);
    case AskKind::kList: return AskList(parent, ask);
    case AskKind::kColors: return AskColors(parent, ask);
  }
  // Reached only by a kind outside the enum; it counts as cancelled, so the caller starts nothing.
  return IDCANCEL;
}

// Taken in with the dialogs: the program and the tests that link them ask through them.
const bool registered = [] {
  // `image_asker` starts as a constant nullptr, set before any dynamic initialiser runs, so this
  // assignment cannot be overwritten by a later start-up step.
  docscope::edit::image_asker = &AskWithDialogs;
  return true;
}();

}  // namespace
