// The stages of each transform, made from their step.
#pragma once

#include "platform/imageproc/stage.h"

namespace imageproc {

std::unique_ptr<Stage> MakeYExtract(const IpStep& step);
std::unique_ptr<Stage> MakeGrayToBi(const IpStep& step);
std::unique_ptr<Stage> MakeConvertColorSpace(const IpStep& step);
std::unique_ptr<Stage> MakePcxEncode(const IpStep& step);
std::unique_ptr<Stage> MakeJpegEncode(const IpStep& step);
std::unique_ptr<Stage> MakeFaxEncode(const IpStep& step);
std::unique_ptr<Stage> MakeFaxDecode(const IpStep& step);
std::unique_ptr<Stage> MakeFaxHeader(const IpStep& step);
std::unique_ptr<Stage> MakePcxDecode(const IpStep& step);
std::unique_ptr<Stage> MakeJpegDecode(const IpStep& step);
std::unique_ptr<Stage> MakeCrop(const IpStep& step);
std::unique_ptr<Stage> MakeTable(const IpStep& step);
std::unique_ptr<Stage> MakeBiToGray(const IpStep& step);

}  // namespace imageproc
