// The image processor module ("ImageProc"): the function table a caller gets
// from `ipGetFuncPtrs`, the steps of a pipeline, the traits of its data, the
// events of `ipConvert`, and the table through which a step runs a transform
// that another module supplies. Every entry answers a 16-bit result; 512 is
// success.
//
// A pipeline takes a byte stream (rows of the input traits, or a file image
// whose header gives them) and passes it through its steps in order; the last
// step's bytes are the output. Each output piece comes with the absolute file
// position it belongs at: an encoder that learns the page length only at the
// end writes its header again at position 0.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

inline constexpr WORD kIpOk = 512;
// The table's size field, a version tag: 2 plus 4 per slot of the nine.
inline constexpr WORD kIpTableSize = 38;

// ipConvert's events.
inline constexpr WORD kIpEventHeader = 0x0002;     // the input's header has been parsed
inline constexpr WORD kIpEventDataError = 0x0010;  // damaged input; the page is not usable
inline constexpr WORD kIpEventFatal = 0x0020;      // the pipeline cannot go on
inline constexpr WORD kIpEventNewPage = 0x0040;    // a new input page begins
inline constexpr WORD kIpEventEndPage = 0x0080;    // the last byte of an output page was handed out
inline constexpr WORD kIpEventDone = 0x0200;       // all input converted and all output handed out

// Transform codes.
enum IpTransform : DWORD {
  X_FAX_ENCODE = 0,
  X_FAX_DECODE = 1,
  X_PCX_ENCODE = 2,
  X_PCX_DECODE = 3,
  X_BMP_ENCODE = 4,
  X_BMP_DECODE = 5,
  X_JPG_ENCODE = 6,
  X_JPG_DECODE = 7,
  X_TIF_ENCODE = 8,
  X_SCALE = 9,
  X_GRAY_2_BI = 10,
  X_BI_2_GRAY = 11,
  X_CNV_COLOR_SPACE = 12,
  X_Y_EXTRACT = 13,
  X_HEADER = 14,
  X_THUMB = 15,
  X_TABLE = 16,
  X_CROP = 17,
};
inline constexpr DWORD kIpTransformCount = 18;

using IpHandle = DWORD;  // nonzero while the pipeline is open

// The traits of a stream: eight 32-bit fields. Resolutions in 16.16 dots
// per inch; rows -1 while the page length is open.
struct IpTraits {
  LONG pixels;
  LONG bits;
  LONG components;
  LONG x_resolution;
  LONG y_resolution;
  LONG rows;
  LONG count2;
  LONG page;
};

// A peek: called with the data a step reads or writes, its traits, and the
// position of the first byte in that step's stream.
using IpPeek = void (*)(IpHandle pipeline, const IpTraits* traits, DWORD count, const BYTE* buffer, DWORD position);

// A transform of another module. The pipeline opens it with the step's
// parameters and its input traits; `open` fills the output traits. Bytes
// go in through `write`, which hands its output to `sink`; `finish` flushes
// at the end of the input. `size` is 2 plus 4 per field after it (22) and
// `version` 1.
using IpXformSink = void (*)(void* sink_data, const BYTE* bytes, DWORD count);
struct IpXformTable {
  WORD size;
  WORD version;
  WORD (*open)(const DWORD* params, const IpTraits* in, IpTraits* out, void** state);
  WORD (*write)(void* state, const BYTE* bytes, DWORD count, IpXformSink sink, void* sink_data);
  WORD (*finish)(void* state, IpXformSink sink, void* sink_data);
  void (*close)(void* state);
};
inline constexpr WORD kIpXformTableSize = 22;
inline constexpr WORD kIpXformTableVersion = 1;

// One step. `xform` non-null runs that outside transform whatever `code`
// says. `record` is the address X_HEADER's parameters point at (its own
// field, since a 32-bit parameter cannot hold an address).
struct IpStep {
  const IpXformTable* xform;
  DWORD code;
  IpPeek read_peek;
  IpPeek write_peek;
  DWORD params[8];
  const void* record;
};

// The function table. `size` must be 38 on entry.
struct ImageProcTable {
  WORD size;
  WORD (*ipStartPipeline)(WORD count, const IpStep* steps, WORD client_size, IpHandle* handle);
  WORD (*ipConvert)(IpHandle handle, DWORD available, const BYTE* input, DWORD* used, DWORD* next_position,
                    DWORD space, BYTE* output, DWORD* produced, DWORD* output_position);
  WORD (*ipEndPipeline)(IpHandle handle);
  WORD (*ipClientData)(IpHandle handle, void** data);
  WORD (*ipSetEventMask)(IpHandle handle, WORD mask);
  WORD (*ipSetInputTraits)(IpHandle handle, const IpTraits* traits);
  WORD (*ipReadTraits)(IpHandle handle, IpTraits* input, IpTraits* output);
  void* reserved;  // never called
  WORD (*ipSetResolution)(IpHandle handle, LONG x_resolution, LONG y_resolution);
};

using IpGetFuncPtrs = WORD (*)(ImageProcTable* table);
