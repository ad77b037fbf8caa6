// The 2D build driver: the entry functions with the busy indicator, and the steps of a build
// from the design unit to the finished drawing (see build2d.h).

#include "geomcore/drawing/build2d.h"

#include "geomcore/drawing/drawingSheet.h"
#include "geomcore/drawing/meta2dCommands.h"
#include "geomcore/drawing/ugReader2dC.h"
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/internal/stoplightScopeC.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/uggeomtools.h"
#include "vormlib/ugtools.h"

#include "link/creationHooks.h"

#include "model/m2d/m2dDocPrefsC.h"

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/NXException.h"

#include <cmath>

namespace {

constexpr double kInchUnitBase = 25.4;
// NX's responses of a screen pick that cancel the build.
constexpr int32_t kPickBack = 3;
constexpr int32_t kPickCancel = 4;

void drawingLogLine(const char* text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC(text));
}

mzComStringC descriptionOf(const mzComPtrT<mzIException>& error) {
    mzComTextC description;
    if (error.isValid()) {
        (void)error->description(description);
    }
    return mzComStringC(description.c_str());
}

// Steps 2 to 10; a failure throws.
int32_t runBuild2d(m2dDocumentC& metaDoc, mzComStringC& resultFile, nxCreation3dS& options) {
    const double designUnit = metaDoc.getPreferences().getDesignUnitBase();
    // The tolerance absorbs rounding in a stored 25.4: 25.4000005 still counts as inch, 25.41 does
    // not. Whatever is not inch is treated as metric.
    const bool inch = std::fabs(designUnit - kInchUnitBase) < 1e-6;
    metaDoc.setUnitBase(designUnit);
    const metaTreePtrT node = metaDoc.getNodeHandle();
    if (!KivoCadXchg::setupMetaCreationOptions(node)) {
        drawingLogLine("Failed to setup meta creation options.");
        options.out.errorText = "Failed to setup meta creation options.";
        return 0;
    }
    mDocumentCreationOptionSettingsC settings = readCreationOptions(metaDoc.object()).getSettings();
    // Set before the hook, the sheet and the pick, so the caller has the name even when one of
    // them ends the build. After a failed setup above it keeps its former value.
    resultFile = build3dSteps::localFileName(build3dSteps::optionText(settings, "FileName"));
    build3dSteps::runApplicationHook(settings, node, "AppBeforeCreate");
    // On false the reason already stands in options.out.errorText, so nothing is added here.
    if (!prepareDrawingSheet(settings, resultFile, inch, options)) {
        return 0;
    }
    vectorC3d<double> picked;
    const int32_t response = getScreenPosition(picked);
    // A cancelled pick counts as handled, hence the 1: the caller tells it from a finished drawing
    // by the text "cancelled". A sheet inserted above stays, and AppAfterCreate does not run.
    // Other responses go on with the picked point.
    if (response == kPickBack || response == kPickCancel) {
        drawingLogLine("-------------2D creation cancelled by user-----------");
        options.out.errorText = "cancelled";
        return 1;
    }
    localData2dC data;
    data.originX = picked.x;
    data.originY = picked.y;
    ugReader2dC reader;
    // The reader is given only a pointer to data, so data has to live until execute returns; the
    // commands have to be registered before execute runs.
    reader.ctrl = &data;
    registerBuild2dCommands(reader);
    reader.execute(node, nullptr);
    build3dSteps::runApplicationHook(settings, node, "AppAfterCreate");
    drawingLogLine("-------------2D creation finished-----------");
    return 1;
}

// Turns what runBuild2d throws into the result 0, with a text in options where one is known, so
// callers have no exceptions of the build steps to handle.
int32_t startCreation2DBody(m2dDocumentC& metaDoc, mzComStringC& resultFile,
                            nxCreation3dS& options) {
    // The caller's options are overwritten, so values set in them before the call do not reach the
    // build.
    options = nxCreation3dS::createForLocal();
    try {
        return runBuild2d(metaDoc, resultFile, options);
    } catch (const NXOpen::NXException& error) {
        options.out.errorText = utf8ToString(error.Message());
    } catch (const mzComPtrT<mzIException>& error) {
        options.out.errorText = descriptionOf(error);
    } catch (const errorC& error) {
        // A stopping hook's text ("Stop in AppBeforeCreate") or a builder's reason; the step's
        // source location goes to the log only.
        MZ_LOG_ERROR("The 2D build failed: " + error.message());
        options.out.errorText = error.userText();
    } catch (...) {
    }
    // Only a caught exception gets here; a 0 returned by runBuild2d leaves from within the try
    // without this log line. An exception of an unlisted type adds no errorText.
    drawingLogLine("-------------2D creation failed-----------");
    return 0;
}

int32_t createInternal2DBody(m2dDocumentC& metaDoc, mzComStringC& resultFile,
                             nxCreation3dS& options) {
    // The object needs its name: an unnamed temporary would end with this statement, and the
    // indicator would be off again before the build starts.
    const stoplightScopeC busy;
    return startCreation2D(metaDoc, resultFile, options);
}

} // namespace

int32_t createInternal2D(m2dDocumentC& metaDoc, mzComStringC& resultFile, nxCreation3dS& options) {
    return UG_PUBLIC_FUNCTION("createInternal2D(metaDoc, resultFile, options)",
                              createInternal2DBody(metaDoc, resultFile, options));
}

int32_t startCreation2D(m2dDocumentC& metaDoc, mzComStringC& resultFile, nxCreation3dS& options) {
    return UG_PUBLIC_FUNCTION("startCreation2D(metaDoc, resultFile, options)",
                              startCreation2DBody(metaDoc, resultFile, options));
}
