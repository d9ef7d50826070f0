// The transforms this processor runs, by code.
#include "platform/imageproc/pixel_stages.h"
#include "platform/imageproc/scale_stages.h"

namespace imageproc {

// Picks a maker by the step's code and hands it the whole step, from which Scale and Table, for
// instance, copy their parameters on construction. A transform added to the processor needs its
// case here besides its maker.
std::unique_ptr<Stage> MakeStage(const IpStep& step) {
  switch (step.code) {
    case X_FAX_ENCODE: return MakeFaxEncode(step);
    case X_FAX_DECODE: return MakeFaxDecode(step);
    case X_HEADER: return MakeFaxHeader(step);
    case X_PCX_DECODE: return MakePcxDecode(step);
    case X_JPG_DECODE: return MakeJpegDecode(step);
    case X_PCX_ENCODE: return MakePcxEncode(step);
    case X_JPG_ENCODE: return MakeJpegEncode(step);
    case X_GRAY_2_BI: return MakeGrayToBi(step);
    case X_CNV_COLOR_SPACE: return MakeConvertColorSpace(step);
    case X_Y_EXTRACT: return MakeYExtract(step);
    case X_SCALE: return MakeScale(step);
    case X_THUMB: return MakeThumb(step);
    case X_CROP: return MakeCrop(step);
    case X_TABLE: return MakeTable(step);
    case X_BI_2_GRAY: return MakeBiToGray(step);
    // X_BMP_ENCODE and X_TIF_ENCODE end here; contract_test.cpp expects ipStartPipeline to refuse
    // them.
    default: return nullptr;
  }
}

}  // namespace imageproc
