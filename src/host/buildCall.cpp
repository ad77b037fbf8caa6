// The 3D build driver's entry as the conversion calls it.

#include "host/buildCall.h"

#include "geomcore/build3d.h"

int32_t buildNeutralDocument(metaTreePtrT node, mzComStringC& reason) {
    nxCreation3dS state = nxCreation3dS::createForLocal();
    state.input.applicationName = mzComStringC("vormnx");
    localData3dC data(state);
    int32_t result = 0;
    try {
        result = build3d(node, &data);
    } catch (...) {
        // The driver has written its reason into the state before it threw.
        result = 0;
    }
    if (result != 1) {
        reason = state.out.errorText;
    }
    return result;
}
