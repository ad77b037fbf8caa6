// The creation state of a 3D build and the catalogue ping.
#include "geomcore/nxCreation3dS.h"

#include "buildercommon/errorC.h"

#include "vormlib/ugtools.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

nxCreation3dS nxCreation3dS::createForLocal() {
    return UG_PUBLIC_FUNCTION("createForLocal()", nxCreation3dS{});
}

int32_t pingCatalogue(const nxCreation3dS& options) {
    if (!options.catalogueConnection.isValid()) {
        return 0;
    }
    mzComVariantC result;
    if (mzIDispatchC::invokeByName(options.catalogueConnection, mzComStringC("ping"),
                                   kDispatchMethod, mzComVariantArrayC(), result) != 0) {
        // A catalogue that cannot answer cannot serve the build either: its error stops it.
        const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
        if (error.isValid()) {
            throw error;
        }
        throw errorC(mzComStringC("The catalogue did not answer \"ping\""));
    }
    if (result.isEmpty()) {
        return 1;
    }
    int32_t value = 0;
    return result.toInt(&value) == 0 ? value : 0;
}
