// The 3D build driver's entry as the conversion calls it.

#include "host/buildCall.h"

#include "geomcore/build3d.h"

neutralBuildS buildNeutralDocument(metaTreePtrT node, const mzComStringC& modelFile) {
    nxCreation3dS state = nxCreation3dS::createForLocal();
    state.input.applicationName = mzComStringC("vormnx");
    state.input.modelFile = modelFile;
    localData3dC data(state);
    neutralBuildS build;
    try {
        build.result = build3d(node, &data);
    } catch (...) {
        // The driver has written its reason into the state before it threw.
        build.result = 0;
    }
    if (build.result == 1) {
        build.partFile = state.out.lastPartFileName;
    } else {
        build.reason = state.out.errorText;
    }
    return build;
}
