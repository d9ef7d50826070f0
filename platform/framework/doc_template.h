// CDocTemplate and CMultiDocTemplate: which document, frame and view
// classes make up one kind of document, its resources (menu, accelerators,
// icon and the document string "Window\nName\nNew name\nFilter\n.ext\n..."
// under one ID), and the making of a document with its frame and view.
#pragma once

#include "platform/framework/cmd_target.h"
#include "platform/framework/cstring.h"
#include "platform/framework/framework_export.h"
#include "platform/framework/ptr_list.h"

class CDocument;
class CFrameWnd;

// Base for the kinds of template. It holds the classes and strings, while derived classes decide
// how documents are stored and listed.
class FRAMEWORK_API CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  // The values are field positions in the document string: filterExt is 4, so GetDocString skips
  // four newlines to reach it.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  // Ordered from weakest to strongest match, so answers from several templates can be compared by
  // value.
  enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                    yesAlreadyOpen };

  ~CDocTemplate() override;
  virtual void LoadTemplate();
  virtual BOOL GetDocString(CString& text, DocStringIndex index) const;
  virtual Confidence MatchDocType(LPCSTR path, CDocument*& match);

  virtual void AddDocument(CDocument* doc);
  virtual void RemoveDocument(CDocument* doc);
  // Iteration starts here and ends when the position is null. GetNextDoc returns the document at
  // the position and moves the position on, so it must not be given a null one.
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& position) const = 0;

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL visible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL ending_session);
  virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL visible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* doc) = 0;

  // One ID finds the document string and, in CMultiDocTemplate, the menu and accelerators as well.
  UINT m_nIDResource;
  // These classes are instantiated through CreateObject, so they need run-time creation support.
  // Without a document or frame class the matching create call returns null.
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  CDocTemplate(UINT id_resource, const CRuntimeClass* doc_class, const CRuntimeClass* frame_class,
               const CRuntimeClass* view_class);
};

// Keeps any number of open documents in a list.
class FRAMEWORK_API CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  CMultiDocTemplate(UINT id_resource, const CRuntimeClass* doc_class, const CRuntimeClass* frame_class,
                    const CRuntimeClass* view_class);
  ~CMultiDocTemplate() override;
  void LoadTemplate() override;
  void AddDocument(CDocument* doc) override;
  void RemoveDocument(CDocument* doc) override;
  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& position) const override {
    return static_cast<CDocument*>(m_docList.GetNext(position));
  }
  CDocument* OpenDocumentFile(LPCSTR path, BOOL visible = TRUE) override;
  void SetDefaultTitle(CDocument* doc) override;

  // Loaded by LoadTemplate and destroyed with the template, so a frame using this menu must not
  // destroy it.
  HMENU m_hMenuShared;
  HACCEL m_hAccelTable;

 protected:
  // Holds untyped pointers and does not own the documents; GetNextDoc casts them back, so only
  // CDocument pointers may be added.
  CPtrList m_docList;
  UINT m_nUntitledCount = 0;
};
