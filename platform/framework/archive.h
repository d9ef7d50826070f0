// CFile, a file opened by its Windows path, and CArchive, the stream a
// document's Serialize reads (loading) or writes (storing) through it.
// Reads past the end give what is there; a failed write marks the archive.
#pragma once

#include <string>

#include "platform/base/handles.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/object.h"

class FRAMEWORK_API CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyWrite = 0x0020,
    modeCreate = 0x1000,
  };
  CFile();
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCSTR path, UINT flags);
  virtual UINT Read(void* buffer, UINT count);
  virtual BOOL Write(const void* buffer, UINT count);
  virtual void Close();
  DWORD GetLength() const;
  CString GetFilePath() const { return path_; }
  BOOL IsOpen() const;

 private:
  HANDLE handle_;
  CString path_;
};

class FRAMEWORK_API CArchive {
 public:
  enum Mode { store = 0, load = 1 };
  CArchive(CFile* file, UINT mode);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return loading_; }
  BOOL IsStoring() const { return !loading_; }
  CFile* GetFile() const { return file_; }
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  // A line without its "\r\n" or "\n"; FALSE at the end of the file.
  BOOL ReadString(CString& line);
  void WriteString(LPCSTR text);
  // FALSE once a write failed.
  BOOL IsGood() const { return good_; }
  void Close() {}

 private:
  CFile* file_;
  bool loading_;
  bool good_ = true;
  std::string pending_;  // bytes read ahead of the last line
  bool at_end_ = false;
};
