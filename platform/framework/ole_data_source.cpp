// COleDataSource: the offered formats, the data object the clipboard holds,
// and the rendering it asks for.
#include "platform/framework/ole_data_source.h"

namespace {

// The source of this process last put on the clipboard; cleared when it is deleted.
COleDataSource* clipboard_source = nullptr;

}  // namespace

// The source's IDataObject, counted with the source itself.
class COleDataSource::XDataObject final : public IDataObject {
 public:
  // The pointer back is not counted. The source owns this object through data_object_, so a
  // counted reference here would keep the source from ever being deleted.
  explicit XDataObject(COleDataSource* owner) : owner_(owner) {}
  ~XDataObject() = default;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *object = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Both counts are the owner's: a reference the clipboard takes on this object keeps the source
  // alive too, and the last Release destroys both together.
  ULONG AddRef() override { return owner_->InternalAddRef(); }
  ULONG Release() override { return owner_->InternalRelease(); }

  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    *medium = STGMEDIUM{};
    const FORMATETC* offered = owner_->Lookup(*format);
    if (!offered) return DV_E_FORMATETC;
    // Works on a copy, so the asker's record stays unchanged.
    FORMATETC asked = *format;
    // Leaves only the media both sides take. An offer in TYMED_HGLOBAL (1) asked for as
    // TYMED_HGLOBAL | TYMED_ISTREAM (1 | 4 = 5) gives 1. Lookup requires a shared bit, so the
    // result is never zero.
    asked.tymed &= offered->tymed;
    medium->tymed = asked.tymed;
    // After a refusal the medium is cleared again, so the asker finds no half-filled handle to
    // release.
    if (!owner_->OnRenderData(&asked, medium)) {
      *medium = STGMEDIUM{};
      return DV_E_FORMATETC;
    }
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC* format) override {
    return format && owner_->Lookup(*format) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override {
    if (canonical) canonical->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    if (formats) *formats = nullptr;
    return E_NOTIMPL;
  }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  COleDataSource* owner_;
};

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

COleDataSource::COleDataSource() : data_object_(std::make_unique<XDataObject>(this)) {}

COleDataSource::~COleDataSource() {
  if (clipboard_source == this) clipboard_source = nullptr;
}

void COleDataSource::DelayRenderData(CLIPFORMAT format, LPFORMATETC format_etc) {
  FORMATETC entry = format_etc ? *format_etc : FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  entry.cfFormat = format;
  entry.ptd = nullptr;  // no target devices here
  // Format, aspect and index form the key; the medium does not. Offering CF_TEXT in global memory
  // and then as a stream leaves one entry, the stream.
  for (FORMATETC& existing : offered_) {
    if (existing.cfFormat == entry.cfFormat && existing.dwAspect == entry.dwAspect && existing.lindex == entry.lindex) {
      existing = entry;
      return;
    }
  }
  offered_.push_back(entry);
}

void COleDataSource::Empty() { offered_.clear(); }

// The answer points into offered_, so it holds only until DelayRenderData or Empty next changes
// the list.
const FORMATETC* COleDataSource::Lookup(const FORMATETC& wanted) const {
  for (const FORMATETC& entry : offered_) {
    if (entry.cfFormat == wanted.cfFormat && entry.dwAspect == wanted.dwAspect && entry.lindex == wanted.lindex &&
        (entry.tymed & wanted.tymed) != 0)
      return &entry;
  }
  return nullptr;
}

BOOL COleDataSource::SetClipboard() {
  if (FAILED(OleSetClipboard(GetDataObject()))) return FALSE;
  // Recorded before the release below: should that release delete the source, the destructor finds
  // it here and clears it.
  clipboard_source = this;
  // The clipboard's reference is the one that remains.
  InternalRelease();
  return TRUE;
}

void COleDataSource::FlushClipboard() { OleFlushClipboard(); }

COleDataSource* COleDataSource::GetClipboardOwner() {
  // Another program may have replaced the clipboard since SetClipboard, so OLE is asked too. Its
  // "no" is S_FALSE, which is also a success code, hence the comparison with S_OK.
  if (clipboard_source && OleIsCurrentClipboard(clipboard_source->GetDataObject()) == S_OK) return clipboard_source;
  return nullptr;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC format_etc, LPSTGMEDIUM medium) {
  if (!format_etc || !medium || !(format_etc->tymed & TYMED_HGLOBAL)) return FALSE;
  HGLOBAL global;
  if (!OnRenderGlobalData(format_etc, &global) || !global) return FALSE;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = global;
  // With no pUnkForRelease, ReleaseStgMedium frees the block itself, so the memory passes to the
  // asker.
  medium->pUnkForRelease = nullptr;
  return TRUE;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) { return FALSE; }

// Adds no reference; a caller that keeps the pointer must AddRef it.
LPDATAOBJECT COleDataSource::GetDataObject() { return data_object_.get(); }

DWORD COleDataSource::InternalAddRef() { return ++ref_count_; }

DWORD COleDataSource::InternalRelease() {
  // Keeps the unsigned count from wrapping, and the source from a second deletion, if a release
  // comes at zero.
  if (ref_count_ == 0) return 0;
  // The count is kept in a local because the member is gone after the delete.
  const DWORD left = --ref_count_;
  if (left == 0) delete this;
  return left;
}
