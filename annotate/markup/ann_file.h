// CAnnFile: the annotations of one page image, or one cover-page template, as
// an ordered list of objects it owns, and their CVR file ("CoverPage
// Template"). See cvr_records.h for the file's layout.
#pragma once

#include "annotate/markup/ann_object.h"
#include "annotate/markup/markup_export.h"
#include "annotate/markup/text_buffer.h"
#include "platform/base/wintypes.h"
#include "platform/framework/ptr_list.h"

class MARKUP_API CAnnFile {
 public:
  explicit CAnnFile(HWND owner);
  // As CAnnFile(owner), then Read(instance, path).
  CAnnFile(HWND owner, HINSTANCE instance, const char* path);
  ~CAnnFile();
  CAnnFile(const CAnnFile&) = delete;
  CAnnFile& operator=(const CAnnFile&) = delete;

  char* GetBaseImage() const { return base_image_.Get(); }
  void SetBaseImage(const char* path) { base_image_.Set(path); }
  char* GetDescription() const { return description_.Get(); }
  void SetDescription(char* description) { description_.Set(description); }
  char* GetFilePath() const { return file_path_.Get(); }
  BOOL IsTemplate() const { return template_flag_ != 0; }
  HWND GetOwner() const { return owner_; }

  POSITION GetHeadPos() const { return objects_.GetHeadPosition(); }
  POSITION GetTailPos() const { return objects_.GetTailPosition(); }
  // The object at `pos`, which moves on (null after the end); null for null.
  CAnnObject* GetNext(POSITION& pos) const;
  CAnnObject* GetPrev(POSITION& pos) const;
  // The first object from `pos` on (back) whose page is `page`; `pos` ends
  // on the node after (before) it, or null with the result when there is none.
  CAnnObject* GetNext(POSITION& pos, unsigned short page) const;
  CAnnObject* GetPrev(POSITION& pos, unsigned short page) const;
  CAnnObject* GetAt(POSITION pos) const;
  CAnnTextObject* GetTextObject(POSITION pos) const;
  CAnnDrawObject* GetDrawObject(POSITION pos) const;
  CAnnBitmapObject* GetBitmapObject(POSITION pos) const;

  // Construct the object, apply its SetDimensions(RECT*) and append it.
  POSITION AddTextObject(TextType type, RECT* rect);
  POSITION AddDrawObject(DrawType type, RECT* rect);
  POSITION AddBitmapObject(RECT* rect);
  void RemoveAt(POSITION pos);
  void RemoveAll();
  int GetCount() const { return objects_.GetCount(); }
  int GetCount(int page) const;
  BOOL IsEmpty() const { return objects_.IsEmpty(); }
  int DoesFieldExist(int type) const;
  // The first object of that type, as a text object, or null.
  CAnnTextObject* GetCVField(int type) const;

  // Reads the file's objects and appends them; 1 whatever happened (the
  // outcome is GetLastStatus()). A template whose base image had to be moved
  // into the file's own folder is written back at once.
  int Read(HINSTANCE instance, const char* path);
  // Writes every object and the base image; 1 whatever happened.
  int Write(HINSTANCE instance, const char* path);
  // Writes to the path last read, if any.
  int Write(HINSTANCE instance);
  // The code of the last read (0 read, 2 short or damaged, 3 out of memory,
  // 5 cannot be opened or read, 6 not a CVR file) or write (0 written, 1 no
  // list, 2 a write failed or the objects exceed the format, 5 cannot be
  // created).
  int GetLastStatus() const { return last_status_; }

  // Draw nothing in this library: 1.
  int MergeAnnotations(HINSTANCE instance, void* page_image, unsigned short page);
  int PrintImage(HDC dc, void* page_image, unsigned short page);

 protected:
  POSITION AddHead(CAnnObject* object);
  POSITION AddTail(CAnnObject* object);

 private:
  int WriteTo(const char* path);

  CPtrList objects_{10};
  TextBuffer file_path_;
  TextBuffer base_image_;
  TextBuffer description_;
  HWND owner_;
  int template_flag_ = 0;
  int base_image_moved_ = 0;
  int last_status_ = 0;
};

// Moves a template copied to another folder: its base image and the pictures
// of its bitmap objects into the file's own folder, then writes it back. 0.
MARKUP_API int FixBaseImage(HWND owner, HINSTANCE instance, const char* path);
