// The connection-point data of a placement, the face at a point and the pre-positioning of an
// inserted component on its target.

#include "placement/selection/placementSelection.h"

#include "vormlib/ugtools.h"

#include "proxies/matrixValue.h"

#include "model/m3d/matrixC4x4.h"

#include "buildercommon/errorC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_part.h"

#include <algorithm>
#include <string>

namespace PlacementStrategies {

namespace {

using KivoCadXchg::cadPlacementC;
using KivoCadXchg::cadPlacementParameterC;

// The tolerance of the point-on-face test of findFaceAtPoint.
constexpr double kFaceTolerance = 1e-8;

void warnCPData(const mzComStringC& text) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Placement engine", text);
}

// The value of the placement's parameter; false (with the "<name> access failed" warning)
// when the placement has no such parameter or its value cannot be had.
bool parameterValueOf(const cadPlacementC& placement, const char* name, mzComVariantC& value) {
    cadPlacementParameterC parameter;
    if (placement.GetParameter(mzComStringC(name), &parameter) != 0 ||
        parameter.GetValue(&value) != 0) {
        warnCPData(mzComStringC(name) + " access failed");
        return false;
    }
    value = resolveDefaultValue(value);
    return true;
}

bool textParameter(const cadPlacementC& placement, const char* name, mzComStringC& text) {
    mzComVariantC value;
    return parameterValueOf(placement, name, value) && value.toString(&text) == 0;
}

mzComStringC connectionPointName(mzComStringC pointName) {
    if (pointName.indexOf(mzComStringC(",")) < 0) {
        return pointName;
    }
    (void)pointName.splitFirst(mzComStringC(","));
    return pointName;
}

// The tags of an array NX allocated, in its order; the array is freed.
std::vector<tag_t> takeTags(int count, tag_t* tags) {
    std::vector<tag_t> out;
    if (tags != nullptr) {
        out.assign(tags, tags + std::max(count, 0));
        UF_free(tags);
    }
    return out;
}

// The child part occurrences of occurrence, in NX's order.
std::vector<tag_t> childOccurrences(tag_t occurrence) {
    tag_t* children = nullptr;
    const int count = UF_ASSEM_ask_part_occ_children(occurrence, &children);
    return takeTags(count, children);
}

} // namespace

bool instanceOfComponentPath(tag_t insInstance, const cadPlacementC& placement, tag_t& cpInstance) {
    int32_t count = 0;
    (void)placement.GetCountComponentPathEntries(&count);
    if (count <= 0) {
        cpInstance = insInstance;
        return true;
    }
    tag_t occurrence = insInstance;
    for (int32_t i = 0; i < count; ++i) {
        int32_t entry = -1;
        (void)placement.GetComponentPathEntry(i, &entry);
        const std::vector<tag_t> children = childOccurrences(occurrence);
        if (entry < 0 || static_cast<size_t>(entry) >= children.size()) {
            warnCPData(mzComStringC("component path entry ") + std::to_string(i).c_str() +
                       " out of range");
            return false;
        }
        occurrence = children[static_cast<size_t>(entry)];
    }
    cpInstance = UF_ASSEM_ask_inst_of_part_occ(occurrence);
    return true;
}

namespace {

std::vector<tag_t> occurrencesOf(tag_t prototype) {
    tag_t* occurrences = nullptr;
    const int count = UF_ASSEM_ask_occs_of_entity(prototype, &occurrences);
    return takeTags(count, occurrences);
}

bool pointOnFace(tag_t face, const vectorC3d<double>& point) {
    const double at[3] = {point.x, point.y, point.z};
    return isPointOnFace(face, at, kFaceTolerance);
}

// The connection frame: the rows of cpMatrix that put the named axis into row 2, the
// connection point's origin in row 3.
matrixC4x4<double> connectionFrame(const matrixC4x4<double>& cpMatrix, int axisIndex) {
    static constexpr int kRowsByAxis[3][3] = {{1, 2, 0}, {2, 0, 1}, {0, 1, 2}};
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    if (axisIndex >= 0 && axisIndex < 3) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                frame.m[r][c] = cpMatrix.m[kRowsByAxis[axisIndex][r]][c];
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        frame.m[3][c] = cpMatrix.m[3][c];
    }
    frame.m[3][3] = 1.0;
    return frame;
}

matrixC4x4<double> product(const matrixC4x4<double>& a, const matrixC4x4<double>& b) {
    matrixC4x4<double> out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            for (int k = 0; k < 4; ++k) {
                out.m[r][c] += a.m[r][k] * b.m[k][c];
            }
        }
    }
    return out;
}

// Millimetres per unit of the part: 1 for a metric part, else 25.4.
double millimetresPerUnit(tag_t part) {
    int units = UF_PART_METRIC;
    (void)UF_CALL_CARE(UF_PART_ask_units(part, &units));
    return units == UF_PART_METRIC ? 1.0 : 25.4;
}

// The factor from the component's part units to the work part's: NX moves a component by a
// translation in the units of the assembly it is moved in.
double unitFactorIntoWorkPart(NXOpen::Assemblies::Component* component) {
    const auto* part = dynamic_cast<NXOpen::BasePart*>(component->Prototype());
    if (part == nullptr) {
        return 1.0;
    }
    return millimetresPerUnit(part->Tag()) / millimetresPerUnit(UF_ASSEM_ask_work_part());
}

} // namespace

uint32_t getCPParameters(const KivoCadXchg::cadPlacementC& placement, mzComStringC& cpAxisName,
                         mzComStringC& cpPlaneName, bool& flipDir, mzComStringC& directionName,
                         matrixC4x4<double>& cpPositionMatrix) {
    mzComVariantC value;
    if (!parameterValueOf(placement, "DirectionNegative", value)) {
        return 1;
    }
    int32_t directionNegative = 0;
    (void)value.toInt(&directionNegative);
    flipDir = directionNegative != 1;
    mzComStringC pointName;
    if (!textParameter(placement, "PointName", pointName)) {
        return 1;
    }
    const mzComStringC name = connectionPointName(pointName);
    cpAxisName = name + "_RA";
    cpPlaneName = name + "_AP";
    if (!textParameter(placement, "DirectionName", directionName) ||
        !parameterValueOf(placement, "ConnectionPointPositionInWorld", value)) {
        return 1;
    }
    (void)KivoCadProxies::matrixValueType::fromVariant(value, &cpPositionMatrix);
    return 0;
}

uint32_t getCPData(tag_t insInstance, KivoCadXchg::cadPlacementC& placement, tag_t& cpInstance,
                   mzComStringC& cpAxisName, mzComStringC& cpPlaneName, bool& flipDir,
                   mzComStringC& directionName, matrixC4x4<double>& cpPositionMatrix) {
    MZ_TRACE_FRAME("getCPData(insInstance, placement, cpInstance, cpAxisName, cpPlaneName, "
                   "flipDir, directionName, cpPositionMatrix)");
    if (getCPParameters(placement, cpAxisName, cpPlaneName, flipDir, directionName,
                        cpPositionMatrix) != 0) {
        return 1;
    }
    return instanceOfComponentPath(insInstance, placement, cpInstance) ? 0 : 1;
}

int32_t axisIndexOfDirectionName(const mzComStringC& directionName) {
    const std::string text = directionName.toUtf8();
    if (text.empty()) {
        return -1;
    }
    switch (text.front()) {
    case 'X':
    case 'x':
        return 0;
    case 'Y':
    case 'y':
        return 1;
    case 'Z':
    case 'z':
        return 2;
    default:
        return -1;
    }
}

tag_t findFaceAtPoint(tag_t face, const vectorC3d<double>& point) {
    MZ_TRACE_FRAME("findFaceAtPoint(face, point)");
    if (face == NULL_TAG) {
        return NULL_TAG;
    }
    const tag_t prototype =
        UF_ASSEM_is_occurrence(face) ? UF_ASSEM_ask_prototype_of_occ(face) : face;
    if (pointOnFace(prototype, point)) {
        return prototype;
    }
    const std::vector<tag_t> occurrences = occurrencesOf(prototype);
    if (occurrences.empty()) {
        MZ_LOG_TRACE("findFaceAtPoint: the point is not on the face, which has no occurrences: "
                     "the face is answered");
        return prototype;
    }
    for (const tag_t occurrence : occurrences) {
        if (pointOnFace(occurrence, point)) {
            return occurrence;
        }
    }
    return NULL_TAG;
}

void moveComponentToTarget(NXOpen::Assemblies::Component* component,
                           const matrixC4x4<double>& cpMatrix, const vectorC3d<double>& point,
                           const vectorC3d<double>& direction, int axisIndex) {
    MZ_TRACE_FRAME("moveComponentToTarget(component, cpMatrix, point, direction, axisIndex)");
    matrixC4x4<double> target;
    try {
        target = matrixFromPointAndDirection(point, {-direction.x, -direction.y, -direction.z});
    } catch (const errorC& error) {
        MZ_LOG_ERROR(mzComStringC("moveComponentToTarget: ") + error.message());
        return;
    }
    matrixC4x4<double> frame = connectionFrame(cpMatrix, axisIndex);
    scaleTranslationRow(frame, unitFactorIntoWorkPart(component));
    matrixC4x4<double> inverse;
    (void)invertRigidMatrix4x4(frame, inverse);
    const matrixC4x4<double> move = product(inverse, target);
    const NXOpen::Vector3d translation{move.m[3][0], move.m[3][1], move.m[3][2]};
    const NXOpen::Matrix3x3 rotation{move.m[0][0], move.m[0][1], move.m[0][2],
                                     move.m[1][0], move.m[1][1], move.m[1][2],
                                     move.m[2][0], move.m[2][1], move.m[2][2]};
    NXOpen::Session::GetSession()->Parts()->Work()->ComponentAssembly()->MoveComponent(
        component, translation, rotation);
}

} // namespace PlacementStrategies
