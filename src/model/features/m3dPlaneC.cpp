// m3dPlaneC: its registrations as the class of "PLANE" nodes, the constructors of new planes, the
// kind tests, the basic planes and the plane's feature operations (see m3dPlaneC.h).

#include "model/features/m3dPlaneC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dPlaneCInM3dFeatGenC, m3dPlaneC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dPlaneCInM3dGeomOpBaseC, m3dPlaneC, m3dGeomOpBaseC, m3dGeomOpBaseC);

const char kAbsPlane[] = "ABS_PLANE";
const char kOffsetPlane[] = "OFF_TO_PLANE";
const char kRotPlane[] = "ROT_TO_PLANE";

// One basic coordinate plane: its kind, NAME and frame rows (X direction, Y direction, normal).
struct basicPlaneS {
    // Serves both as the TYP text written to the node and as the text that the kind tests and the
    // m3dBasicPlaneC constructor compare with.
    const char* kind;
    const char* name;
    // Each frame has to be right-handed, X × Y = normal; for YZ, (0, 0, -1) × (0, 1, 0) = (1, 0,
    // 0). A left-handed row set would make transform turn the Y direction even without a mirror.
    double rows[3][3];
};

// clang-format off
constexpr basicPlaneS kBasicPlanes[] = {
    {"XY", "Plane XY", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"YZ", "Plane YZ", {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
    {"ZX", "Plane ZX", {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
};
// clang-format on

const basicPlaneS& basicPlane(int32_t index) {
    // The index is not checked; callers pass 0, 1 or 2, which follow the order of the table's
    // rows.
    return kBasicPlanes[index];
}

// NAME, TYP and MAT of the basic plane, in this order.
void writeBasicPlane(m3dPlaneC& plane, const basicPlaneS& row) {
    plane.setName(row.name);
    plane.setType(mzComStringC(row.kind, -1));
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    // Only the three direction rows are replaced. Row 3, the origin, keeps the zeros of the
    // identity, so the plane passes through the model origin.
    for (int32_t i = 0; i < 3; ++i) {
        setMatrixRow(frame, i, vec3d{row.rows[i][0], row.rows[i][1], row.rows[i][2]});
    }
    setTransformMatrix(plane, frame);
}

bool typeIs(m3dPlaneC& plane, const char* keyword) {
    // Even this test can change the tree, because getType appends an empty TYP to a node that has
    // none.
    return plane.getType() == mzComStringC(keyword, -1);
}

} // namespace

m3dPlaneC::m3dPlaneC(int32_t owns) : m3dFeatGenC(metaApi::newNamedNode(keyword()), owns) {}

m3dAbsPlaneC::m3dAbsPlaneC(const mzComStringC& name, const matrixC4x4<double>& matrix, int32_t owns)
    : m3dPlaneC(owns) {
    setName(name);
    setTransformMatrix(*this, matrix);
    setType(mzComStringC(kAbsPlane, -1));
}

m3dBasicPlaneC::m3dBasicPlaneC(const mzComStringC& kind, int32_t owns) : m3dPlaneC(owns) {
    for (const basicPlaneS& row : kBasicPlanes) {
        if (kind == mzComStringC(row.kind, -1)) {
            writeBasicPlane(*this, row);
            return;
        }
    }
}

m3dOffsetPlaneC::m3dOffsetPlaneC(const metaObjectC& reference, const mzComStringC& name,
                                 int32_t negate, double offset, int32_t owns) {
    // The base was default-constructed, unlike in the two constructors above, so no node exists
    // yet and leaving here has nothing to release.
    if (!isPlaneNode(reference)) {
        return;
    }
    bindNode(metaApi::newNamedNode(keyword()), owns);
    setName(name);
    setType(mzComStringC(kOffsetPlane, -1));
    m3dPlaneC source(reference.getNodeHandle(), 0);
    matrixC4x4<double> frame = getTransformMatrix(source);
    const double along = (negate != 0 ? -1.0 : 1.0) * offset;
    for (int32_t j = 0; j < 3; ++j) {
        // Row 2 is the normal and row 3 the origin, so only the origin moves. With normal (0, 0,
        // 1), origin (0, 0, 2), negate 1 and offset 5, along is -5 and the origin becomes (0, 0,
        // -3).
        frame.m[3][j] += along * frame.m[2][j];
    }
    setTransformMatrix(*this, frame);
    mzComStringC referenceName;
    setOffsetParameters(negate, offset, source.getName(referenceName));
}

bool m3dPlaneC::isAbsPlane() {
    return typeIs(*this, kAbsPlane);
}

bool m3dPlaneC::isBasicPlane() {
    const mzComStringC type = getType();
    for (const basicPlaneS& row : kBasicPlanes) {
        if (type == mzComStringC(row.kind, -1)) {
            return true;
        }
    }
    return false;
}

bool m3dPlaneC::isOffsetPlane() {
    return typeIs(*this, kOffsetPlane);
}

bool m3dPlaneC::isRotPlane() {
    return typeIs(*this, kRotPlane);
}

bool m3dPlaneC::isPlaneXY() {
    return typeIs(*this, basicPlane(0).kind);
}

bool m3dPlaneC::isPlaneYZ() {
    return typeIs(*this, basicPlane(1).kind);
}

bool m3dPlaneC::isPlaneZX() {
    return typeIs(*this, basicPlane(2).kind);
}

void m3dPlaneC::makePlaneXY() {
    writeBasicPlane(*this, basicPlane(0));
}

void m3dPlaneC::makePlaneYZ() {
    writeBasicPlane(*this, basicPlane(1));
}

void m3dPlaneC::makePlaneZX() {
    writeBasicPlane(*this, basicPlane(2));
}

int32_t m3dPlaneC::scale(double factor) {
    if (m3dFeatGenC::scale(factor) == 0) {
        return 0; // a refused factor: nothing changed
    }
    scaleMatrixTranslation(childByKey(mObjMatrix4x4C::keyword()), factor);
    int32_t negate = 0;
    double offset = 0.0;
    mzComStringC reference;
    // The stored offset has to grow with the origin, or PARAM and MAT would disagree: an offset of
    // 5 from a plane through the model origin becomes 10 in both for factor 2. The kind is tested
    // first because reading the parameters appends a missing PARAM.
    if (isOffsetPlane() && getOffsetParameters(&negate, &offset, &reference)) {
        getOffsetParamList().writeOffsetParameters(negate, offset * factor, reference);
    }
    return 1;
}

int32_t m3dPlaneC::transform(const matrixC4x4<double>& matrix) {
    if (m3dFeatGenC::transform(matrix) == 0) {
        return 0; // a refused matrix: nothing changed
    }
    if (!hasNode()) {
        return 0;
    }
    // A moved plane no longer follows from a basic frame or a reference plane, so it becomes
    // absolute. A PARAM left on the node is then ignored by collectReferencedNames and
    // renameReference, which go by TYP.
    if (!isAbsPlane()) {
        setType(mzComStringC(kAbsPlane, -1));
    }
    const matrixC4x4<double> frame = getTransformMatrix(*this);
    // The call below takes the right-hand factor first and the result second. Directions and
    // origin are rows, so the frame has to stand on the left for the matrix to act on them.
    matrixC4x4<double> moved;
    (void)multiplyMatrix4x4(matrix, moved, frame); // frame · matrix
    const vec3d x{moved.m[0][0], moved.m[0][1], moved.m[0][2]};
    const vec3d y{moved.m[1][0], moved.m[1][1], moved.m[1][2]};
    const vec3d normal{moved.m[2][0], moved.m[2][1], moved.m[2][2]};
    // The sign of (X × Y) · normal tells the handedness. Mirroring the XY frame in x gives X (-1,
    // 0, 0) and Y (0, 1, 0), whose product (0, 0, -1) runs against the normal (0, 0, 1); with Y
    // turned to (0, -1, 0) it agrees again.
    if (dot3(crossProduct(x, y), normal) < 0.0) {
        // A mirror made the frame left-handed: the Y direction turns so that the plane keeps its
        // mirrored normal with a right-handed frame.
        setMatrixRow(moved, 1, negatedVector(y));
    }
    setTransformMatrix(*this, moved);
    return 1;
}

int32_t m3dPlaneC::collectReferencedNames(pageMemC<mzComStringC>& names) {
    if (isOffsetPlane()) {
        int32_t negate = 0;
        double offset = 0.0;
        mzComStringC reference;
        (void)getOffsetParameters(&negate, &offset, &reference);
        // The result of the read is dropped, so an offset plane whose PARAM does not read still
        // adds one entry, the empty name, which callers have to expect.
        names.append(reference);
        return 1;
    }
    if (isRotPlane()) {
        double angle = 0.0;
        mzComStringC reference;
        int32_t axis = 0;
        (void)getRotParameters(&angle, &reference, &axis);
        names.append(reference);
    }
    return 1;
}

int32_t m3dPlaneC::renameReference(const mzComStringC& oldName, const mzComStringC& newName) {
    int32_t renamed = 0;
    if (isOffsetPlane()) {
        int32_t negate = 0;
        double offset = 0.0;
        mzComStringC reference;
        if (getOffsetParameters(&negate, &offset, &reference) && reference == oldName) {
            // The negate flag and offset just read go back unchanged, and MAT is not touched, so a
            // rename leaves the plane where it is.
            setOffsetParameters(negate, offset, newName);
            renamed = 1;
        }
    } else if (isRotPlane()) {
        double angle = 0.0;
        mzComStringC reference;
        int32_t axis = 0;
        if (getRotParameters(&angle, &reference, &axis) && reference == oldName) {
            // Writing empties the list and builds it anew, so the angle and axis must be passed
            // back in. Requiring a complete read first keeps the defaults above from replacing
            // items that did not read.
            setRotParameters(angle, newName, axis);
            renamed = 1;
        }
    }
    // The history is searched whatever the plane's kind and whether or not its own reference
    // matched, so the count can exceed 1.
    return renamed + renameHistoryReferences(oldName, newName);
}
