// Negative parts after a placement: the negative members of the placed document, the ray that
// finds the body each lands on, the work part switched to that body's part, the drilling or the
// cut-out features built there and grouped, and the answer for the placement strategy.
#include "vormlib/ugnegative.h"

#include "vormlib/ugattributes.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugdrilling.h"
#include "vormlib/ugfinish.h"
#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/resourceText.h"

#include "model/features/m3dPartItemsC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_csys.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <vector>

namespace {

constexpr const char* kNegativeWarningSource = "Placement";

matrixC4x4<double> matrixOf(const double values[16]) {
    matrixC4x4<double> matrix;
    assignMatrixValues(matrix, values, 16);
    return matrix;
}

// a · b in row-vector form: a point goes through a first, then through b.
matrixC4x4<double> partTimes(const matrixC4x4<double>& a, const matrixC4x4<double>& b) {
    matrixC4x4<double> out;
    (void)matrixProduct4x4(b, a, out);
    return out;
}

// The inverse of a placement; a component's transform carries the factor between its part's
// units and its assembly's in its axes, so it is not rigid in general.
matrixC4x4<double> inverseOf(const matrixC4x4<double>& placement) {
    matrixC4x4<double> inverse = matrixC4x4<double>::identity();
    (void)invertAffineMatrix4x4(placement, inverse);
    return inverse;
}

vectorC3d<double> rotated(const vectorC3d<double>& v, const matrixC4x4<double>& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

void collectNegativeMembers(const m3dMembersC& members, const matrixC4x4<double>& parent,
                            pageMemC<negMemberS>& list) {
    for (int32_t i = 0; i < members.getMemberCount(); ++i) {
        const m3dMemberC member = members.getMember(i);
        m3dDocumentC document = member.getDocument();
        matrixC4x4<double> mat;
        int32_t found = 0;
        getMatrix4x4Value(metaObjectC(member.childNamedAt(mzComStringC("MAT")), 0), &mat, &found);
        // A member of a sub-assembly lies where the sub-assembly's placement puts it.
        const matrixC4x4<double> placed = partTimes(mat, parent);
        if (document.object().hasTag(mzComStringC("PART")) != 0 && document.isNegative()) {
            MZ_LOG_TRACE("placement find a negative part");
            negMemberS& element = list.append();
            element.name = static_cast<mDocumentC&>(document).getName(-1);
            for (int32_t k = 0; k < 16; ++k) {
                element.mat[k] = placed.m[k / 4][k % 4];
            }
            element.doc = document;
        } else if (document.isAssembly()) {
            collectNegativeMembers(document.getMembers(), placed, list);
        }
    }
}

// What the whole call shares: the placed document, the picked values and the parts involved.
struct negCallS {
    m3dDocumentC& partDoc;
    bool negativeDoc;
    tag_t insInstance;
    vectorC3d<double> point;
    vectorC3d<double> direction;
    tag_t targetPart;
    tag_t excludedPart;
    tag_t rayPart;
    matrixC4x4<double> insT = matrixC4x4<double>::identity();
    double depth = 0.0; // K: carried over from the last element with a drilling
};

// One element on its way: its part object, its drilling and the tool's placement and ray.
struct negElementS {
    ugPartC part;
    m3dFeatDrillingC drilling;
    matrixC4x4<double> tool; // H
    vectorC3d<double> start; // S
    vectorC3d<double> ray;   // R
};

enum class stopE { None, Stop };

void placeTool(negCallS& call, const negMemberS& element, negElementS& e) {
    const bool hasDrilling = e.drilling.hasNode() != 0;
    if (!call.negativeDoc && hasDrilling) {
        e.tool = partTimes(matrixOf(element.mat), call.insT);
        e.start = transformPoint(e.drilling.getStartPoint(), e.tool);
        vectorC3d<double> along = e.drilling.getDirection();
        setVectorLength(along, 1.0);
        // The tool's axes carry the factor from the member's units to the work part's: the
        // unit direction comes out that long, and the depth is measured in the work part.
        e.ray = rotated(along, e.tool);
        call.depth = e.drilling.getDepth() * vectorLength(e.ray);
        setVectorLength(e.ray, 1.0);
        return;
    }
    e.start = call.point - scaledVector(call.direction, call.depth);
    e.ray = call.direction;
    e.tool = matrixFromPointAndDirection(e.start, negatedVector(call.direction));
    if (call.negativeDoc && hasDrilling) {
        e.drilling.setName(element.name);
        e.tool = partTimes(inverseOf(e.drilling.getPlacementMatrix()), e.tool);
    }
}

std::vector<tag_t> candidatesOf(const negCallS& call, const negElementS& e) {
    std::vector<tag_t> candidates =
        getAllObjOccsAlongVector(call.rayPart, e.start, e.ray, call.depth, 2, 1, 0);
    const tag_t display = UF_PART_ask_display_part();
    candidates.push_back(UF_ASSEM_is_occurrence(display) ? UF_ASSEM_ask_root_part_occ(display)
                                                         : call.targetPart);
    return candidates;
}

std::vector<NXOpen::Features::Feature*> workPartFeatures() {
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    return work != nullptr ? work->Features()->GetFeatures()
                           : std::vector<NXOpen::Features::Feature*>();
}

tag_t lastFeatureOfWorkPart() {
    const std::vector<NXOpen::Features::Feature*> features = workPartFeatures();
    return features.empty() ? NULL_TAG : features.back()->Tag();
}

struct candidateS {
    tag_t candidate = NULL_TAG;
    bool last = false;
    tag_t bodyProt = NULL_TAG;
    tag_t curPart = NULL_TAG;
    matrixC4x4<double> toolInTarget;
    vectorC3d<double> queryPoint;
    tag_t body = NULL_TAG;
};

void warnCatalogueComponent() {
    MZ_LOG_TRACE("Selected components are parts of a catalog assembly and may not be replaced.");
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kNegativeWarningSource,
                        KivoCadComm::translateResourceText(mzComStringC("Msg_placement_050")));
}

// Makes the candidate's part the work part; false when it is not to be used, stop set when the
// whole call has to end (a catalogue component).
bool enterCandidate(const negCallS& call, const negElementS& e, candidateS& c, stopE& stop) {
    tag_t partOcc = NULL_TAG;
    if (c.candidate != NULL_TAG && UF_ASSEM_is_occurrence(c.candidate)) {
        c.bodyProt = UF_ASSEM_ask_prototype_of_occ(c.candidate);
        traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
                  "UF_ASSEM_ask_part_occurrence(partVector[j])", kLogLevelTrace);
        partOcc = UF_ASSEM_ask_part_occurrence(c.candidate);
        traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, true,
                  "UF_ASSEM_ask_part_occurrence(partVector[j])", kLogLevelTrace);
    } else {
        c.bodyProt = c.candidate;
        partOcc = UF_ASSEM_ask_root_part_occ(UF_ASSEM_ask_work_part());
    }
    tag_t bodyProt = c.bodyProt;
    tag_t curPart = NULL_TAG;
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(bodyProt, &curPart));
    if (curPart == NULL_TAG || curPart == call.excludedPart) {
        return false;
    }
    if (partOcc == NULL_TAG) {
        partOcc = c.candidate;
    }
    if (isInCatalogueComponent(partOcc)) {
        warnCatalogueComponent();
        stop = stopE::Stop;
        return false;
    }
    matrixC4x4<double> transform = matrixC4x4<double>::identity();
    if (UF_ASSEM_is_occurrence(partOcc)) {
        const tag_t targetWorkOcc = partOcc;
        (void)UF_ASSEM_set_work_occurrence(targetWorkOcc);
        curPart = UF_ASSEM_ask_work_part();
        double targetPartTransfMatrix_dbl[4][4] = {};
        (void)UF_CALL_CARE(
            UF_ASSEM_ask_transform_of_occ(targetWorkOcc, targetPartTransfMatrix_dbl));
        transform = nxTransformToMatrix(targetPartTransfMatrix_dbl);
    } else {
        (void)UF_ASSEM_set_work_part(c.candidate);
    }
    c.curPart = curPart;
    c.toolInTarget = partTimes(e.tool, inverseOf(transform));
    return true;
}
vectorC3d<double> queryPointOf(const negCallS& call, const negElementS& e, const candidateS& c) {
    if (e.drilling.hasNode() != 0) {
        m3dFeatDrillingC drilling = e.drilling;
        return transformPoint(drilling.getStartPoint(), c.toolInTarget);
    }
    if (call.negativeDoc && c.last) {
        return call.point;
    }
    const double start[3] = {e.start.x, e.start.y, e.start.z};
    double mapped[3] = {start[0], start[1], start[2]};
    (void)UF_CSYS_map_point(UF_CSYS_ROOT_COORDS, start, UF_CSYS_WORK_COORDS, mapped);
    return {mapped[0], mapped[1], mapped[2]};
}

NXOpen::Body* bodyObject(tag_t body) {
    return dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(body));
}

NXOpen::Features::Feature* buildDrilling(negElementS& e, const candidateS& c, int32_t& code) {
    if (!e.drilling.isTrueDrilling()) {
        (void)e.drilling.applyAlternateHistory();
        code = 2;
        return nullptr;
    }
    (void)e.drilling.transform(c.toolInTarget);
    NXOpen::Features::Feature* hole = nullptr;
    try {
        hole = createDrilling(e.part, e.drilling, bodyObject(c.body), code);
    } catch (...) {
        (void)e.drilling.transform(inverseOf(c.toolInTarget));
        throw;
    }
    (void)e.drilling.transform(inverseOf(c.toolInTarget));
    if (code == 2) {
        (void)e.drilling.applyAlternateHistory();
    }
    return hole;
}

bool hasCutOrBase(negElementS& e) {
    m3dPartItemsC items = e.part.getPartItems();
    return items.getFeature(mzComStringC("CUT")).hasNode() != 0 ||
           items.getFeature(mzComStringC("BASE")).hasNode() != 0;
}

// The object the cut-out features go on: the face, or the object the user picked for a placed
// document that is negative itself. Stop set when that object is gone.
tag_t cutOutTarget(const negCallS& call, tag_t face, stopE& stop) {
    if (!call.negativeDoc) {
        return face;
    }
    if (UF_OBJ_ask_status(call.insInstance) != UF_OBJ_ALIVE) {
        MZ_LOG_TRACE("Placement not possible - selected object is no longer alive!");
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelLost, kNegativeWarningSource,
            mzComStringC("Selected object was destroyed during placement of a negative feature."));
        stop = stopE::Stop;
        return NULL_TAG;
    }
    return UF_ASSEM_is_occurrence(call.insInstance)
               ? UF_ASSEM_ask_prototype_of_occ(call.insInstance)
               : call.insInstance;
}

// One candidate of an element; the feature made (null for none).
NXOpen::Features::Feature* tryCandidate(const negCallS& call, negElementS& e, candidateS& c,
                                        tag_t& lastFeature, stopE& stop) {
    if (!enterCandidate(call, e, c, stop)) {
        return nullptr;
    }
    e.part.ugActivePart = c.curPart;
    c.queryPoint = queryPointOf(call, e, c);
    c.body = c.last ? NULL_TAG : c.bodyProt;
    if (c.body != NULL_TAG) {
        (void)UF_MODL_active_part(c.body, 0);
    }
    const double queryPoint[3] = {c.queryPoint.x, c.queryPoint.y, c.queryPoint.z};
    const tag_t face = queryFaceFromPart(c.curPart, queryPoint, UF_MODL_PLANAR_FACE, c.body);
    if (face == NULL_TAG) {
        return nullptr;
    }
    lastFeature = lastFeatureOfWorkPart();
    int32_t code = 0;
    NXOpen::Features::Feature* feature = nullptr;
    if (e.drilling.hasNode() != 0) {
        feature = buildDrilling(e, c, code);
    }
    if (hasCutOrBase(e) || code == 2) {
        const tag_t target = cutOutTarget(call, face, stop);
        if (stop == stopE::Stop) {
            return nullptr;
        }
        feature = createNegFeature(e.part, target, c.queryPoint);
    }
    return feature;
}

// The features of the work part after the feature (all of them after 0), in NX's order.
pageMemC<unsigned int> featuresAfter(tag_t feature) {
    pageMemC<unsigned int> after;
    if (feature == NULL_TAG) {
        for (const NXOpen::Features::Feature* each : workPartFeatures()) {
            after.append(each->Tag());
        }
        return after;
    }
    tag_t next = NULL_TAG;
    while (UF_MODL_ask_next_feature(feature, &next) == 0 && next != NULL_TAG) {
        after.append(next);
        feature = next;
        next = NULL_TAG;
    }
    return after;
}

void groupNewFeatures(negCallS& call, tag_t lastFeature) {
    const pageMemC<unsigned int> made = featuresAfter(lastFeature);
    if (made.count() < 2) {
        return;
    }
    (void)addFeaturesToFeatureGroup(made, makeShortNXIdentifier(call.partDoc.getShortName()));
}

// Answers the element's feature; stop set when the whole call ends at this element.
NXOpen::Features::Feature* processElement(negCallS& call, const negMemberS& element, stopE& stop) {
    negElementS e{
        ugPartC(metaObjectC(element.doc.object().getNodeHandle(), 0), -1), {}, {}, {}, {}};
    e.drilling = m3dFeatDrillingC(
        e.part.getPartItems().getFeature(mzComStringC("DRILLING")).getNodeHandle(), 0);
    placeTool(call, element, e);
    const std::vector<tag_t> candidates = candidatesOf(call, e);
    tag_t lastFeature = NULL_TAG;
    for (size_t j = 0; j < candidates.size(); ++j) {
        candidateS c;
        c.candidate = candidates[j];
        c.last = j + 1 == candidates.size();
        NXOpen::Features::Feature* feature = tryCandidate(call, e, c, lastFeature, stop);
        if (stop == stopE::Stop) {
            return nullptr;
        }
        if (feature != nullptr) {
            groupNewFeatures(call, lastFeature);
            return feature;
        }
    }
    return nullptr;
}

pageMemC<negMemberS> collectElements(negCallS& call) {
    pageMemC<negMemberS> list;
    if (call.negativeDoc) {
        negMemberS& element = list.append();
        element.name = static_cast<mDocumentC&>(call.partDoc).getName(-1);
        element.doc = call.partDoc;
        return list;
    }
    (void)getNegativeMembers(call.partDoc.getMembers(), list);
    if (call.insInstance != NULL_TAG && UF_ASSEM_is_occurrence(call.insInstance)) {
        double transform[4][4] = {};
        (void)UF_ASSEM_ask_transform_of_occ(call.insInstance, transform);
        call.insT = nxTransformToMatrix(transform);
    }
    tag_t* children = nullptr;
    if (call.insInstance != NULL_TAG &&
        UF_ASSEM_ask_part_occ_children(call.insInstance, &children) > 0) {
        call.excludedPart = UF_ASSEM_ask_prototype_of_occ(children[0]);
    }
    UF_free(children);
    return list;
}

int32_t createNegativePartsBody(m3dDocumentC& partDoc, tag_t insInstance,
                                const vectorC3d<double>& point,
                                const vectorC3d<double>& direction) {
    negCallS call{partDoc, partDoc.isNegative(), insInstance, point, direction, NULL_TAG, NULL_TAG,
                  NULL_TAG};
    if (insInstance != NULL_TAG) {
        (void)UF_OBJ_ask_owning_part(insInstance, &call.targetPart);
    } else {
        call.targetPart = UF_ASSEM_ask_work_part();
    }
    const pageMemC<negMemberS> elements = collectElements(call);
    call.rayPart = UF_ASSEM_ask_work_part();
    workPartSwitchC scope;
    if (elements.isEmpty()) {
        return -1;
    }
    int32_t result = 0;
    int32_t made = 0;
    for (uint64_t i = 0; i < elements.count(); ++i) {
        stopE stop = stopE::None;
        const NXOpen::Features::Feature* feature = processElement(call, elements.at(i), stop);
        if (stop == stopE::Stop) {
            return static_cast<int32_t>(i) + 1;
        }
        if (feature != nullptr) {
            ++made;
        } else if (result == 0) {
            result = static_cast<int32_t>(i) + 1;
        }
    }
    return made == 0 ? -1 : result;
}

} // namespace

uint64_t getNegativeMembers(m3dMembersC members, pageMemC<negMemberS>& list) {
    collectNegativeMembers(members, matrixC4x4<double>::identity(), list);
    return list.count();
}

int32_t createNegativeParts(m3dDocumentC partDoc, tag_t insInstance, vectorC3d<double> point,
                            vectorC3d<double> direction) {
    return UG_PUBLIC_FUNCTION("createNegativeParts(partDoc, insInstance, point, direction)",
                              createNegativePartsBody(partDoc, insInstance, point, direction));
}

int32_t createNegativeParts(m3dDocumentC partDoc, tag_t insInstance) {
    return createNegativeParts(partDoc, insInstance, vectorC3d<double>{0, 0, 0},
                               vectorC3d<double>{0, 0, 0});
}
