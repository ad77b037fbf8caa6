// What the geometry tools share: NX Open's work part and the part of a tag, NX's modelling
// tolerance, the source text of their creation
// warnings, the scope that destroys an NX Open builder or object on every way out, and the
// point values NX's C calls read from.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/NXMathTypes.h"
#include "uf_defs.h"

#include <utility>

namespace NXOpen {
class BasePart;
class Part;
} // namespace NXOpen

/// NX Open's work part of the running session (nullptr when there is none).
NXOpen::Part* ugWorkPart();
/// The part of the tag as NX Open's base part (nullptr when the tag is none).
NXOpen::BasePart* ugBasePartOfTag(tag_t part);
/// NX's distance tolerance of modelling (0 when NX answers none).
double ugModellingTolerance();
/// "Geometry engine; part '" + the part's leaf name + "'" ("" for the leaf without a part).
mzComStringC geometryEngineSource(NXOpen::Part* part);
/// The exception's message as text.
mzComStringC nxMessageOf(const NXOpen::NXException& error);

/// Runs the release (a Destroy, a DeletePoint, a preference put back) when the scope ends,
/// unless released already. A release that throws NX Open's exception while another exception
/// passes would end the program, so its failure is dropped: the object then stays in NX.
/// Not copyable; one thread (NX's).
template <class Release> class ugReleaseScopeT {
public:
    explicit ugReleaseScopeT(Release release) : m_release(std::move(release)) {}
    ugReleaseScopeT(const ugReleaseScopeT&) = delete;
    ugReleaseScopeT& operator=(const ugReleaseScopeT&) = delete;
    ~ugReleaseScopeT() {
        try {
            releaseNow();
        } catch (const NXOpen::NXException&) {
            // See the class comment: nothing else can be done here.
        }
    }
    /// Runs the release now (at most once); its exceptions pass on.
    void releaseNow() {
        if (m_done) {
            return;
        }
        m_done = true;
        m_release();
    }

private:
    Release m_release;
    bool m_done = false;
};

/// Three doubles in the order NX's C interface reads a point or vector.
struct ugPointS {
    double values[3] = {0.0, 0.0, 0.0};

    ugPointS() = default;
    explicit ugPointS(const vec3d& v) : values{v.x, v.y, v.z} {}
    double* getDataPtr() { return values; }
    const double* getDataPtr() const { return values; }
};

inline NXOpen::Point3d toPoint3d(const vec3d& v) {
    return {v.x, v.y, v.z};
}
inline NXOpen::Vector3d toVector3d(const vec3d& v) {
    return {v.x, v.y, v.z};
}

/// Row r of the matrix, its first three values.
inline vec3d matrixRow(const mat4x4d& matrix, int r) {
    return {matrix.m[r][0], matrix.m[r][1], matrix.m[r][2]};
}
/// The sketch point (x, y) in the part: (x, y, 0, 1) times the placement.
inline vec3d mapSketchPoint(const mat4x4d& placement, const vec2d& point) {
    vec3d mapped;
    mapped.x = point.x * placement.m[0][0] + point.y * placement.m[1][0] + placement.m[3][0];
    mapped.y = point.x * placement.m[0][1] + point.y * placement.m[1][1] + placement.m[3][1];
    mapped.z = point.x * placement.m[0][2] + point.y * placement.m[1][2] + placement.m[3][2];
    return mapped;
}
