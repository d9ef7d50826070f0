// The client object, its creation from the OCR program's ProgID, and OLE's
// start and end for the library's caller.
#include <new>

#include "scan/ocrbridge/ocrbridge.h"

HRESULT OcrClient::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (!(iid == IID_IUnknown)) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IUnknown*>(this);
  AddRef();
  return S_OK;
}

ULONG OcrClient::AddRef() { return ++reference_count; }

ULONG OcrClient::Release() {
  ULONG left = --reference_count;
  if (left == 0) {
    if (server) server->Release();
    delete this;
  }
  return left;
}

OcrClient* NewOcrClient() { return new (std::nothrow) OcrClient; }

namespace {

// Undoes a creation that failed half-way and hands its HRESULT back.
HRESULT Abandon(OcrClient* client, HRESULT hr) {
  client->Release();
  return hr;
}

}  // namespace

LONG InitOle() {
  HRESULT hr = OleInitialize(nullptr);
  return hr == S_OK || hr == S_FALSE ? 0 : hr;
}

LONG UninitOle() {
  OleUninitialize();
  return 0;
}

HRESULT ScnCLSIDFromProgID(LPCOLESTR prog_id, LPCLSID clsid) { return CLSIDFromProgID(prog_id, clsid); }

HRESULT CreateOcrClient(OcrClient** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  OcrClient* client = NewOcrClient();
  if (!client) return E_OUTOFMEMORY;
  client->AddRef();
  HRESULT hr = ScnCLSIDFromProgID(u"omnipage", &client->clsid);
  if (FAILED(hr)) hr = ScnCLSIDFromProgID(u"Ople.Application", &client->clsid);
  if (FAILED(hr)) return Abandon(client, hr);
  IUnknown* unknown = nullptr;
  hr = CoCreateInstance(client->clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  if (FAILED(hr)) return Abandon(client, hr);
  hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&client->server));
  unknown->Release();
  if (FAILED(hr)) {
    client->server = nullptr;
    return Abandon(client, hr);
  }
  *out = client;
  return S_OK;
}

ULONG ReleaseOcrClient(OcrClient* client) { return client ? client->Release() : 0; }
