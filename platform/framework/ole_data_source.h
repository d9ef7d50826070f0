// COleDataSource: data a program offers other programs through the
// clipboard, rendered only when one of them asks for it.
//
// A source is made with new and counted: its maker holds the first
// reference. DelayRenderData offers a format; SetClipboard puts the source
// on the clipboard (OleSetClipboard), which then owns it: the source is
// deleted when anyone empties the clipboard. When another process asks for
// an offered format, the clipboard's window, in the thread that called
// SetClipboard, calls OnRenderData, by default OnRenderGlobalData for global
// memory; an answer of FALSE leaves the asker without data.
#pragma once

#include <memory>
#include <vector>

#include "platform/framework/cmd_target.h"
#include "platform/framework/framework_export.h"
#include "platform/ole/ole.h"

class FRAMEWORK_API COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)
 public:
  COleDataSource();
  ~COleDataSource() override;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // Offers `format`, as `format_etc` describes it, or by default in the
  // content aspect, all of the data, in global memory.
  void DelayRenderData(CLIPFORMAT format, LPFORMATETC format_etc = nullptr);
  // Withdraws every format offered.
  void Empty();

  // Puts the source on the clipboard, which owns it from then on. FALSE when
  // the clipboard could not be set: the caller still owns the source.
  BOOL SetClipboard();
  // The clipboard's data in every offered format rendered now; the source is
  // let go of.
  static void FlushClipboard();
  // The source of this process that is on the clipboard, or none.
  static COleDataSource* GetClipboardOwner();

  // Renders an offered format into `medium` (its tymed holds the media the
  // asker takes); by default global memory from OnRenderGlobalData.
  virtual BOOL OnRenderData(LPFORMATETC format_etc, LPSTGMEDIUM medium);
  // Fills *global with newly allocated global memory holding the data, or
  // answers FALSE. By default FALSE.
  virtual BOOL OnRenderGlobalData(LPFORMATETC format_etc, HGLOBAL* global);

  // The source as the data object the clipboard holds.
  LPDATAOBJECT GetDataObject();
  DWORD InternalAddRef();
  // At the last reference the source is deleted.
  DWORD InternalRelease();

 private:
  class XDataObject;
  friend class XDataObject;
  // The offered format that `wanted` asks for, or none.
  const FORMATETC* Lookup(const FORMATETC& wanted) const;

  DWORD ref_count_ = 1;
  std::vector<FORMATETC> offered_;
  std::unique_ptr<XDataObject> data_object_;
};
