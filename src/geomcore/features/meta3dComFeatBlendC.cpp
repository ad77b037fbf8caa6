// BLEND: one edge blend of constant radius, or one chamfer of two offsets, over the edges the
// blend's selections name: all edges of faces found by points on them, or the edges where two
// such faces meet. The feature is named after the blend and recorded under it.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/internal/buildSupport.h"
#include "geomcore/unreadNodes.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatBlendC.h"
#include "model/features/m3dFeatBlendFacesC.h"
#include "model/features/m3dFeatBlendFacesIntersectionC.h"
#include "model/m2d/mValueHelpers.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_disp.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The frame's call text of this command (with blanks, unlike the other feature commands).
constexpr const char* kBlendCallText = "execute(reader, node, data)";
// queryFaceFromPart: on any body of the part.
constexpr tag_t kAllBodies = NULL_TAG;

// What one blend run works with.
struct blendRunS {
    ugPartC& part;
    NXOpen::Part* nxPart;
    mzComStringC keyword;
    mzComStringC name;
    mzComStringC place; // "at FILE:LINE: BLEND "NAME"", on the line after a warning's text
    metaTreePtrT node;
};

mzComStringC failedText() {
    return zTR("Blend fehlgeschlagen");
}

// The faces the reference point lies on, the one queryFaceFromPart answers first (more than one
// for a point on an edge); none for a point that is missing or not three numbers (no face is
// looked for at the origin in its place) or that lies on no face.
std::vector<tag_t> referenceFaces(const blendRunS& run, m3dBlendRefSurfaceC reference) {
    if (reference.getNodeHandle() == 0) {
        return {};
    }
    int32_t found = 0;
    const vec3d point = getPoint3dFacade(reference).getPoint(&found);
    if (found == 0) {
        return {};
    }
    const double at[3] = {point.x, point.y, point.z};
    return queryFacesFromPart(run.nxPart->Tag(), at, kAnyFaceType, kAllBodies);
}

NXOpen::Face* faceOf(tag_t face) {
    return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(face));
}

// The face the reference point lies on (queryFaceFromPart's); null when none.
NXOpen::Face* referenceFace(const blendRunS& run, m3dBlendRefSurfaceC reference) {
    const std::vector<tag_t> faces = referenceFaces(run, reference);
    return faces.empty() ? nullptr : faceOf(faces.front());
}

// The first face of the list other than face; NULL_TAG when there is none.
tag_t otherFace(const std::vector<tag_t>& faces, tag_t face) {
    for (const tag_t candidate : faces) {
        if (candidate != face) {
            return candidate;
        }
    }
    return NULL_TAG;
}

void warnNoBlend(const blendRunS& run, const mzComStringC& why) {
    tellLeftOut(run.node);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(run.part),
                        failedText() + " '" + run.name + "': " + why + "\n" + run.place);
}

// The display on, a level-0 warning and the errorC that ends the build.
[[noreturn]] void failBlend(const blendRunS& run, const mzComStringC& reason) {
    (void)UF_CALL(UF_DISP_set_display(kDisplayOn));
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, featureWarningSource(run.part),
                        failedText() + ": '" + run.name + "': " + reason + "\n" + run.place);
    throw makeErrorLocationText("Part '" + NXStr2Str(run.nxPart->Leaf()) + "'; " + failedText() +
                                    ": '" + run.name + "'. Reason: " + reason,
                                __FILE__, __LINE__);
}

// The edge rule of every edge of the faces; none (after the warning) when a point finds no face.
NXOpen::SelectionIntentRule* edgeFaceRule(const blendRunS& run, m3dFeatBlendFacesC selection) {
    std::vector<NXOpen::Face*> faces;
    for (int32_t i = 0; i < selection.count(); ++i) {
        NXOpen::Face* face = referenceFace(run, selection.at(i));
        if (face == nullptr) {
            warnNoBlend(run, "Reference face could not be found");
            return nullptr;
        }
        faces.push_back(face);
    }
    return run.nxPart->ScRuleFactory()->CreateRuleEdgeFace(faces);
}

// The edge rule of the edges where the first two reference faces meet; a face not found ends
// the build. Two points that find one face first mean two faces when one of them lies on an
// edge of it: the other face of that point is taken. A face meets itself at no edge: when both
// points lie on that one face only, the blend is left out with a warning (none when not made).
NXOpen::SelectionIntentRule* edgeIntersectRule(const blendRunS& run,
                                               m3dFeatBlendFacesIntersectionC selection) {
    const std::vector<tag_t> firstFaces = referenceFaces(run, selection.at(0));
    if (firstFaces.empty()) {
        failBlend(run, mzComStringC("The first reference face could not be found"));
    }
    const std::vector<tag_t> secondFaces = referenceFaces(run, selection.at(1));
    if (secondFaces.empty()) {
        failBlend(run, mzComStringC("The second reference face could not be found"));
    }
    tag_t first = firstFaces.front();
    tag_t second = secondFaces.front();
    if (first == second) {
        second = otherFace(secondFaces, first);
    }
    if (second == NULL_TAG) {
        second = firstFaces.front();
        first = otherFace(firstFaces, second);
    }
    if (first == NULL_TAG) {
        warnNoBlend(run, mzComStringC("its two reference points lie on one face, which meets "
                                      "itself at no edge"));
        return nullptr;
    }
    return run.nxPart->ScRuleFactory()->CreateRuleEdgeIntersect({faceOf(first)}, {faceOf(second)});
}

// One rule per selection in order; none when a selection ends the blend with a warning.
std::optional<std::vector<NXOpen::SelectionIntentRule*>> selectionRules(const blendRunS& run,
                                                                        m3dFeatBlendC& blend) {
    m3dFeatBlendSelectionC selections = blend.getSelection();
    std::vector<NXOpen::SelectionIntentRule*> rules;
    for (int32_t i = 0; i < selections.count(); ++i) {
        const metaObjectC child(selections.childAt(i), 0);
        NXOpen::SelectionIntentRule* rule = nullptr;
        if (child.hasTag(m3dFeatBlendFacesC::keyword()) != 0) {
            rule = edgeFaceRule(run, m3dFeatBlendFacesC(child.getNodeHandle(), 0));
        } else if (child.hasTag(m3dFeatBlendFacesIntersectionC::keyword()) != 0) {
            rule = edgeIntersectRule(run, m3dFeatBlendFacesIntersectionC(child.getNodeHandle(), 0));
        } else {
            warnNoBlend(run, "Unknown input for feature.");
        }
        if (rule == nullptr) {
            return std::nullopt;
        }
        rules.push_back(rule);
    }
    return rules;
}

// A length as the expression text NX reads.
NXOpen::NXString lengthText(double value) {
    return Str2NXStr(mzComStringC::number(value, 'g', 14));
}

// Commits the builder and names the feature; NX's refusal of either ends the build.
NXOpen::Features::Feature* commitAndName(const blendRunS& run,
                                         NXOpen::Features::FeatureBuilder* builder,
                                         const mzComStringC& name) {
    try {
        NXOpen::Features::Feature* made = builder->CommitFeature();
        made->SetName(makeNXObjectName(name));
        return made;
    } catch (const NXOpen::NXException& error) {
        builder->Destroy();
        failBlend(run, utf8ToString(error.Message()));
    }
}

NXOpen::Features::Feature* makeRound(const blendRunS& run, m3dFeatBlendC& blend,
                                     NXOpen::ScCollector* edges,
                                     const std::vector<NXOpen::SelectionIntentRule*>& rules,
                                     const mzComStringC& name) {
    int32_t radiusRead = 0;
    const double radius = blend.getRound().getRadius(&radiusRead);
    // A radius that is missing or misspelt would read as 0, which NX refuses for a reason that
    // names no keyword: the cause is said instead.
    if (radiusRead == 0) {
        failBlend(run, mzComStringC("the round's BLENDROUNDRAD is missing or no number"));
    }
    NXOpen::Features::EdgeBlendBuilder* round =
        run.nxPart->Features()->CreateEdgeBlendBuilder(nullptr);
    edges->ReplaceRules(rules, false);
    (void)round->AddChainset(edges, lengthText(radius));
    round->SetMoveSharpEdge(true);
    NXOpen::Features::Feature* made = commitAndName(run, round, name);
    round->Destroy();
    return made;
}

NXOpen::Features::Feature* makeChamfer(const blendRunS& run, m3dFeatBlendC& blend,
                                       NXOpen::ScCollector* edges,
                                       const std::vector<NXOpen::SelectionIntentRule*>& rules,
                                       const mzComStringC& name) {
    m3dFeatBlendChamferC offsets = blend.getChamfer();
    int32_t firstRead = 0;
    int32_t secondRead = 0;
    const double first = offsets.getOffset1(&firstRead);
    const double second = offsets.getOffset2(&secondRead);
    // An offset that is missing or misspelt would read as 0, which NX refuses for a reason that
    // names neither: the cause is said instead.
    if (firstRead == 0 || secondRead == 0) {
        failBlend(run, "the chamfer's " +
                           mzComStringC(firstRead == 0 ? "BLENDCHAMFEROFF1" : "BLENDCHAMFEROFF2") +
                           " is missing or no number");
    }
    NXOpen::Features::ChamferBuilder* chamfer =
        run.nxPart->Features()->CreateChamferBuilder(nullptr);
    chamfer->SetFirstOffset(lengthText(first));
    chamfer->SetSecondOffset(lengthText(second));
    chamfer->SetOption(NXOpen::Features::ChamferBuilder::ChamferOptionTwoOffsets);
    chamfer->SetMethod(NXOpen::Features::ChamferBuilder::OffsetMethodEdgesAlongFaces);
    edges->ReplaceRules(rules, false);
    chamfer->SetSmartCollector(edges);
    NXOpen::Features::Feature* made = commitAndName(run, chamfer, name);
    chamfer->Destroy();
    return made;
}

NXOpen::Part* blendPart(const ugPartC& part) {
    auto* active = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(part.ugActivePart));
    return active != nullptr ? active : NXOpen::Session::GetSession()->Parts()->Work();
}

void buildBlend(const metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "BLEND");
    m3dFeatBlendC blend(commandNode(firstChild), 0);
    mzComStringC name;
    (void)blend.getName(name);
    const blendRunS run{part,
                        blendPart(part),
                        metaObjectC(blend.getNodeHandle(), 0).typeName(),
                        name,
                        modelPlaceText(reader, blend.getNodeHandle()),
                        blend.getNodeHandle()};
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, "Blend: " + run.keyword);
    const std::optional<std::vector<NXOpen::SelectionIntentRule*>> rules =
        selectionRules(run, blend);
    if (!rules.has_value()) {
        return;
    }
    const bool round = blend.hasRound();
    if (!round && !blend.hasChamfer()) {
        warnNoBlend(run, "it holds neither BLENDROUND nor BLENDCHAMFER; the blend is left out");
        return;
    }
    NXOpen::ScCollector* edges = run.nxPart->ScCollectors()->CreateCollector();
    NXOpen::Features::Feature* made = nullptr;
    try {
        made = round ? makeRound(run, blend, edges, *rules, name)
                     : makeChamfer(run, blend, edges, *rules, name);
    } catch (...) {
        edges->Destroy();
        throw;
    }
    part.addFeatureTag(made->Tag(), blend);
    edges->Destroy();
}

} // namespace

void meta3dComFeatBlendC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    runFeatureCommand(__PRETTY_FUNCTION__, __LINE__, kBlendCallText,
                      [&]() { buildBlend(reader, node, data); });
}
