// The demo's dialog step: the viewer's property, value and underlay dialogs
// opened as their callers configure them, each written as a PNG by a modal
// responder that then cancels it. Underlay lists the documents the viewer
// has open, so the viewer's application object runs with the three files.
//   dialogs_demo <output folder> <Windows path> <Windows path> <Windows path>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/bitmap_dialogs.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/dialogs/float_value_dlg.h"
#include "viewer/docscope/dialogs/highlight_properties_dlg.h"
#include "viewer/docscope/dialogs/line_properties_dlg.h"
#include "viewer/docscope/dialogs/list_choice_dlg.h"
#include "viewer/docscope/dialogs/number_of_colors_dlg.h"
#include "viewer/docscope/dialogs/rect_properties.h"
#include "viewer/docscope/dialogs/text_entry_dlg.h"
#include "viewer/docscope/dialogs/text_properties.h"
#include "viewer/docscope/dialogs/two_value_dlg.h"
#include "viewer/docscope/dialogs/underlay_dlg.h"
#include "viewer/docscope/dialogs/value_dlg.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

std::string out_folder;
int written = 0;

// Opens the dialog; the responder writes it as `name` and cancels.
void Show(CDialog& dialog, const char* name) {
  lumaro::dialog::SetModalResponder([name](HWND hwnd) {
    std::string path = out_folder + "/" + name;
    if (lumaro::dialog::WriteWindowImage(hwnd, path)) {
      ++written;
      char title[128] = {};
      GetWindowText(hwnd, title, sizeof title);
      std::printf("%-16s %s\n", name, title);
    }
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  }, 20000);
  dialog.DoModal();
  lumaro::dialog::ClearModalResponder();
}

void ValueDialog(const char* title, const char* label, int value, int min, int max, const char* combo_label,
                 const char* items, const char* name) {
  CValueDlg d;
  d.m_strTitle = title;
  d.m_strLabel = label;
  d.m_nValue = value;
  d.m_nMin = min;
  d.m_nMax = max;
  if (combo_label) {
    d.m_strComboLabel = combo_label;
    d.m_strComboItems = items;
    d.m_bShowCombo = TRUE;
  }
  Show(d, name);
}

void FloatDialog(const char* title, const char* label, float min, float max, float line, float page,
                 const char* check, const char* name) {
  CFloatValueDlg d;
  d.m_strTitle = title;
  d.m_strLabel = label;
  d.m_fMin = min;
  d.m_fMax = max;
  d.m_fLineStep = line;
  d.m_fPageStep = page;
  if (check) {
    d.m_strCheckText = check;
    d.m_bShowCheck = TRUE;
    d.m_nCheck = 1;
  }
  Show(d, name);
}

void PropertyDialogs() {
  CTextProperties text;
  text.m_strFaceName = "Times New Roman";
  text.m_strSizeText = "24";
  text.m_bBold = TRUE;
  text.m_strText = "Lumaro\r\nViewer";
  Show(text, "TEXTPROPS.PNG");
  CRectProperties rect;
  rect.m_nOutline = 1;
  rect.m_nFill = 1;
  Show(rect, "RECTPROPS.PNG");
  CBitmapLocationDlg location;
  location.m_strPath = "C:\\DEMO\\DIALOGS\\LOGO.BMP";
  Show(location, "BITMAPLOC.PNG");
  CBitmapProperties bitmap;
  bitmap.m_strPath = "C:\\DEMO\\DIALOGS\\LOGO.BMP";
  bitmap.m_nOutline = 2;
  Show(bitmap, "BITMAPPROPS.PNG");
  CTextEntryDlg entry;
  Show(entry, "TEXTENTRY.PNG");
  CCoverTextProp cover;
  cover.m_bItalic = TRUE;
  Show(cover, "COVERTEXT.PNG");
  CHighlightPropertiesDlg highlight;
  highlight.SetColor(0xFF00FF);
  Show(highlight, "HIGHLIGHT.PNG");
  CLinePropertiesDlg line;
  line.SetWidth(3);
  Show(line, "LINEWIDTH.PNG");
}

void EffectDialogs() {
  ValueDialog("Posterize", "&Levels", 2, 2, 64, nullptr, nullptr, "POSTERIZE.PNG");
  ValueDialog("Add Noise", "&Level", 0, 0, 100, "&Channel", "Master|Red|Green|Blue|", "NOISE.PNG");
  CTwoValueDlg intensity;
  intensity.m_strTitle = "Intensity Detect";
  intensity.m_strLabel1 = "&Min";
  intensity.m_strLabel2 = "&Max";
  intensity.m_nMax = 255;
  intensity.m_nValue2 = 255;
  Show(intensity, "INTENSITY.PNG");
  FloatDialog("Gamma Correct", "&Value", 0.01f, 4.99f, 0.01f, 0.1f, nullptr, "GAMMA.PNG");
  FloatDialog("Shear", "&Angle", -45.0f, 45.0f, 1.0f, 10.0f, "&Horizontal", "SHEAR.PNG");
  CListChoiceDlg separations;
  separations.m_strTitle = "Separation";
  separations.m_strLabel = "&Color Space";
  separations.m_strItems = "RGB|CMYK|HSV|HLS|CMY|";
  Show(separations, "SEPARATIONS.PNG");
  CNumberOfColorsDlg colors;
  colors.m_nBitsPerPixel = 24;
  Show(colors, "COLORS.PNG");
  CUserScaleDlg zoom;
  zoom.m_strTitle.LoadString(docscope::dlg::kIdsZoom);
  zoom.m_strLabel.LoadString(docscope::dlg::kIdsAmount);
  zoom.m_nValue = 100;
  zoom.m_nMin = 6;
  zoom.m_nMax = 1600;
  zoom.m_nPageStep = 100;
  Show(zoom, "ZOOM.PNG");
}

// The viewer with the three files open, then its Underlay dialog.
bool UnderlayDialog(char** files) {
  CViewrApp app;
  std::string line = std::string("\"") + files[0] + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  if (!app.InitInstance()) return false;
  // The other two open beside the first (File Open keeps one document).
  for (int i = 1; i < 3; ++i) app.m_pCurrentTemplate->OpenDocumentFile(files[i]);
  lumaro::dialog::PumpInput();
  std::vector<CDocument*> docs = app.GetOtherDocuments(nullptr);
  std::printf("open documents: %zu\n", docs.size());
  CUnderlayDlg underlay;
  Show(underlay, "UNDERLAY.PNG");
  docscope_demo::EndViewer(app, nullptr);
  return docs.size() == 3;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: dialogs_demo <output folder> <file> <file> <file>\n");
    return 64;
  }
  out_folder = argv[1];
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  InitQxlMfcDll(GetModuleHandle(nullptr));
  PropertyDialogs();
  EffectDialogs();
  const bool underlay = UnderlayDialog(argv + 2);
  std::printf("%d dialogs written\n", written);
  return underlay && written == 17 ? 0 : 1;
}
