// The hole builder: its value expressions (made when first asked for), the position section it
// owns, and the hole feature it commits from the values of its type and form.
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

// The builder's values, with the right-hand sides they start with.
enum slotE {
    // The slots are keys into m_values and select the kind of value in kindOfSlot. They need only
    // be distinct, so their order carries no meaning.
    kSimpleDepth,
    kSimpleDiameter,
    kTipAngle,
    kCounterboreDiameter,
    kCounterboreDepth,
    kCounterboreHoleDepth,
    kCounterboreHoleDiameter,
    kCountersinkDiameter,
    kCountersinkAngle,
    kCountersinkHoleDiameter,
    kCountersinkHoleDepth,
    kTaperedDepth,
    kTaperedDiameter,
    kTaperAngle,
    kScrewTapDrill,
    kScrewDiameter,
    kScrewDepth,
    kScrewTipAngle,
    kScrewCounterboreDiameter,
    kScrewCounterboreDepth,
    kScrewCountersinkDiameter,
    kScrewCountersinkAngle,
    kNeckOffset,
    kNeckAngle,
    kEndOffset,
    kEndAngle
};

// The angles among the values are in degrees; the others are lengths.
valueKindE kindOfSlot(int slot) {
    // A slot not named here counts as a length, so a new angle must be added to this list or its
    // expression would be made as a length.
    switch (slot) {
    case kTipAngle:
    case kCountersinkAngle:
    case kTaperAngle:
    case kScrewTipAngle:
    case kScrewCountersinkAngle:
    case kNeckAngle:
    case kEndAngle:
        return valueKindE::Angle;
    default:
        return valueKindE::Length;
    }
}

} // namespace

namespace NXOpen {
namespace Features {

// Holes remove material unless the caller picks another boolean type before Build reads m_boolean.
HolePackageBuilder::HolePackageBuilder(tag_t part) : FeatureBuilder(part) {
    m_boolean.SetType(GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
}

// Hands out one expression per slot for as long as it is alive. The right-hand side matters only
// when the expression is made: if GeneralTipAngle made "118" and the caller changed it to 90,
// Build asks for the same slot with "118" and still gets the expression holding 90.
Expression* HolePackageBuilder::value(int slot, const char* rhs) {
    return openCall("HolePackageBuilder::value", [&](sessionC& session) {
        auto found = m_values.find(slot);
        if (found == m_values.end() || session.status(found->second->Tag()) != UF_OBJ_ALIVE) {
            // A slot whose expression has been deleted still has its old pointer in the map, so
            // the entry must be replaced; a plain insert would keep the dead one.
            found = m_values
                        .insert_or_assign(slot,
                                          builderExpression(session, Part(), rhs, kindOfSlot(slot)))
                        .first;
        }
        return found->second;
    });
}

// clang-format off
Expression* HolePackageBuilder::GeneralSimpleHoleDepth() { return value(kSimpleDepth, "10"); }
// These starting values are repeated in Build, and whichever place asks first decides what the
// expression starts with. Keep both in step, or the default would depend on whether the caller had
// used the getter.
Expression* HolePackageBuilder::GeneralSimpleHoleDiameter() { return value(kSimpleDiameter, "10"); }
Expression* HolePackageBuilder::GeneralTipAngle() { return value(kTipAngle, "118"); }
// The counterbore and the hole beneath it have separate values: by default a recess 20 wide and 5
// deep over a hole of diameter 10.
Expression* HolePackageBuilder::GeneralCounterboreDiameter() { return value(kCounterboreDiameter, "20"); }
Expression* HolePackageBuilder::GeneralCounterboreDepth() { return value(kCounterboreDepth, "5"); }
Expression* HolePackageBuilder::GeneralCounterboreHoleDepth() { return value(kCounterboreHoleDepth, "10"); }
Expression* HolePackageBuilder::GeneralCounterboreHoleDiameter() { return value(kCounterboreHoleDiameter, "10"); }
Expression* HolePackageBuilder::GeneralCountersinkDiameter() { return value(kCountersinkDiameter, "20"); }
Expression* HolePackageBuilder::GeneralCountersinkAngle() { return value(kCountersinkAngle, "90"); }
Expression* HolePackageBuilder::GeneralCountersinkHoleDiameter() { return value(kCountersinkHoleDiameter, "10"); }
Expression* HolePackageBuilder::GeneralCountersinkHoleDepth() { return value(kCountersinkHoleDepth, "10"); }
Expression* HolePackageBuilder::GeneralTaperedHoleDepth() { return value(kTaperedDepth, "10"); }
Expression* HolePackageBuilder::GeneralTaperedHoleDiameter() { return value(kTaperedDiameter, "10"); }
Expression* HolePackageBuilder::GeneralTaperAngle() { return value(kTaperAngle, "1"); }
Expression* HolePackageBuilder::ScrewClearanceTapDrillDiameter() { return value(kScrewTapDrill, "8.5"); }
Expression* HolePackageBuilder::ScrewClearanceHoleDiameter() { return value(kScrewDiameter, "10"); }
Expression* HolePackageBuilder::ScrewClearanceHoleDepth() { return value(kScrewDepth, "10"); }
Expression* HolePackageBuilder::ScrewClearanceTipAngle() { return value(kScrewTipAngle, "118"); }
Expression* HolePackageBuilder::ScrewClearanceCounterboreDiameter() { return value(kScrewCounterboreDiameter, "20"); }
Expression* HolePackageBuilder::ScrewClearanceCounterboreDepth() { return value(kScrewCounterboreDepth, "5"); }
Expression* HolePackageBuilder::ScrewClearanceCountersinkDiameter() { return value(kScrewCountersinkDiameter, "20"); }
Expression* HolePackageBuilder::ScrewClearanceCountersinkAngle() { return value(kScrewCountersinkAngle, "90"); }
// Build takes the neck chamfer values only for a counterbored screw clearance hole with the neck
// chamfer switched on.
Expression* HolePackageBuilder::NeckChamferOffset() { return value(kNeckOffset, "1"); }
Expression* HolePackageBuilder::NeckChamferAngle() { return value(kNeckAngle, "45"); }
Expression* HolePackageBuilder::EndChamferOffset() { return value(kEndOffset, "1"); }
Expression* HolePackageBuilder::EndChamferAngle() { return value(kEndAngle, "45"); }
// clang-format on

Section* HolePackageBuilder::HolePosition() {
    return openCall("HolePackageBuilder::HolePosition", [&](sessionC& session) {
        // Like the values, the section is made on first use and made again if it has been deleted,
        // so a caller may fill it through one call and Build will find the same section through
        // another.
        if (!m_positions || session.status(m_positions->Tag()) != UF_OBJ_ALIVE) {
            m_positions = proxyAs<Section>(session, makeRuleSet(session, Part(), false, 0, 0));
        }
        return m_positions;
    });
}

tag_t HolePackageBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    // Going through HolePosition means a section exists even if the caller never asked for one;
    // its rules are then whatever a new rule set starts with.
    const ruleSetDataC& positions = sectionOf(session, HolePosition());
    featureDataC feature;
    feature.type = "HOLE PACKAGE";
    feature.params["positions"] = paramC::ofRules(positions.rules);
    feature.params["holeType"] = paramC::ofInteger(m_type);
    // The direction is stored only for projection along a vector. With other methods the key is
    // absent, and the project vector isn't looked up at all.
    if (m_projection.ProjectDirectionMethod() ==
        GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector) {
        feature.params["direction"] = paramC::ofVector(
            smartOf(session, m_projection.ProjectVector(), "project vector").vector);
    }
    // Fetching through value makes the expressions the caller never touched, so a parameter put
    // here has an expression behind it, with its default if need be.
    auto put = [&](const char* key, int slot, const char* rhs) {
        putExpression(session, part, feature, key, value(slot, rhs));
    };
    // Starts from the general form and is replaced for screw clearance holes, so the holeForm
    // stored at the end is the one whose values were put in.
    HoleForms form = m_generalForm;
    if (m_type == TypesScrewClearanceHole) {
        form = m_screwForm;
        feature.params["standard"] = paramC::ofText(m_standard.str());
        feature.params["fit"] = paramC::ofText(m_fit.str());
        put("tapDrillDiameter", kScrewTapDrill, "8.5");
        put("diameter", kScrewDiameter, "10");
        put("depth", kScrewDepth, "10");
        put("tipAngle", kScrewTipAngle, "118");
        // The neck chamfer lies inside this case, so its flag has no effect on simple or
        // countersunk holes.
        if (form == HoleFormsCounterbored) {
            put("cbDiameter", kScrewCounterboreDiameter, "20");
            put("cbDepth", kScrewCounterboreDepth, "5");
            if (m_neckChamfer) {
                put("neckOffset", kNeckOffset, "1");
                put("neckAngle", kNeckAngle, "45");
            }
        } else if (form == HoleFormsCountersunk) {
            put("csDiameter", kScrewCountersinkDiameter, "20");
            put("csAngle", kScrewCountersinkAngle, "90");
        } else if (form != HoleFormsSimple) {
            // A tapered form is possible for general holes but is refused here, before any feature
            // is committed.
            fail(NX_ERR_FEATURE_PARAMETER, "a screw clearance hole is simple, counterbored or "
                                           "countersunk");
        }
        // The end chamfer goes with all three screw forms, unlike the neck chamfer. General holes
        // read neither flag.
        if (m_endChamfer) {
            put("endOffset", kEndOffset, "1");
            put("endAngle", kEndAngle, "45");
        }
    } else if (m_type == TypesGeneralHole) {
        // The tip angle is one value shared by all general forms, so it keeps its setting when the
        // form changes.
        put("tipAngle", kTipAngle, "118");
        // Diameter and depth have the same keys in each form but come from different slots. A
        // caller who sets the simple diameter to 12 and then commits a counterbored hole gets the
        // counterbored form's own diameter, 10 by default, since the 12 stays in the simple slot.
        switch (form) {
        case HoleFormsSimple:
            put("diameter", kSimpleDiameter, "10");
            put("depth", kSimpleDepth, "10");
            break;
        case HoleFormsCounterbored:
            put("diameter", kCounterboreHoleDiameter, "10");
            put("depth", kCounterboreHoleDepth, "10");
            put("cbDiameter", kCounterboreDiameter, "20");
            put("cbDepth", kCounterboreDepth, "5");
            break;
        case HoleFormsCountersunk:
            put("diameter", kCountersinkHoleDiameter, "10");
            put("depth", kCountersinkHoleDepth, "10");
            put("csDiameter", kCountersinkDiameter, "20");
            put("csAngle", kCountersinkAngle, "90");
            break;
        case HoleFormsTapered:
            put("diameter", kTaperedDiameter, "10");
            put("depth", kTaperedDepth, "10");
            put("taperAngle", kTaperAngle, "1");
            break;
        }
    } else {
        // Only the screw clearance and general types are built; another type fails here rather
        // than being committed without dimensions.
        fail(NX_ERR_FEATURE_PARAMETER, "hole type " + std::to_string(m_type));
    }
    feature.params["holeForm"] = paramC::ofInteger(form);
    std::vector<uint32_t> targets;
    // Must run before the parents are worked out: it fills in targets, and the feature depends on
    // the target bodies as well as on the position rules.
    putBoolean(session, part, m_boolean, feature.params, targets);
    feature.parents = parentFeatures(*session.part(part).state, positions.rules, targets);
    return commitFeature(session, part, feature);
}

// Gives up every expression made so far, including those of forms that were tried but not
// committed, and then the position section. The committed feature's tag goes with the expressions,
// or NULL_TAG when the builder ends without a feature.
void HolePackageBuilder::Release() {
    sessionC& session = sessionC::instance();
    std::vector<const Expression*> values;
    for (const auto& [slot, expression] : m_values) {
        values.push_back(expression);
    }
    releaseExpressions(session, Part(), values, GetFeature() ? GetFeature()->Tag() : NULL_TAG);
    releaseObject(session, m_positions);
}

} // namespace Features
} // namespace NXOpen
