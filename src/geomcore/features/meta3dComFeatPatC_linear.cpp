// The linear creator of FEATPATTERN: a rectangular NX pattern feature of one or two directions
// with the grid places that have no instance deleted, or, for a base feature that makes its own
// body, a linear instance set whose missing places the command suppresses afterwards.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/nxText.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featurePatternSupport.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/featPatternGeomLinearC.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/WCS.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <cmath>
#include <string>
#include <vector>

using namespace featurePattern;

namespace {

using patternDefinitionT = NXOpen::GeometricUtilities::PatternDefinition;

// The boolean of an instance, which NX patterns as an instance set as it does kBooleanCreate.
constexpr int32_t kBooleanInstance = 4;

// The grid as the detector found it, in the part.
struct linearLayoutS {
    int32_t xCount = 0;
    int32_t yCount = 0;
    double xSpace = 0.0;
    double ySpace = 0.0;
    // Only the instance set uses the origin, as the origin of the WCS; the pattern feature needs
    // just the two directions.
    vec3d origin;
    vec3d xDirection;
    vec3d yDirection;
    vec3d normal;
    // The grid places that have an instance, each numbered x + xCount·y with x and y counted from
    // 0.
    pageMemC<int32_t> indices;
    // Some grid place has no instance.
    bool hasHoles = false;
};

// The right-handed product a × b: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Swapping the arguments
// reverses the result.
vec3d cross(const vec3d& a, const vec3d& b) {
    return vec3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Takes everything the two creation routes need out of the detector and maps it from the sketch
// into the part, so that the later steps work on the layout alone.
linearLayoutS linearLayout(const featPatternGeomLinearC& detector, const mat4x4d& placement) {
    linearLayoutS layout;
    layout.xCount = detector.count1();
    layout.yCount = detector.count2();
    layout.xSpace = detector.spacing1();
    layout.ySpace = detector.spacing2();
    // Guards the read of point 0; without points the origin keeps its initial value.
    if (detector.points().count() > 0) {
        layout.origin = mapSketchPoint(detector.points().at(0), placement);
    }
    sketchVectorToModelDirection(layout.xDirection, detector.direction1(), placement);
    sketchVectorToModelDirection(layout.yDirection, detector.direction2(), placement);
    // Third axis of the frame that gridFrame hands to the WCS. It has unit length when the two
    // directions are unit vectors at right angles.
    layout.normal = cross(layout.xDirection, layout.yDirection);
    (void)detector.getInstanceIndices(layout.indices);
    // The counts are widened before they are multiplied, because the product can exceed 32 bits:
    // 70000 × 70000 is 4,900,000,000.
    const auto places = static_cast<uint64_t>(layout.xCount) * static_cast<uint64_t>(layout.yCount);
    // The grid counts as full only when the number of indices equals the number of places and the
    // detector also reports it complete. Either test failing sends the callers through the
    // place-by-place search.
    layout.hasHoles = layout.indices.count() != places || !detector.isComplete(&layout.indices);
    return layout;
}

// The detector's numbering runs along x first. In a grid of 3 by 2, place (1, 1) is index 1 + 3·1
// = 4. This differs from the numbering in appendMissingInstances, so the two formulas must not be
// exchanged.
bool isMissing(const linearLayoutS& layout, int32_t x, int32_t y) {
    return !pageMemContains(layout.indices, x + layout.xCount * y);
}

// ---- pattern feature --------------------------------------------------------------------------

NXOpen::Direction* directionAlong(NXOpen::Part* part, const vec3d& direction) {
    // The start point is simply zero, since a linear pattern takes only the vector from this
    // object.
    return part->Directions()->CreateDirection(NXOpen::Point3d{}, toVector3d(direction),
                                               NXOpen::SmartObject::UpdateOptionDontUpdate);
}

// Fills the builder but does not commit it. Places without an instance are marked as deleted here,
// before the commit, so this route leaves nothing for the command to suppress.
void defineGrid(NXOpen::Features::PatternFeatureBuilder& builder, NXOpen::Part* part,
                const linearLayoutS& layout, uf_list_p_t featList) {
    patternDefinitionT* definition = builder.PatternService()->PatternDefinition();
    definition->SetPatternType(patternDefinitionT::PatternEnumLinear);
    NXOpen::GeometricUtilities::RectangularPattern* grid = definition->RectangularDefinition();
    grid->XSpacing()->NCopies()->SetRightHandSide(countText(layout.xCount));
    grid->XSpacing()->PitchDistance()->SetRightHandSide(realText(layout.xSpace));
    NXOpen::Direction* xDirection = directionAlong(part, layout.xDirection);
    NXOpen::Direction* yDirection = nullptr;
    // A single row is defined by X alone. The Y toggle, count, spacing and direction are then left
    // untouched, and yDirection stays null and unused.
    const bool twoDirections = layout.yCount > 1;
    if (twoDirections) {
        grid->SetUseYDirectionToggle(true);
        grid->SetYFlip(false);
        grid->YSpacing()->NCopies()->SetRightHandSide(countText(layout.yCount));
        grid->YSpacing()->PitchDistance()->SetRightHandSide(realText(layout.ySpace));
        yDirection = directionAlong(part, layout.yDirection);
    }
    addBaseFeatures(builder, featList);
    grid->SetXDirection(xDirection);
    if (twoDirections) {
        grid->SetYDirection(yDirection);
    }
    // A full grid skips the search, which would otherwise look up the index list once for each
    // place.
    if (!layout.hasHoles) {
        return;
    }
    for (int32_t x = 0; x < layout.xCount; ++x) {
        for (int32_t y = 0; y < layout.yCount; ++y) {
            if (isMissing(layout, x, y)) {
                definition->SetDeleteState(x, y, true);
            }
        }
    }
}

// The first message of the first member that reports one (errors before warnings); "" when
// every member is clean.
mzComStringC firstMemberMessage(NXOpen::Features::Feature* pattern) {
    // A feature that is not a container has no members to ask, so it yields no message and passes
    // as clean.
    auto* container = dynamic_cast<NXOpen::Features::IContainerFeature*>(pattern);
    if (container == nullptr) {
        return mzComStringC();
    }
    // Errors go before warnings only within one member: a warning on the first member is returned
    // even if the second has an error.
    for (NXOpen::Features::Feature* member : container->GetFeatures()) {
        const std::vector<NXOpen::NXString> errors = member->GetFeatureErrorMessages();
        if (!errors.empty()) {
            return NXStr2Str(errors.front());
        }
        const std::vector<NXOpen::NXString> warnings = member->GetFeatureWarningMessages();
        if (!warnings.empty()) {
            return NXStr2Str(warnings.front());
        }
    }
    return mzComStringC();
}

// Whether every member of the committed pattern is clean; else the member warning is logged.
bool membersAreClean(NXOpen::Features::Feature* pattern, NXOpen::Part* part) {
    // One message is enough to reject the pattern, and a warning rejects it just as an error does.
    const mzComStringC message = firstMemberMessage(pattern);
    if (message.isEmpty()) {
        return true;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, workPartSource(part),
                        "Failed to create feature pattern '" +
                            NXStr2Str(pattern->GetFeatureName()) + "'. First failure message: " +
                            message + ". The pattern will be created as independent features." +
                            KivoCadXchg::creationPlaceLine());
    return false;
}

// Succeeds only if NX accepts the commit and the members then report nothing. In both other cases
// the result is NULL_TAG, which linearPatternFeature turns into a failure code.
tag_t commitGrid(NXOpen::Features::PatternFeatureBuilder& builder, NXOpen::Part* part,
                 const linearLayoutS& layout, uf_list_p_t featList) {
    defineGrid(builder, part, layout, featList);
    const tag_t accepted = commitAndAccept(builder);
    if (accepted == NULL_TAG) {
        return NULL_TAG;
    }
    // The feature is fetched through the builder, so this check has to run before the caller
    // destroys it.
    return membersAreClean(builder.GetFeature(), part) ? accepted : NULL_TAG;
}

int32_t linearPatternFeature(uf_list_p_t featList, const linearLayoutS& layout, NXOpen::Part* part,
                             tag_t* result) {
    NXOpen::Features::PatternFeatureBuilder* builder =
        part->Features()->CreatePatternFeatureBuilder(nullptr);
    try {
        *result = commitGrid(*builder, part, layout, featList);
    } catch (...) {
        // The builder is destroyed on the exception path as well, and the exception then travels
        // on to the caller.
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    // The tag decides the code: 0 with a pattern, -1 without one.
    return *result != NULL_TAG ? 0 : -1;
}

// ---- instance set -----------------------------------------------------------------------------

// The work part's WCS as it was, put back when the scope ends, also when an exception passes:
// the instance set needs the WCS along the grid, and the user's WCS is not the builder's to keep.
class wcsRestoreC {
public:
    // Must be constructed before the WCS is moved, because it saves whatever WCS is current at
    // that moment.
    explicit wcsRestoreC(NXOpen::Part* part) : m_part(part) {
        NXOpen::CartesianCoordinateSystem* current = part->WCS()->CoordinateSystem();
        // Both values are copied out before the object they come from is deleted below.
        m_origin = current->Origin();
        m_orientation = current->Orientation();
        // The coordinate system was made only to read the WCS.
        (void)UF_CALL(UF_OBJ_delete_object(current->Tag()));
    }
    // A copy would put the WCS back a second time, so copying is ruled out.
    wcsRestoreC(const wcsRestoreC&) = delete;
    wcsRestoreC& operator=(const wcsRestoreC&) = delete;
    ~wcsRestoreC() {
        // No exception may leave a destructor: if one did, the program would terminate, so a
        // failure is only logged.
        try {
            m_part->WCS()->SetOriginAndMatrix(m_origin, m_orientation);
        } catch (...) {
            // Nothing better can be done while the scope ends; NX keeps the grid's WCS.
            MZ_LOG(mzLogChannelCodetrack, kLogLevelError, "The WCS could not be put back");
        }
    }

private:
    // Not owned; the part must outlive this object, whose destructor still uses it.
    NXOpen::Part* m_part;
    NXOpen::Point3d m_origin;
    NXOpen::Matrix3x3 m_orientation;
};

// The comparison is strict: with a tolerance of 0.001, -0.0004 becomes 0.0 while 0.001 stays as it
// is.
double cleaned(double value, double tolerance) {
    return std::fabs(value) < tolerance ? 0.0 : value;
}

// The grid's frame with every entry below NX's distance tolerance set to 0.
void gridFrame(const linearLayoutS& layout, NXOpen::Point3d* origin, NXOpen::Matrix3x3* axes) {
    // Starts at 0, so if the query leaves it unset, cleaned changes no value.
    double tolerance = 0.0;
    (void)UF_CALL(UF_MODL_ask_distance_tolerance(&tolerance));
    const vec3d& x = layout.xDirection;
    const vec3d& y = layout.yDirection;
    const vec3d& z = layout.normal;
    *axes = NXOpen::Matrix3x3{
        cleaned(x.x, tolerance), cleaned(x.y, tolerance), cleaned(x.z, tolerance),
        cleaned(y.x, tolerance), cleaned(y.y, tolerance), cleaned(y.z, tolerance),
        cleaned(z.x, tolerance), cleaned(z.y, tolerance), cleaned(z.z, tolerance)};
    *origin =
        NXOpen::Point3d{cleaned(layout.origin.x, tolerance), cleaned(layout.origin.y, tolerance),
                        cleaned(layout.origin.z, tolerance)};
}

// The creating call receives no origin or directions; counts and spacings run along the X and Y
// axes of the WCS, which is therefore laid on the grid first.
int32_t linearInstanceSet(uf_list_p_t featList, const linearLayoutS& layout, NXOpen::Part* part,
                          tag_t* result) {
    warnInstanceSetInstead(featList, part);
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 axes;
    gridFrame(layout, &origin, &axes);
    // A named object that lives to the end of the function, so the WCS is put back after the set
    // is made, whether or not that succeeded.
    const wcsRestoreC keepWcs(part);
    part->WCS()->SetOriginAndMatrix(origin, axes);
    // The texts are kept in named strings so that the pointers passed to the call below stay valid
    // while it runs.
    const std::string xCount = countText(layout.xCount).GetUTF8Text();
    const std::string xSpace = realText(layout.xSpace).GetUTF8Text();
    const std::string yCount = countText(layout.yCount).GetUTF8Text();
    const std::string ySpace = realText(layout.ySpace).GetUTF8Text();
    tag_t ugLinPatternObj = NULL_TAG;
    const int32_t code = UF_CALL(
        UF_MODL_create_linear_iset(kInstanceSetMethod, xCount.c_str(), xSpace.c_str(),
                                   yCount.c_str(), ySpace.c_str(), featList, &ugLinPatternObj));
    *result = ugLinPatternObj;
    return code;
}

// Position y + yCount·x of the set's instance list (x outer, y inner) for every grid place
// without an instance.
void appendMissingInstances(const linearLayoutS& layout, pageMemC<int32_t>& suppressedInstances) {
    if (!layout.hasHoles) {
        return;
    }
    // With x outside and y inside, the positions come out in ascending order. In a grid of 3 by 2
    // lacking (0, 1) and (2, 0), the list gets 1 + 2·0 = 1 and 0 + 2·2 = 4.
    for (int32_t x = 0; x < layout.xCount; ++x) {
        for (int32_t y = 0; y < layout.yCount; ++y) {
            if (isMissing(layout, x, y)) {
                suppressedInstances.append(y + layout.yCount * x);
            }
        }
    }
}

// Chooses between the two routes by the boolean of the first feature in the list, and runs the
// chosen one inside the undo mark.
unsigned int createLinear(uf_list_p_t& featList, const mat4x4d& patternMatrix,
                          featPatternGeomLinearC& detector,
                          pageMemC<int32_t>& suppressedInstances) {
    const linearLayoutS layout = linearLayout(detector, patternMatrix);
    // Set inside the lambda through the reference capture and read after it, to tell which route
    // was taken.
    bool instanceSet = false;
    const tag_t made = runInUndoMark([&](tag_t* result) {
        NXOpen::Part* part = workPart();
        const int32_t boolean = firstFeatureBoolean(featList);
        instanceSet = boolean == kBooleanCreate || boolean == kBooleanInstance;
        return instanceSet ? linearInstanceSet(featList, layout, part, result)
                           : linearPatternFeature(featList, layout, part, result);
    });
    // Positions are reported only for an instance set that was really made. A pattern feature has
    // already dropped its missing places, and a failed run leaves the caller's list as it was.
    if (made != NULL_TAG && instanceSet) {
        appendMissingInstances(layout, suppressedInstances);
    }
    return made;
}

} // namespace

// The detector must already hold its findings, as they are only read here. Positions are appended
// to suppressedInstances without clearing it, so earlier entries stay.
unsigned int meta3dComFeatPatC::createLinearPattern(uf_list_p_t& featList,
                                                    const matrixC4x4<double>& patternMatrix,
                                                    featPatternGeomLinearC& detector,
                                                    pageMemC<int32_t>& suppressedInstances) {
    return UG_PUBLIC_FUNCTION("createLinearPattern",
                              createLinear(featList, patternMatrix, detector, suppressedInstances));
}
