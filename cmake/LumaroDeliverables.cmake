# What each deliverable may link, besides the platform layer. A link that is not
# listed here is refused at configure time, and so is an include of a header of
# a library that is not (see LumaroLayering.cmake). A line that names nothing is
# "", since set() without a value would unset it.
#
# modelbase_static is the product information code compiled into a carrier;
# suitecommon is the common utilities compiled into the four libraries that carry them;
# suitecommon_dir is their library loading alone, which any suite library may carry;
# suitecommon_res is their resource module, date texts and version strings, which markup
# and mailprobe carry too.
# jobwrap_rowcodec is the encapsulator's row compression and page scan
# information, compiled into the graphics driver too.
# devmode is the devmode library, compiled into the graphics driver, its user
# interface and the toolbox.
# widgetlib_dib is widgetlib's DIB functions, compiled into the driver's user
# interface too.

set(LUMARO_SUITE_CARRIERS modelbase_static suitecommon_dir suitecommon_res)

set(LUMARO_ALLOWED_modelbase "")
set(LUMARO_ALLOWED_objbus blockmem suitecommon)
set(LUMARO_ALLOWED_widgetlib framework)
set(LUMARO_ALLOWED_alertbox widgetlib framework)
set(LUMARO_ALLOWED_guidelink "")
set(LUMARO_ALLOWED_helplaunch guidelink)
set(LUMARO_ALLOWED_codecbox "")
set(LUMARO_ALLOWED_pagetrim "")
set(LUMARO_ALLOWED_usagecount mgmtio)
set(LUMARO_ALLOWED_cablecheck alertbox chanio framework)
set(LUMARO_ALLOWED_devgate objbus alertbox codecbox usagecount blockmem chanio mgmtio copystage suitecommon)
set(LUMARO_ALLOWED_basekit "")
set(LUMARO_ALLOWED_tonemill basekit)
set(LUMARO_ALLOWED_printcore basekit alertmon)
set(LUMARO_ALLOWED_bandmill basekit upscaleutil)
set(LUMARO_ALLOWED_deepraster basekit)
set(LUMARO_ALLOWED_upscaler "")
set(LUMARO_ALLOWED_upscaleutil basekit)
set(LUMARO_ALLOWED_jobwrap printcore basekit alertmon)
set(LUMARO_ALLOWED_gdibridge printcore basekit alertmon upscaleutil devmode jobwrap_rowcodec)
set(LUMARO_ALLOWED_devmode printcore basekit)
set(LUMARO_ALLOWED_drvsheet printcore basekit alertmon devmode framework widgetlib_dib)
set(LUMARO_ALLOWED_alertmon basekit)
set(LUMARO_ALLOWED_carepanel printcore basekit alertmon devmode framework)
set(LUMARO_HEADERS_carepanel foundation/objbus/objbus.h printing/ui/drvsheet/duplex_prompt.h)
# Our stand-in for the outside cable test library the toolbox loads by name.
set(LUMARO_ALLOWED_linetest basekit chanio)
# printcore_tboxinst is printcore's toolbox instance table, compiled into the
# link launcher too.
set(LUMARO_ALLOWED_linkexec basekit framework printcore_tboxinst)
set(LUMARO_ALLOWED_tunebox basekit framework)
set(LUMARO_ALLOWED_scanport devgate scanface scanbits alertbox objbus suitecommon blockmem cnocreng)
set(LUMARO_ALLOWED_scanface devgate widgetlib alertbox objbus guidelink framework)
set(LUMARO_ALLOWED_twainshim "")
set(LUMARO_ALLOWED_ocrbridge "")
set(LUMARO_ALLOWED_scanbits "")
set(LUMARO_ALLOWED_markup widgetlib alertbox framework imagekit)
set(LUMARO_ALLOWED_docscope devgate scanport widgetlib markup alertbox objbus keyhook copywatch imagekit framework mailprobe)
# docscope's folder also holds the frame demonstration, which shows the framework's document program.
list(APPEND LUMARO_ALLOWED_docscope framework_docprog)
set(LUMARO_ALLOWED_dialcard devgate widgetlib markup alertbox objbus suitecommon framework blockmem reportjob)
set(LUMARO_ALLOWED_reportjob devgate)
set(LUMARO_ALLOWED_faxflow devgate dialcard pcfaxcore objbus)
set(LUMARO_ALLOWED_pcfaxcore blockmem)
# faxjournal also links blockmem (the report library's shared area) and the
# framework (its application object and sheet).
set(LUMARO_ALLOWED_faxjournal devgate faxflow widgetlib alertbox objbus reportjob blockmem framework)
set(LUMARO_ALLOWED_faxprimer devgate guidelink widgetlib alertbox objbus framework)
set(LUMARO_ALLOWED_propdeck devgate dialcard scanport widgetlib alertbox objbus guidelink framework props_deviceio mailprobe routineset)
# The e-mail client detection, compiled into propdeck, docscope and homebase.
set(LUMARO_ALLOWED_mailprobe "")
# The device access class, compiled into propdeck and maintpanel.
set(LUMARO_ALLOWED_props_deviceio devgate alertbox guidelink)
set(LUMARO_ALLOWED_homebase devgate scanport scanface faxflow pcfaxcore alertbox objbus routineset)
# The bitmap file loader and the launch variants, compiled into propdeck and homebase.
set(LUMARO_ALLOWED_routineset devgate modelbase_static)
# The main program's request answers and boxes, and its copy through the PC,
# compiled into homebase; the copy's tests take devwatch's copy device fixture.
set(LUMARO_ALLOWED_homebase_requests devgate alertbox)
set(LUMARO_ALLOWED_homebase_copy devgate scanface alertbox objbus homebase_requests)
set(LUMARO_HEADERS_homebase_copy apps/devwatch/tests/copy_device_fixture.h)
list(APPEND LUMARO_ALLOWED_homebase homebase_requests homebase_copy)
# The scan hand-off to the viewer, compiled into homebase, which carries the
# e-mail client detection for it.
set(LUMARO_ALLOWED_homebase_scan devgate scanport alertbox homebase_requests mailprobe)
list(APPEND LUMARO_ALLOWED_homebase homebase_scan mailprobe)
# The auto-prompt window, compiled into homebase.
set(LUMARO_ALLOWED_homebase_autoprompt devgate objbus alertbox routineset modelbase_static)
list(APPEND LUMARO_ALLOWED_homebase homebase_autoprompt)
set(LUMARO_ALLOWED_menudock devgate dialcard propdeck alertbox objbus)
set(LUMARO_ALLOWED_maintpanel devgate alertbox guidelink cablecheck framework props_deviceio)
set(LUMARO_ALLOWED_devwatch devgate objbus)
set(LUMARO_ALLOWED_inkorder devgate)
set(LUMARO_ALLOWED_setupnudge "")
set(LUMARO_ALLOWED_keyhook "")
set(LUMARO_ALLOWED_copywatch "")
set(LUMARO_ALLOWED_tourlaunch propdeck)
set(LUMARO_ALLOWED_errlaunch "")
set(LUMARO_ALLOWED_medialaunch propdeck)
set(LUMARO_ALLOWED_cleanaway "")
set(LUMARO_ALLOWED_setupfix "")
set(LUMARO_ALLOWED_countdump "")

# The fax log program's list pages are framework pages that read the image
# directory through the product information code.
list(APPEND LUMARO_ALLOWED_faxjournal framework modelbase_static)

# The printing system carries no product information code.
set(LUMARO_PRINTING_DELIVERABLES basekit tonemill printcore bandmill deepraster upscaler
    upscaleutil jobwrap gdibridge drvsheet alertmon carepanel linkexec tunebox)

# Headers of libraries a deliverable does not link that it may include all the
# same: the interface of a module it loads by file name, a record it is handed.
# Its own headers may include them, so what may link it may include them too.
# The halftoning library's interface, which the printer object library loads,
# and the device interface library's, which its binder loads.
set(LUMARO_HEADERS_printcore printing/halftone/tonemill.h devgate/devgate.h devgate/devgate_api.h)
# The band bitmap descriptor of the printer object library, which the graphics
# driver hands to the band renderer.
set(LUMARO_HEADERS_bandmill printing/printcore/qxbitmap.h)
# The band renderer's entries and records, which the graphics driver loads by
# file name and hands its host callbacks.
set(LUMARO_HEADERS_gdibridge printing/render/bandmill/bandmill.h printing/ui/drvsheet/duplex_prompt.h)
# The image record and entry of the doubling library, which the resolution
# synthesis utilities load by file name.
set(LUMARO_HEADERS_upscaleutil printing/plugins/upscaler/upscaler.h)
# The renderer draws into the colour band of the graphics driver's device
# context and fills the band renderer's records.
set(LUMARO_HEADERS_deepraster printing/driver/gdibridge/user_mode/device_context.h printing/printcore/bitmap_obj.h printing/printcore/printcore_api.h printing/printcore/qxbitmap.h printing/printcore/page_types.h printing/printcore/paper_format.h printing/printcore/print_mode.h printing/printcore/vp_device_context.h printing/render/bandmill/bandmill.h printing/render/bandmill/rp_capabilities.h printing/render/bandmill/run_slice.h)
# widgetlib's text expansion, which faxflow binds by name in the module that
# dialcard has loaded.
set(LUMARO_HEADERS_faxflow uikit/widgetlib/dialog_text.h uikit/widgetlib/widgetlib_export.h)
