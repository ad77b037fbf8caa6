// The handlers of a failed 3D build: the build's error text from the exception with the place of
// the failing node in the model, NX's display switched back on (the commands suppress it while
// they build), the failure thrown on, and the parts the build made closed again.
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "link/resourceText.h"

#include "proxies/cadExceptionC.h"

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf_disp.h"
#include "uf_part.h"

namespace build3dSteps {

namespace {

void restoreDisplay() {
    (void)UF_DISP_set_display(kDisplayOn);
    (void)UF_DISP_regenerate_display();
}

// "<code>: <source>, <description>" of a hook's or the catalogue's error.
mzComStringC describe(const mzComPtrT<mzIException>& error) {
    int32_t code = 0;
    mzComTextC source;
    mzComTextC description;
    if (error.isValid()) {
        (void)error->code(code);
        (void)error->source(source);
        (void)error->description(description);
    }
    return mzComStringC::number(code) + ": " + mzComStringC(source.c_str()) + ", " +
           mzComStringC(description.c_str());
}

// The failure's text with the model location on a line of its own after it.
mzComStringC withLocation(const mzComStringC& text, const mzComStringC& location) {
    if (location.isEmpty()) {
        return text;
    }
    return text.endsWith('\n') ? text + location : text + "\n" + location;
}

} // namespace

void rethrowAsBuildFailure(nxCreation3dS& options, const mzComStringC& location) {
    const mzComStringC nxOpen("NXOpen");
    try {
        throw;
    } catch (const errorC& error) {
        // The source location of the failing step goes to the log; the user is told the model's.
        MZ_LOG_ERROR("The build failed: " + error.message());
        options.out.errorText = withLocation(error.userText(), location);
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(-1, nxOpen, options.out.errorText);
    } catch (const NXOpen::NXException& error) {
        options.out.errorText = withLocation(utf8ToString(error.Message()), location);
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(error.ErrorCode(), nxOpen, options.out.errorText);
    } catch (const KivoCadProxies::cadExceptionC& error) {
        // A failed reload: its status and NX's message are the reason, not a generic text.
        options.out.errorText = withLocation(error.getDescription(), location);
        restoreDisplay();
        throw;
    } catch (const mzComPtrT<mzIException>& error) {
        options.out.errorText = withLocation(describe(error), location);
        restoreDisplay();
        throw;
    } catch (...) {
        options.out.errorText =
            withLocation(KivoCadComm::translateResourceText("Msg_3dExport_001") + ".", location);
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(-1, mzComStringC("Unknown"), options.out.errorText);
    }
}

void closePartsLoadedSince(const std::set<tag_t>& before) noexcept {
    try {
        std::set<tag_t> made = loadedPartTags();
        for (const tag_t part : before) {
            made.erase(part);
        }
        for (const tag_t part : made) {
            // Closing an assembly's part does not close its members (each is closed itself), so
            // a part may be gone already only when NX closed it on its own.
            closePartAloneIfLoaded(part);
        }
    } catch (...) {
        try {
            MZ_LOG_ERROR("build3d: a part made before the failure could not be closed");
        } catch (...) {
            // Not even the line could be written; the original failure still leaves.
        }
    }
}

} // namespace build3dSteps
