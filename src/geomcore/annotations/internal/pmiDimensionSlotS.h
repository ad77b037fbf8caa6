// One pair of opposite views of a custom dimension, as the dimension builder collects it, and
// the step that turns a filled pair into one NX PMI dimension with its texts and views.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <vector>

namespace NXOpen {
class Part;
class View;
} // namespace NXOpen

namespace annotationSteps {

/// The slot of one view pair of one custom dimension: filled from the first view of the pair
/// (alignment -1 means empty), its NX views appended by every view of the pair. Lives on the
/// builder's stack; the views belong to NX.
struct pmiDimensionSlotS {
    vec3d firstPoint;
    vec3d secondPoint;
    vec3d textPosition;
    mzComStringC text;
    int32_t alignment = -1;
    std::vector<NXOpen::View*> views;
};

/// One NX dimension of the type (lower-cased: "vertical", "horizontal", "parallel", "radial",
/// "angle") in the work part from the slot: two points, their associativities in the work view,
/// the lettering alignment of the slot's code, the before text of its text, the orientation of
/// its first view, its views, name location and origin at the text position. Another type throws
/// errorC "'<type>': Dimension type is not implemented." (its case unchanged) after the points
/// were made. The slot has at least one view.
void buildPmiDimension(NXOpen::Part& work, const pmiDimensionSlotS& slot, const mzComStringC& type);

/// The text in front of the value: up to the first "=", else up to a last blank that a number
/// follows; empty when that is a number as a whole, else ending with "=".
mzComStringC dimensionBeforeText(const mzComStringC& text);

/// NX's lettering alignment position of a text alignment code (8 for a code not in the table).
int32_t alignmentPositionOf(int32_t code);

} // namespace annotationSteps
