// The demo's viewer saving step: docscope's application object in this
// process opens the demo's three-page fax and saves it as TIFF, DCX and PCX
// (the current page), and a one-page photo as BMP, JPEG and GIF, into
// C:\DEMO\SAVED; then opens the demo's cover-page template over a
// letterhead page (C:\DEMO\VIEWCOVER.CVR, the template's objects over the
// given base image), adds a text field and saves it as a cover page into
// C:\DEMO\COVERS (its page made fax size, its preview beside it), and
// builds the cover page of the saved template through the annotation
// library into C:\DEMO\COVERSAVED.PCX.
//   viewer_save_demo <fax> <photo> <cover template> <base image>   (Windows paths)
#include <cstdio>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cover_page.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/views/viewr_view.h"
#include "viewer/docscope/tools/demo_viewer_app.h"

namespace {

constexpr const char* kSaved = "C:\\DEMO\\SAVED\\";
constexpr const char* kCovers = "C:\\DEMO\\COVERS\\";

void End(CViewrApp& app) {
  docscope_demo::EndViewer(app, nullptr);
}

// Opens `file` in the viewer and hands its document to `work`; false when it does not open.
template <class Work>
bool WithDocument(const std::string& file, Work work) {
  CViewrApp app;
  std::string line = "\"" + file + "\"";
  app.m_lpCmdLine = line.data();
  app.InitApplication();
  bool ok = app.InitInstance() != FALSE;
  lumaro::dialog::PumpInput();
  CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
  ok = ok && doc && work(*doc);
  End(app);
  return ok;
}

bool SaveAs(CViewrDoc& doc, const std::string& name) {
  const std::string path = kSaved + name;
  const bool ok = doc.SaveAsFormat(path.c_str(), static_cast<int>(path.size()) - 3, doc.GetViewrView()) != FALSE;
  std::printf("saved %s: %s, %d page(s)\n", path.c_str(), ok ? "written" : "FAILED", doc.m_nPageCount);
  return ok;
}

bool SaveCover(CViewrDoc& doc) {
  doc.ImportAnnotations(doc.GetViewrView());
  const KitBitmap* page = doc.GetPageBitmap();
  std::printf("cover template: %d x %d, %d fields\n", page ? page->width : 0, page ? page->height : 0,
              doc.m_pages[1] ? static_cast<int>(doc.m_pages[1]->m_objects.GetCount()) : 0);
  auto* text = new CDrawText(CRect(40, 460, 600, 490), 1.0f);
  text->SetText("Saved by the image viewer", 1);
  text->m_nDisplayType = 1;
  doc.AddObject(text);
  const std::string path = std::string(kCovers) + "VIEWER.CVR";
  const bool ok = doc.SaveAsFormat(path.c_str(), static_cast<int>(path.size()) - 3, doc.GetViewrView()) != FALSE;
  page = doc.GetPageBitmap();
  std::printf("saved %s: %s; its page %d x %d at %d dpi\n", path.c_str(), ok ? "written" : "FAILED",
              page ? page->width : 0, page ? page->height : 0, page ? page->y_resolution : 0);
  return ok;
}

// The template's objects over `base`, as a template of its own.
bool WriteLetterheadTemplate(const char* source, const char* base, const char* target) {
  CAnnFile file(HWND(), HINSTANCE(), source);
  if (file.GetLastStatus() != 0) return false;
  file.SetBaseImage(base);
  file.Write(HINSTANCE(), target);
  return file.GetLastStatus() == 0;
}

bool BuildSavedCover() {
  std::string texts[14] = {std::string(kCovers) + "VIEWER.CVR", "Ann Sender", "555-0100", "555-0101", "Lumaro Ltd",
                           "Rob Recipient", "555-0200", "555-0201", "Far Away Inc", "2",
                           "Saved through the viewer.", "Viewer saving", "", ""};
  coverFields fields{};
  for (int i = 0; i < 14; ++i) fields.fields[i] = texts[i].data();
  fields.send_time = 1798561800;
  const DWORD rc = CreateCoverPage(HWND(), "C:\\DEMO\\COVERSAVED.PCX", &fields, 3, 0);
  std::printf("cover page of the saved template C:\\DEMO\\COVERSAVED.PCX: %u\n", rc);
  return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: viewer_save_demo <fax> <photo> <cover template> <base image>\n");
    return 64;
  }
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  CreateDirectory("C:\\DEMO\\SAVED", nullptr);
  CreateDirectory("C:\\DEMO\\COVERS", nullptr);
  bool ok = true;
  for (const char* name : {"FAX.TIF", "FAX.DCX"})
    ok &= WithDocument(argv[1], [&](CViewrDoc& doc) { return SaveAs(doc, name); });
  // PCX holds one page: the current one, here page 2.
  ok &= WithDocument(argv[1], [&](CViewrDoc& doc) {
    doc.GoToPage(2, 0);
    return SaveAs(doc, "FAX.PCX");
  });
  for (const char* name : {"PHOTO.BMP", "PHOTO.JPG", "PHOTO.GIF"})
    ok &= WithDocument(argv[2], [&](CViewrDoc& doc) { return SaveAs(doc, name); });
  constexpr const char* kLetterhead = "C:\\DEMO\\VIEWCOVER.CVR";
  ok &= WriteLetterheadTemplate(argv[3], argv[4], kLetterhead);
  ok &= WithDocument(kLetterhead, SaveCover);
  ok &= BuildSavedCover();
  return ok ? 0 : 1;
}
