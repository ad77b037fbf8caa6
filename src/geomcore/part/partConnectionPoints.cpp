// Connection points as fixed reference geometry of the work part: per point a coordinate
// system on the "csys" layer and, on the "connect" layer, a datum axis along its Z direction and
// datum planes normal to its X and Z directions, named after the point.
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/internal/buildSupport.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/part/partRunS.h"
#include "geomcore/ugReader3dC.h"

#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m2d/mValueHelpers.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"

#include "NXOpen/Datum.h"
#include "uf_obj.h"

namespace {

// The longest datum name stem NX takes with its suffix.
constexpr int32_t kNameStemLength = 379;

vectorC3d<double> plus(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// A datum of the point not made: the message, the datum's name and the point's place in the
// model.
void warnNotMade(const char* message, const mzComStringC& datum, m3dConnPointC& point) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                        "Geometry engine; document '" + partSteps::workPartLeaf() + "'",
                        mzComStringC(message) + " (" + datum + ")\n" +
                            build3dSteps::currentModelPlace(point.getNodeHandle()));
}

void createCoordinateSystem(const mzComStringC& name, const matrixC4x4<double>& placement,
                            mDocumentCreationOptionSettingsC& settings) {
    ugSaveLayerC layer(mzComStringC("csys"), settings);
    const tag_t csys = mat2ugmat(placement);
    if (csys != NULL_TAG) {
        (void)UF_OBJ_set_name(csys, (name + "_CSYS").toUtf8().c_str());
    }
}

void createDatums(m3dConnPointC& point, mDocumentCreationOptionSettingsC& settings) {
    const mzComStringC name = makeConnPointName(point).left(kNameStemLength).trimmed();
    matrixC4x4<double> placement = matrixC4x4<double>::identity();
    getMatrix4x4Value(point.getMatrixNode(), &placement, nullptr);
    const vectorC3d<double> origin = matrixRow(placement, 3);
    // NX's refusal of a datum, told where it is made, names the point it belongs to.
    const KivoCadXchg::creationPlaceScopeC place(
        build3dSteps::currentModelPlace(point.getNodeHandle()));
    createCoordinateSystem(name, placement, settings);
    if (createNXDatumAxis(name + "_RA", origin, plus(origin, matrixRow(placement, 2))) == nullptr) {
        warnNotMade("Error while creating fixed axis.", name + "_RA", point);
    }
    if (createNXDatumPlane(name + "_RP", origin, matrixRow(placement, 0)) == nullptr) {
        warnNotMade("Error while creating fixed plane.", name + "_RP", point);
    }
    if (createNXDatumPlane(name + "_AP", origin, matrixRow(placement, 2)) == nullptr) {
        warnNotMade("Error while creating fixed plane.", name + "_AP", point);
    }
}

void createConnectionPointsBody(m3dConnectionsC& connPoints,
                                mDocumentCreationOptionSettingsC& creationSettings) {
    ugSaveLayerC layer(mzComStringC("connect"), creationSettings);
    for (int32_t i = 0; i < connPoints.countConnPoints(); ++i) {
        m3dConnPointC point = connPoints.getConnPoint(i);
        createDatums(point, creationSettings);
    }
}

} // namespace

void meta3dComPartC::createConnectionPoints(m3dConnectionsC& connPoints,
                                            mDocumentCreationOptionSettingsC& creationSettings) {
    UG_PUBLIC_FUNCTION("createConnectionPoints(connPoints,creationSettings)",
                       createConnectionPointsBody(connPoints, creationSettings));
}
