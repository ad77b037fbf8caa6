// The handlers of a failed 3D build: the build's error text from the exception, NX's display
// switched back on (the commands suppress it while they build), and the failure thrown on.
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "link/resourceText.h"

#include "proxies/cadExceptionC.h"

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"

#include "NXOpen/NXException.h"
#include "uf_disp.h"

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

} // namespace

void rethrowAsBuildFailure(nxCreation3dS& options) {
    const mzComStringC nxOpen("NXOpen");
    try {
        throw;
    } catch (const errorC& error) {
        options.out.errorText = error.message();
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(-1, nxOpen, error.message());
    } catch (const NXOpen::NXException& error) {
        options.out.errorText = utf8ToString(error.Message());
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(error.ErrorCode(), nxOpen, options.out.errorText);
    } catch (const KivoCadProxies::cadExceptionC& error) {
        // A failed reload: its status and NX's message are the reason, not a generic text.
        options.out.errorText = error.getDescription();
        restoreDisplay();
        throw;
    } catch (const mzComPtrT<mzIException>& error) {
        options.out.errorText = describe(error);
        restoreDisplay();
        throw;
    } catch (...) {
        options.out.errorText = KivoCadComm::translateResourceText("Msg_3dExport_001") + ".";
        restoreDisplay();
        throw KivoCadProxies::cadExceptionC(-1, mzComStringC("Unknown"), options.out.errorText);
    }
}

} // namespace build3dSteps
