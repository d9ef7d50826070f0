// CAnnFile's CVR file: reading (with path moving and the immediate rewrite
// of a moved template), writing, and FixBaseImage.
#include <cstring>
#include <new>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cvr_build.h"
#include "annotate/markup/cvr_records.h"
#include "annotate/markup/path_moving.h"
#include "foundation/modelbase/modelbase.h"

namespace {

constexpr std::size_t kMaxFilePath = 255;
constexpr int kAddAnnotsDrawsNothing = 7;

bool EndsInCvr(const char* path) {
  const std::size_t n = std::strlen(path);
  if (n <= 4) return false;
  const char* end = path + n - 3;
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return lower(end[0]) == 'c' && lower(end[1]) == 'v' && lower(end[2]) == 'r';
}

// Hands a page's records to the page drawer, which this library does not
// have: 7, nothing drawn.
int AddAnnotsToPage(HINSTANCE, void*, markup::templatelist*) { return kAddAnnotsDrawsNothing; }

}  // namespace

int CAnnFile::Read(HINSTANCE, const char* path) {
  if (path == nullptr) {
    last_status_ = markup::kCvrCannotRead;
    return 1;
  }
  file_path_.Set(std::string(path, std::min(std::strlen(path), kMaxFilePath)).c_str());
  if (EndsInCvr(path)) template_flag_ = 1;
  const std::string cvr_path = file_path_.Get();

  markup::templatelist list;
  last_status_ = markup::ReadCvrFile(path, list);
  if (last_status_ != markup::kCvrRead) return 1;
  // The stored description is read only when none was set before, so the
  // rewrite below keeps it instead of losing it.
  const bool had_description = GetDescription() != nullptr;
  try {
    for (const markup::CvrRecord& r : list.records) {
      if (r.kind == kFieldBitmap && r.type == 0) {
        std::string base = r.BlockText(2);
        if (template_flag_ || !CheckFileExists(base.c_str())) {
          if (markup::MovePathIntoFolder(base, cvr_path, false)) base_image_moved_ = 1;
        }
        SetBaseImage(base.c_str());
        if (!had_description && r.HasBlock(0)) description_.Set(r.BlockText(0));
        continue;
      }
      std::unique_ptr<CAnnObject> object = markup::ObjectOfRecord(r);
      if (!object) continue;
      if (object->GetFieldType() == kFieldBitmap) {
        std::string picture = r.BlockText(2);
        if (!CheckFileExists(picture.c_str())) markup::MovePathIntoFolder(picture, cvr_path, true);
        if (r.HasBlock(2)) static_cast<CAnnBitmapObject&>(*object).SetBitmapPath(picture.c_str());
      }
      AddTail(object.get());
      object.release();
    }
  } catch (const std::bad_alloc&) {
    last_status_ = markup::kCvrNoMemory;
  }
  if (base_image_moved_) {
    base_image_moved_ = 0;
    WriteTo(cvr_path.c_str());
  }
  return 1;
}

int CAnnFile::WriteTo(const char* path) {
  try {
    markup::templatelist list;
    markup::BuildCVRTemplate(*this, list);
    markup::BuildCVRFile(*this, list, 0);
    return markup::WriteCvrFile(path, &list);
  } catch (const std::bad_alloc&) {
    return markup::kCvrWriteFailed;  // nothing was written
  }
}

int CAnnFile::Write(HINSTANCE, const char* path) {
  last_status_ = WriteTo(path);
  return 1;
}

int CAnnFile::Write(HINSTANCE instance) {
  if (GetFilePath() != nullptr) Write(instance, GetFilePath());
  return 1;
}

int CAnnFile::MergeAnnotations(HINSTANCE instance, void* page_image, unsigned short page) {
  try {
    markup::templatelist list;
    markup::BuildCVRFile(*this, list, page);
    AddAnnotsToPage(instance, page_image, &list);
  } catch (const std::bad_alloc&) {
  }
  return 1;
}

int CAnnFile::PrintImage(HDC, void*, unsigned short) { return 1; }

int FixBaseImage(HWND owner, HINSTANCE instance, const char* path) {
  if (path == nullptr) return 0;
  CAnnFile file(owner, instance, path);
  const std::string cvr_path = file.GetFilePath() ? file.GetFilePath() : path;
  if (file.GetBaseImage() == nullptr || !markup::IsOutsideFolder(file.GetBaseImage(), cvr_path)) return 0;
  std::string base = file.GetBaseImage();
  markup::MovePathIntoFolder(base, cvr_path, false);
  file.SetBaseImage(base.c_str());
  for (POSITION pos = file.GetHeadPos(); pos != nullptr;) {
    CAnnBitmapObject* bitmap = file.GetBitmapObject(pos);
    file.GetNext(pos);
    if (bitmap == nullptr || bitmap->GetBitmapPath() == nullptr) continue;
    std::string picture = bitmap->GetBitmapPath();
    if (markup::MovePathIntoFolder(picture, cvr_path, false)) bitmap->SetBitmapPath(picture.c_str());
  }
  file.Write(instance, cvr_path.c_str());
  return 0;
}
