// What the pattern creators of FEATPATTERN share: their instance-set constants, the texts they
// hand to NX, the sketch-to-part mapping, the base features put into a pattern feature builder,
// the acceptance of a committed pattern feature, the warning that an instance set is made
// instead, and the undo frame of the linear and circular creators.
#pragma once

#include "buildercommon/undoMarkC.h"
#include "geomcore/internal/buildSupport.h"

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXMathTypes.h"
#include "NXOpen/NXString.h"
#include "uf_defs.h"

#include <cstdint>

namespace NXOpen {
class Part;
namespace Features {
class PatternFeatureBuilder;
}
} // namespace NXOpen

namespace featurePattern {

/// The boolean of a base feature that makes its own body: NX patterns it as an instance set.
inline constexpr int32_t kBooleanCreate = 0;
/// UF_MODL_create_circular_iset and UF_MODL_create_linear_iset: NX's general method.
inline constexpr int kInstanceSetMethod = 0;

/// "Geometry engine; part '" + the part's leaf name + "'", the source of the creators' warnings.
mzComStringC workPartSource(NXOpen::Part* part);

/// A count as NX reads it: decimal digits.
NXOpen::NXString countText(int32_t count);
/// A spacing or an angle as NX reads it: format "g", precision 14.
NXOpen::NXString realText(double value);

/// The sketch point (x, y) in the part: x·row0 + y·row1 + row3 of the placement.
vec3d mapSketchPoint(const vec2d& point, const mat4x4d& placement);

/// The first tag of the list, NULL_TAG when it has none or NX cannot read it.
tag_t firstFeature(uf_list_p_t featList);
/// NX's boolean of the list's first feature (UF_MODL_ask_feature_boolean); -1 when NX cannot
/// tell.
int32_t firstFeatureBoolean(uf_list_p_t featList);

/// Every feature of the list, in order, into the builder's feature list (a failed count or item
/// call is reported with echo and the run goes on), then pattern method 1 (variational) for more
/// than one feature, else 2 (simple).
void addBaseFeatures(NXOpen::Features::PatternFeatureBuilder& builder, uf_list_p_t featList);

/// Commits the builder and answers the committed feature's tag when the commit added no error
/// message to the last base feature, made a feature, and that feature has no error messages;
/// else NULL_TAG. NX's exceptions pass.
tag_t commitAndAccept(NXOpen::Features::PatternFeatureBuilder& builder);

/// The level-50 warning "Failed to create feature pattern for feature '<first base feature's
/// NX name>': . Creating an instance iset instead." of the instance-set paths, with the
/// pattern's place (creationPlaceLine).
void warnInstanceSetInstead(uf_list_p_t featList, NXOpen::Part* part);

/// UF_UNDO_undo_to_mark of the scope's mark, when there is one (checked, never throws).
void undoToMark(const undoMarkC& mark) noexcept;

/// The frame of the linear and circular creators: path runs inside an undo mark and answers
/// NX's code (0 for success) with the pattern's tag in *result. A non-zero code, or an exception
/// (code -1), undoes everything to the mark and answers 0; the mark is deleted on every way out.
template <class Path> tag_t runInUndoMark(Path&& path) {
    const undoMarkC mark;
    tag_t result = NULL_TAG;
    int32_t code = -1;
    try {
        code = path(&result);
    } catch (...) {
        // Any failure of NX or of the creator itself: the pattern is not made, and the
        // command resolves it into individual features.
        code = -1;
    }
    if (code == 0) {
        return result;
    }
    undoToMark(mark);
    return NULL_TAG;
}

} // namespace featurePattern
