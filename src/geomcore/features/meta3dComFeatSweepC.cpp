// SWEEP: a ruled solid between the curves of two section sketches, united with or subtracted
// from the body the part's features are combined with (the one a CUT cuts) when the part has
// one; the other solids a cutting sweep's ruled body meets are told, as a CUT tells them. A
// section sketch not built yet is built on demand; a second sketch facing away from the first
// is mirrored in its own plane first and built with its loops reversed.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "buildercommon/featureLookupC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/bodyFeatureCommand.h"
#include "geomcore/features/cutToolReach.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/internal/buildSupport.h"
#include "geomcore/unreadNodes.h"

#include "vormlib/ugPartC.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dSketchC.h"
#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/RuledBuilder.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using booleanT = NXOpen::GeometricUtilities::BooleanOperation;

// The ruled builder's tolerances that do not come from the part.
constexpr double kPositionTolerance = 0.0004;
constexpr double kChainingTolerance = 0.00038;

// Puts reverseLoops back to 0 however the sweep ends, so sketches built later for other
// features are not made reversed.
class reverseLoopsResetC {
public:
    explicit reverseLoopsResetC(ugPartC& part) : m_part(part) {}
    ~reverseLoopsResetC() { m_part.reverseLoops = 0; }
    reverseLoopsResetC(const reverseLoopsResetC&) = delete;
    reverseLoopsResetC& operator=(const reverseLoopsResetC&) = delete;

private:
    ugPartC& m_part;
};

// Switches the work part's curve optimisation off and puts it back as it was on every exit.
class optimizeCurveOffC {
public:
    explicit optimizeCurveOffC(NXOpen::Preferences::PartModeling* modeling)
        : m_modeling(modeling), m_was(modeling->OptimizeCurve()) {
        m_modeling->SetOptimizeCurve(false);
    }
    ~optimizeCurveOffC() {
        try {
            m_modeling->SetOptimizeCurve(m_was);
        } catch (const NXOpen::NXException&) {
            // The preference stays off; nothing more can be done on the way out.
        }
    }
    optimizeCurveOffC(const optimizeCurveOffC&) = delete;
    optimizeCurveOffC& operator=(const optimizeCurveOffC&) = delete;

private:
    NXOpen::Preferences::PartModeling* m_modeling;
    bool m_was;
};

vec3d normalOf(const mat4x4d& placement) {
    return {placement.m[2][0], placement.m[2][1], placement.m[2][2]};
}

double dot(const vec3d& a, const vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The reflection in the plane through o with normal n: I - 2nn^T, translation 2(o.n)n.
mat4x4d mirrorInPlane(const vec3d& n, const vec3d& o) {
    const std::array<double, 3> v{n.x, n.y, n.z};
    const double shift = 2.0 * dot(o, n);
    mat4x4d mirror;
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            mirror.m[r][c] =
                (r == c ? 1.0 : 0.0) - 2.0 * v[static_cast<size_t>(r)] * v[static_cast<size_t>(c)];
        }
        mirror.m[r][3] = 0.0;
        mirror.m[3][r] = shift * v[static_cast<size_t>(r)];
    }
    mirror.m[3][3] = 1.0;
    return mirror;
}

// What the sweep needs of one section sketch.
struct sectionS {
    metaTreePtrT node = 0;
    mat4x4d placement;
};

sectionS findSection(m3dFeatureBaseCollectionC& collection, const mzComStringC& name) {
    m3dFeatGenC found = collection.findFeatureByName(name);
    sectionS section;
    const metaTreePtrT node = found.getNodeHandle();
    if (node == 0 || metaObjectC(node, 0).hasTag(mzComStringC("SKETCH")) == 0) {
        section.placement = getTransformMatrix(found);
        return section;
    }
    section.node = node;
    m3dSketchC sketch(node, 0);
    section.placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    return section;
}

// Builds the section sketch when it is not recorded yet (mirrored first when it is the second
// and faces away from the first) and fills tags with the curves recorded for it: its NX sketch
// (whose curves the section takes) or, with curves only, the curves themselves. false when the
// sketch still is not recorded.
bool prepareSection(metaReaderC& reader, ugPartC& part, m3dFeatureBaseCollectionC& collection,
                    const mzComStringC& name, int32_t index, vec3d& firstNormal,
                    pageMemC<unsigned int>& tags) {
    sectionS section = findSection(collection, name);
    if (index == 0) {
        firstNormal = normalOf(section.placement);
    }
    featureLookupC lookup;
    if (part.findSketchTags(name, lookup) == 0) {
        part.reverseLoops = 0;
        if (section.node != 0) {
            if (index == 1 && dot(firstNormal, normalOf(section.placement)) < 0.0) {
                m3dSketchC sketch(section.node, 0);
                (void)sketch.transform(
                    mirrorInPlane(normalOf(section.placement), originOf(section.placement)));
                part.reverseLoops = 1;
            }
            reader.exeNode(section.node, &part, 0);
        }
        if (part.findSketchTags(name, lookup) == 0) {
            return false;
        }
    }
    appendTags(lookup.tags, tags);
    return true;
}

// Why a section named in SWEEPSKLIST gave the sweep nothing: no sketch of that name, or one
// that made no curves.
mzComStringC missingSectionReason(m3dFeatureBaseCollectionC& collection, const mzComStringC& name,
                                  int32_t index) {
    const mzComStringC which = index == 0 ? mzComStringC("first") : mzComStringC("second");
    if (findSection(collection, name).node == 0) {
        return "its " + which + " section names no SKETCH '" + name + "' (SWEEPSKLIST)";
    }
    return "its " + which + " section, the sketch '" + name + "', made no curves";
}

mzComStringC partLeaf(NXOpen::Part* work) {
    return work != nullptr ? NXStr2Str(work->Leaf()) : mzComStringC("");
}

NXOpen::Features::Feature* makeRuled(NXOpen::Part* work, const pageMemC<unsigned int>& first,
                                     const pageMemC<unsigned int>& second, double tolerance) {
    NXOpen::Features::RuledBuilder* ruled = work->Features()->CreateRuledBuilder(nullptr);
    ruled->SetShapePreserved(true);
    populateSection(first, ruled->FirstSection());
    populateSection(second, ruled->SecondSection());
    ruled->SetPositionTolerance(kPositionTolerance);
    std::vector<NXOpen::Section*> sections{ruled->FirstSection(), ruled->SecondSection()};
    if (NXOpen::Section* align = ruled->AlignmentMethod()->AlignCurve()) {
        sections.push_back(align);
    }
    for (NXOpen::Section* section : sections) {
        section->SetDistanceTolerance(tolerance);
        section->SetChainingTolerance(kChainingTolerance);
    }
    NXOpen::Features::Feature* made = nullptr;
    try {
        made = ruled->CommitFeature();
    } catch (...) {
        ruled->Destroy();
        throw;
    }
    ruled->Destroy();
    return made;
}

// The ruled feature's body; NULL_TAG (reported) when NX names none.
tag_t ruledBody(NXOpen::Features::Feature* ruled) {
    tag_t body = NULL_TAG;
    (void)UF_CALL_CARE(UF_MODL_ask_feat_body(ruled->Tag(), &body));
    return body;
}

// The ruled body united with, or subtracted from, the body every feature of the part is
// combined with (the one a CUT cuts).
NXOpen::Features::Feature* combineWithTarget(NXOpen::Part* work, const ugPartC& part,
                                             tag_t toolBody, bool subtract, double tolerance) {
    NXOpen::Features::BooleanBuilder* combine =
        work->Features()->CreateBooleanBuilderUsingCollector(nullptr);
    NXOpen::Features::Feature* made = nullptr;
    try {
        combine->SetTolerance(tolerance);
        combine->SetTarget(featureTargetBody(work, &part));
        NXOpen::ScCollector* tools = work->ScCollectors()->CreateCollector();
        // A body NX could not name leaves the rule empty: NX then refuses the boolean.
        std::vector<NXOpen::Body*> toolBodies;
        if (auto* body = dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(toolBody))) {
            toolBodies.push_back(body);
        }
        const std::vector<NXOpen::SelectionIntentRule*> rules{
            work->ScRuleFactory()->CreateRuleBodyDumb(toolBodies, false)};
        tools->ReplaceRules(rules, false);
        combine->SetToolBodyCollector(tools);
        combine->SetOperation(subtract ? booleanT::BooleanTypeSubtract
                                       : booleanT::BooleanTypeUnite);
        made = combine->CommitFeature();
    } catch (...) {
        combine->Destroy();
        throw;
    }
    combine->Destroy();
    return made;
}

// The ruled feature and its boolean, recorded under the sweep; NX's refusal is a level-0
// warning naming the sweep by its NAME and ends the build.
void makeSweep(ugPartC& part, m3dFeatSweepC& sweep, const pageMemC<unsigned int>& first,
               const pageMemC<unsigned int>& second, const mzComStringC& name,
               const mzComStringC& place) {
    const bool removes = sweep.getSolidOperation() != 0;
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    NXOpen::Preferences::PartModeling* modeling = work->Preferences()->Modeling();
    const double tolerance = modeling->DistanceToleranceData();
    const bool hasBody = part.firstBody == 0;
    // A cutting sweep, as a CUT, subtracts from one body; the others its tool meets are told.
    const std::vector<tag_t> solidsBeside =
        hasBody && removes ? solidsBesideCutTarget(part) : std::vector<tag_t>();
    try {
        const optimizeCurveOffC optimizeOff(modeling);
        NXOpen::Features::Feature* ruled = makeRuled(work, first, second, tolerance);
        part.addFeatureTag(ruled->Tag(), sweep);
        if (hasBody) {
            const tag_t toolBody = ruledBody(ruled);
            warnSolidsTheToolMeets(part, toolBody, solidsBeside, place);
            NXOpen::Features::Feature* combined =
                combineWithTarget(work, part, toolBody, removes, tolerance);
            if (combined != nullptr) {
                part.addFeatureTag(combined->Tag(), sweep);
            }
        }
    } catch (const NXOpen::NXException& error) {
        const mzComStringC reason = utf8ToString(error.Message());
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(part),
                            zTR("Sweep fehlgeschlagen") + ": '" + name + "': " + reason + "\n" +
                                place);
        throw makeErrorLocationText("Part '" + partLeaf(work) + "'; " +
                                        zTR("Sweep fehlgeschlagen") + ": '" + name +
                                        "'. Reason: " + reason,
                                    __FILE__, __LINE__);
    }
    part.firstBody = 0;
}

void buildSweep(metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "SWEEP");
    m3dFeatSweepC sweep(commandNode(firstChild), 0);
    // The sweep's NAME names it in what is told; its NX features keep NX's names.
    mzComStringC name;
    (void)sweep.getName(name);
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    const ugSaveLayerC solidLayer(mzComStringC("solid"), settings);
    m3dFeatSweepSketchListC names = sweep.getSketchList();
    m3dFeatureBaseCollectionC collection = sweep.getParentCollection();
    const mzComStringC place = modelPlaceText(reader, sweep.getNodeHandle());
    if (names.count() != 2) {
        tellLeftOut(sweep.getNodeHandle());
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(part),
                            "Error during the creation of a sweep feature: '" + name +
                                "': its SWEEPSKLIST holds " +
                                mzComStringC::number(static_cast<int32_t>(names.count())) +
                                (names.count() == 1 ? " name" : " names") +
                                ", a sweep joins two sections; the sweep is left out\n" + place);
        return;
    }
    if (sweep.getSolidOperation() != 0 && part.firstBody != 0) {
        // A cut with nothing to cut from is left out, as a CUT is, not made a solid of its own.
        warnCutSkipped(part, sweep.getNodeHandle(), name, "no body to cut from yet", place);
        return;
    }
    const reverseLoopsResetC resetReverse(part);
    vec3d firstNormal;
    std::array<pageMemC<unsigned int>, 2> sections;
    for (int32_t i = 0; i < 2; ++i) {
        if (!prepareSection(reader, part, collection, names.stringAt(i), i, firstNormal,
                            sections[static_cast<size_t>(i)])) {
            // No ruled feature from stray curves: the sweep is left out.
            tellLeftOut(sweep.getNodeHandle());
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(part),
                                "Error during the creation of a sweep feature: '" + name +
                                    "': " + missingSectionReason(collection, names.stringAt(i), i) +
                                    "; the sweep is left out\n" + place);
            return;
        }
    }
    makeSweep(part, sweep, sections[0], sections[1], name, place);
}

} // namespace

void meta3dComFeatSweepC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildSweep(reader, node, data));
}
