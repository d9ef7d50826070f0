// Adjust Brightness/Contrast's form.
#include "viewer/docscope/adjust/brightness_contrast_dlg.h"

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"

using namespace docscope::adjust;

namespace {

// Both factors are 10, so -100 to 100 reaches the kit as -1000 to 1000. The three zeros stand
// where Adjust Color has its preview contexts; kCtxBrightness and kCtxContrast remain for the
// operations themselves.
const ToneDialogForm kForm{
    kIddBrightnessContrast,
    kHelpBrightnessContrast,
    {kIdBrightnessSlider, kIdBrightnessEdit, kIdBrightnessStrip, kIdbBrightnessStrip, -100, 100, 10, KitBrightness,
     kCtxBrightness, 0},
    {kIdContrastSlider, kIdContrastEdit, kIdContrastStrip, kIdbContrastStrip, -100, 100, 10, KitContrast,
     kCtxContrast, 0},
    0};

}  // namespace

CBrightnessContrastDlg::CBrightnessContrastDlg(CWnd* owner) : CToneAdjustDlg(kForm, owner) {}
