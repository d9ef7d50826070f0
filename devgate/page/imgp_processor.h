// The image processor ("ImageProc" of the product INI's module names) as the
// page handlers use it: loading it by a process-wide count, opening and
// closing pipelines, step parameters and each pipeline's client data, and
// the calls into its conversion entry, which no exception leaves.
#pragma once

#include <cstddef>
#include <vector>

#include "devgate/devgate.h"
#include "devgate/updn/updn_types.h"
#include "platform/imageproc/imageproc.h"

namespace devgate {

// Results: the transfer engine's (updn_types.h): conversion input data
// error -1920, fatal conversion error -1921, no conversion session -1924,
// file errors -267, -268, -286.

// Event masks of the pipelines.
inline constexpr WORD kIpMaskDownload = 0x02F0;
inline constexpr WORD kIpMaskPriming = 0x02F2;
inline constexpr WORD kIpMaskUpload = 0x02B0;

// The values "X_BI_2_GRAY" gives a bi-level page sent or printed as a colour
// fax: a colour fax carries T.42 CIELAB, its samples L, a, b in the second,
// third and fourth byte of the value; white is L 100 and black L 0, both
// neutral (a 128, b 96).
inline constexpr DWORD kT42White = 0x6080FF00;
inline constexpr DWORD kT42Black = 0x60800000;

// A pipeline's own copy of its step list: handlers copy a list's template
// and set its parameters there, so pipelines of one process never share one.
using IpStepList = std::vector<IpStep>;

// The client data of a pipeline: three native fields (the processor keeps
// room for three addresses).
struct IpClientData {
  void* session;
  ULONG_PTR chained;  // the thumbnail pipeline the write peek feeds
  void* peeks;
};
inline constexpr int kIpDataSession = 0;
inline constexpr int kIpDataChained = 1;
inline constexpr int kIpDataPeeks = 2;
// The client data size named to the processor, a version tag.
inline constexpr WORD kIpClientDataSize = 12;

// Raises the process-wide count; the first call loads the module. 0 while
// the table is loaded, -1924 when it is not (also after an earlier failure:
// the count is still raised, so every call keeps its unload).
VdiError LoadImageProcessor();
// Lowers the count, never below 0; the last frees the module.
void UnloadImageProcessor();
// The table while loaded, else null.
const ImageProcTable* ImageProcessor();
int ImageProcessorLoadCount();
// Test helper: a table of the test's own, taken in place of the module's
// at the next first load (null: the module again).
void SetImageProcessorForTest(const ImageProcTable* table);

// Each open pipeline keeps the table of the processor module that opened it
// (the image processor's, or the colour copy processor's that a session
// chose in `UpDnSession::processor`), so that a pipeline never reaches
// another module. OpenIP binds and CloseIP unbinds; a module's unload
// unbinds every pipeline it still has, which then reaches nothing.
// `BindPipeline` is false when the handle is bound to another table.
bool BindPipeline(IpHandle handle, const ImageProcTable* table);
void UnbindPipeline(IpHandle handle);
void UnbindProcessor(const ImageProcTable* table);
// The table of the pipeline: its bound one, else the image processor's
// (null for a pipeline of an unloaded module).
const ImageProcTable* PipelineProcessor(IpHandle handle);

// Opens a pipeline of `steps` (the caller's own list; `name` selects its
// debug peeks, those of the session's device or else of the default
// device). 0 with *handle set, or -1924. Null steps or handle: 0 and
// nothing done.
VdiError OpenIP(LPCSTR name, IpStepList* steps, IpHandle* handle, UpDnSession* session, const IpTraits* traits);
// Ends the pipeline when there is one and clears the handle; 0.
VdiError CloseIP(IpHandle* handle);
// Copies `bytes` (at most the eight parameters) into every step of `code`;
// whether any step matched.
bool SetStepParams(DWORD code, const void* bytes, std::size_t length, IpStepList& steps);
ULONG_PTR GetPipelineData(IpHandle handle, int field);
void SetPipelineData(IpHandle handle, ULONG_PTR value, int field);
void IpSetEventMask(IpHandle handle, WORD mask);

// One ipConvert call. `events` gets its events; false when the processor
// raised an exception (or is not loaded), which the caller reports as -1920.
struct IpConvertCall {
  DWORD available = 0;
  const BYTE* input = nullptr;
  DWORD space = 0;
  BYTE* output = nullptr;
  DWORD used = 0, next_position = 0, produced = 0, output_position = 0;
  WORD events = 0;
};
bool IpConvert(IpHandle handle, IpConvertCall& call);

}  // namespace devgate
