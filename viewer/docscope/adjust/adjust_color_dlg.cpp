// Adjust Color's form.
#include "viewer/docscope/adjust/adjust_color_dlg.h"

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"

using namespace docscope::adjust;

namespace {

// Hue's factor of 1 keeps degrees as they are, while saturation's 10 turns a typed 25 into 250 for
// KitSaturation. The nonzero preview contexts are what get this dialog's preview failures
// reported.
const ToneDialogForm kForm{
    kIddAdjustColor,
    kHelpAdjustColor,
    {kIdHueSlider, kIdHueEdit, kIdHueStrip, kIdbHueStrip, -180, 180, 1, KitHue, kCtxHue, kCtxColorPreviewHue},
    {kIdSaturationSlider, kIdSaturationEdit, kIdSaturationStrip, kIdbSaturationStrip, -100, 100, 10, KitSaturation,
     kCtxSaturation, kCtxColorPreviewSaturation},
    kCtxColorPreviewCopy};

}  // namespace

CAdjustColorDlg::CAdjustColorDlg(CWnd* owner) : CToneAdjustDlg(kForm, owner) {}
