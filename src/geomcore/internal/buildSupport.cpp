/*
 * Stateless helpers that turn NX's answers and the neutral geometry into the forms the builders
 * work with. Each call stands alone, so no order is needed between them. The last one carries a
 * refused NX call on to the creation warnings.
 */
#include "geomcore/internal/buildSupport.h"

#include "buildercommon/modelPlace.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "runtime/com/mzComPathC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"

NXOpen::Part* workPart() {
    return NXOpen::Session::GetSession()->Parts()->Work();
}

mzComStringC failMessage(int32_t code) {
    // Zeroed first, so the text reads as empty if NX writes nothing into it.
    char message[133] = {}; // the size NX writes at most
    (void)UF_get_fail_message(code, message);
    return mzComStringC::fromLocal8Bit(message);
}

mzComStringC normalisedPath(const mzComStringC& path) {
    if (path.isEmpty()) {
        return path;
    }
    const mzComPathC resolved = mzComPathC(path).canonical();
    // A handle of 0 means the path did not resolve; the text as written still goes through
    // mzComPathC, so both results come in that class's form.
    return resolved.handle() != 0 ? resolved.toString() : mzComPathC(path).toString();
}

vec3d matrixRow(const mat4x4d& matrix, int32_t index) {
    // The index is not checked, and the fourth column is left out.
    return {matrix.m[index][0], matrix.m[index][1], matrix.m[index][2]};
}

vec3d originOf(const mat4x4d& matrix) {
    return matrixRow(matrix, 3);
}

NXOpen::Point3d toPoint3d(const vec3d& point) {
    return NXOpen::Point3d{point.x, point.y, point.z};
}

NXOpen::Vector3d toVector3d(const vec3d& vector) {
    return NXOpen::Vector3d{vector.x, vector.y, vector.z};
}

void tellDescriptionRefused(int32_t code, const mzComStringC& description,
                            mDocumentCreationOptionSettingsC& settings, metaTreePtrT document) {
    if (code == 0 || description.isEmpty()) {
        return;
    }
    const metaTreePtrT option = settings.getSetting("FileDescription", 0).getNodeHandle();
    // Named, so that the place holds until tellUfLoss below has run.
    const KivoCadXchg::creationPlaceScopeC at(modelPlace::placeInText(option, document));
    (void)tellUfLoss(code,
                     "The description \"" + description +
                         "\" (FileDescription) is not set on the part file",
                     __FILE__, __PRETTY_FUNCTION__, __LINE__);
}
