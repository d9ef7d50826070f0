// CDocument: a document's data, its file and title, the views that show
// it, and the save question before it closes. Opening reads the file
// through Serialize with a loading archive; saving writes it with a storing
// one. A document closes (and, by default, deletes itself) with its last view.
#pragma once

#include "platform/framework/archive.h"
#include "platform/framework/cmd_target.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/ptr_list.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class FRAMEWORK_API CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR title);
  const CString& GetPathName() const { return m_strPathName; }
  // The full path; the title becomes its file name; the recent-file list
  // gains it unless `add_to_recent` is FALSE.
  virtual void SetPathName(LPCSTR path, BOOL add_to_recent = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& position) const { return static_cast<CView*>(m_viewList.GetNext(position)); }
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hint_object = nullptr);

  virtual void DeleteContents();
  virtual void Serialize(CArchive& archive);
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR path);
  virtual BOOL OnSaveDocument(LPCSTR path);
  virtual void OnCloseDocument();
  virtual BOOL CanCloseFrame(CFrameWnd* frame);
  // Yes saves (TRUE when it did), No drops the changes (TRUE), Cancel FALSE.
  virtual BOOL SaveModified();
  // Saves under `path`, or under a name the save dialog asks for when none;
  // `replace` makes it the document's path.
  virtual BOOL DoSave(LPCSTR path, BOOL replace = TRUE);
  virtual BOOL DoFileSave();
  // The frames' titles follow the document's.
  virtual void UpdateFrameCounts();
  virtual void OnChangedViewList();

  BOOL m_bAutoDelete = TRUE;

 protected:
  void OnFileClose();
  void OnFileSave();
  void OnFileSaveAs();
  // Mails the document through "MAPI32.DLL" as the one attachment of a new
  // message (a temporary copy when it is modified or has no file).
  void OnFileSendMail();

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;

  DECLARE_MESSAGE_MAP()
  friend class CDocTemplate;
};
