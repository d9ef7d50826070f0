// CAnnFile as a container: the owned object list walked by position.
#include "annotate/markup/ann_file.h"

CAnnFile::CAnnFile(HWND owner) : owner_(owner) {}

CAnnFile::CAnnFile(HWND owner, HINSTANCE instance, const char* path) : CAnnFile(owner) { Read(instance, path); }

CAnnFile::~CAnnFile() { RemoveAll(); }

CAnnObject* CAnnFile::GetNext(POSITION& pos) const {
  if (pos == nullptr) return nullptr;
  return static_cast<CAnnObject*>(objects_.GetNext(pos));
}

CAnnObject* CAnnFile::GetPrev(POSITION& pos) const {
  if (pos == nullptr) return nullptr;
  return static_cast<CAnnObject*>(objects_.GetPrev(pos));
}

CAnnObject* CAnnFile::GetNext(POSITION& pos, unsigned short page) const {
  while (pos != nullptr) {
    CAnnObject* object = GetNext(pos);
    if (object->GetPageNumber() == page) return object;
  }
  return nullptr;
}

CAnnObject* CAnnFile::GetPrev(POSITION& pos, unsigned short page) const {
  while (pos != nullptr) {
    CAnnObject* object = GetPrev(pos);
    if (object->GetPageNumber() == page) return object;
  }
  return nullptr;
}

CAnnObject* CAnnFile::GetAt(POSITION pos) const {
  return pos == nullptr ? nullptr : static_cast<CAnnObject*>(objects_.GetAt(pos));
}

CAnnTextObject* CAnnFile::GetTextObject(POSITION pos) const {
  CAnnObject* object = GetAt(pos);
  return object && object->GetFieldType() == kFieldText ? static_cast<CAnnTextObject*>(object) : nullptr;
}

CAnnDrawObject* CAnnFile::GetDrawObject(POSITION pos) const {
  CAnnObject* object = GetAt(pos);
  return object && object->GetFieldType() == kFieldDrawing ? static_cast<CAnnDrawObject*>(object) : nullptr;
}

CAnnBitmapObject* CAnnFile::GetBitmapObject(POSITION pos) const {
  CAnnObject* object = GetAt(pos);
  return object && object->GetFieldType() == kFieldBitmap ? static_cast<CAnnBitmapObject*>(object) : nullptr;
}

POSITION CAnnFile::AddHead(CAnnObject* object) { return objects_.AddHead(object); }
POSITION CAnnFile::AddTail(CAnnObject* object) { return objects_.AddTail(object); }

POSITION CAnnFile::AddTextObject(TextType type, RECT* rect) {
  CAnnObject* object = new CAnnTextObject(type);
  object->SetDimensions(rect);
  return AddTail(object);
}

POSITION CAnnFile::AddDrawObject(DrawType type, RECT* rect) {
  CAnnObject* object = new CAnnDrawObject(type);
  object->SetDimensions(rect);
  return AddTail(object);
}

POSITION CAnnFile::AddBitmapObject(RECT* rect) {
  CAnnObject* object = new CAnnBitmapObject();
  object->SetDimensions(rect);
  return AddTail(object);
}

void CAnnFile::RemoveAt(POSITION pos) {
  if (pos == nullptr) return;
  delete static_cast<CAnnObject*>(objects_.GetAt(pos));
  objects_.RemoveAt(pos);
}

void CAnnFile::RemoveAll() {
  for (POSITION pos = objects_.GetHeadPosition(); pos != nullptr;) delete static_cast<CAnnObject*>(objects_.GetNext(pos));
  objects_.RemoveAll();
}

int CAnnFile::GetCount(int page) const {
  int count = 0;
  for (POSITION pos = GetHeadPos(); pos != nullptr;) count += GetNext(pos)->GetPageNumber() == page ? 1 : 0;
  return count;
}

int CAnnFile::DoesFieldExist(int type) const {
  for (POSITION pos = GetHeadPos(); pos != nullptr;) {
    if (GetNext(pos)->GetType() == type) return 1;
  }
  return 0;
}

CAnnTextObject* CAnnFile::GetCVField(int type) const {
  for (POSITION pos = GetHeadPos(); pos != nullptr;) {
    CAnnObject* object = GetNext(pos);
    // Only text objects answer as one: the types of other kinds find nothing.
    if (object->GetType() == type) return object->GetFieldType() == kFieldText ? static_cast<CAnnTextObject*>(object) : nullptr;
  }
  return nullptr;
}
