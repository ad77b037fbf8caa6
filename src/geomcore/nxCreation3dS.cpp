// The creation state of a 3D build and the catalogue ping.
#include "geomcore/nxCreation3dS.h"

#include "link/typedCalls.h"

#include "vormlib/ugtools.h"

#include "runtime/com/mzComVariantC.h"

nxCreation3dS nxCreation3dS::createForLocal() {
    return UG_PUBLIC_FUNCTION("createForLocal()", nxCreation3dS{});
}

int32_t pingCatalogue(const nxCreation3dS& options) {
    if (!options.catalogueConnection.isValid()) {
        return 0;
    }
    mzComVariantC result;
    KivoCadComm::invokeNoArgs(options.catalogueConnection, result, "ping");
    if (result.isEmpty()) {
        return 1;
    }
    int32_t value = 0;
    return result.toInt(&value) == 0 ? value : 0;
}
