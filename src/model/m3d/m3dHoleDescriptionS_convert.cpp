// m3dHoleDescriptionS: the conversion of the holes of a document's parts into drilling features,
// with their alternate history, thread and cosmetic annotations, the patterns that repeat them
// and the names they get (see m3dHoleDescriptionS.h).

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dAnnotationThreadKinds.h"
#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <vector>

namespace {

// Unlinks the node from its parent and releases it with its subtree.
void dropConvertedNode(metaTreePtrT node) {
    metaApi::releaseNode(metaApi::detach(node));
}

const char kPartTag[] = "PART";
const char kNegativeCandidate[] = "BASE";
const char kCandidate[] = "CUT";
const char kHistoryName[] = "HISTORY";
const char kName[] = "NAME";
const char kCosmeticDraws[] = "ANNOTATIONSETCOSDRAWS";
// A thread fits the hole when its feature diameter is the bore's within this.
constexpr double kDiameterTolerance = 1e-6;

mzComStringC drillingName(int32_t number) {
    return "Drilling " + mzComStringC::number(number, 10);
}

// The "NAME" text of the node; "" when it has none (nothing is created).
mzComStringC nameOfNode(metaTreePtrT node) {
    const metaTreePtrT name = metaObjectC(node, 0).childNamedAt(mzComStringC(kName));
    return name != 0 ? metaObjStrC(name, 0).getString() : mzComStringC();
}

// Whether a feature of the collection, or of an alternate history below it, is named so; only
// looks.
bool isNameTaken(metaTreePtrT collection, const mzComStringC& name) {
    for (metaTreePtrT child = metaApi::getFirstChild(collection); child != 0;
         child = metaApi::getNext(child)) {
        if (nameOfNode(child) == name) {
            return true;
        }
        const metaTreePtrT history = metaObjectC(child, 0).childNamedAt(mzComStringC(kHistoryName));
        if (history != 0 && isNameTaken(history, name)) {
            return true;
        }
    }
    return false;
}

// The first number from the given one whose drilling name the part does not hold yet: names
// must stay unique for the lookups by name (levels of detail, patterns).
int32_t nextFreeNumber(metaTreePtrT items, int32_t number) {
    while (isNameTaken(items, drillingName(number))) {
        ++number;
    }
    return number;
}

// Whether every cylindrical thread of the feature has the bore's diameter; other thread kinds
// are not compared. A diameter that is no number does not fit.
bool threadsFit(m3dFeatGenC& feature, double radius) {
    const m3dAnnotationSetThreadC threads = feature.getThreadAnnotationSet();
    for (int32_t i = 0; i < threads.count(); ++i) {
        m3dAnnotationThreadC thread(threads.getAnnotation(i), -1);
        m3dAnnotationThreadSpecificationC specification = thread.getSpecification();
        if (!isCylinderThreadSpecNode(specification.getNodeHandle())) {
            continue;
        }
        const double difference = std::fabs(specification.getFeatureDiameter() - 2.0 * radius);
        if (!(difference <= kDiameterTolerance)) {
            return false;
        }
    }
    return true;
}

// The pattern repeats the drilling in place of the cut; a "HISTORY" it kept holds copies of the
// cut and goes. One it does not have is not made just to be thrown away.
void repointPattern(m3dFeatPatternC& pattern, const mzComStringC& drilling) {
    pattern.getPatternBaseFeature().setName(drilling);
    (void)pattern.removeChildByKey(mzComStringC(kHistoryName));
}

// Removes the feature, then its sketch when the sketch is an item of the list that no remaining
// feature refers to (a shared sketch stays; the drilling's history holds its copy). Both are
// found by their nodes, so the order of the list does not matter.
void removeFeatureAndSketch(m3dPartItemsC& items, m3dFeatGenC& feature, const m3dSketchC& sketch) {
    dropConvertedNode(feature.getNodeHandle());
    const metaTreePtrT sketchNode = sketch.getNodeHandle();
    if (sketchNode == 0 || metaApi::getParent(sketchNode) != items.getNodeHandle()) {
        return;
    }
    if (items.collectUsersOf(nameOfNode(sketchNode)).count() == 0) {
        dropConvertedNode(sketchNode);
    }
}

// Writes the record's values into the new drilling, in the order the drilling's keys are read.
void writeHoleValues(m3dFeatDrillingC& drilling, const m3dHoleDescriptionS& hole) {
    drilling.setDepth(hole.depth);
    drilling.setDiameter(2.0 * hole.radius);
    drilling.setStartPoint(hole.startPoint);
    drilling.setDirection(hole.direction);
    drilling.setOrientation(hole.orientation);
    if (hole.inverted) {
        drilling.setInverted(1);
    }
    drilling.setConic(hole.conic ? 1 : 0);
    drilling.setConeAngle(hole.conic ? hole.coneAngle : 0.0);
    drilling.setCounterboreDepth(hole.counterbore ? hole.counterboreDepth : 0.0);
    drilling.setCounterboreDiameter(hole.counterbore ? 2.0 * hole.counterboreRadius : 0.0);
    drilling.setCountersinkDepth(hole.countersink ? hole.countersinkDepth : 0.0);
    drilling.setCountersinkAngle(hole.countersink ? hole.countersinkAngle : 0.0);
    drilling.setSinkAngle(hole.tip ? hole.tipAngle : 0.0);
    drilling.setEndCountersinkDepth(hole.endCountersink ? hole.endCountersinkDepth : 0.0);
    drilling.setEndCountersinkAngle(hole.endCountersink ? hole.endCountersinkAngle : 0.0);
    drilling.setEndCounterboreDepth(hole.endCounterbore ? hole.endCounterboreDepth : 0.0);
    drilling.setEndCounterboreDiameter(hole.endCounterbore ? 2.0 * hole.endCounterboreRadius : 0.0);
}

// Appends to the drilling's sets a copy of the copied object's set of the kind, when it has one.
void copySet(m3dFeatDrillingC& drilling, metaTreePtrT copied, const char* kind) {
    m3dGeomOpBaseC object(copied, 0);
    // The copy's sets are appended when it has none: the copy then reads as holding no set.
    const metaTreePtrT set =
        metaObjectC(object.getAnnotationSets().getNodeHandle(), 0).childNamedAt(mzComStringC(kind));
    if (set == 0) {
        return;
    }
    const m3dAnnotationSetC target = drilling.getAnnotationSets().addSet(mzComStringC(kind));
    metaObjectC(target.getNodeHandle(), 0).assignContent(set, 0);
}

// Turns the drilling around when its first thread's axis points against its direction.
void followThreadAxis(m3dFeatDrillingC& drilling) {
    m3dAnnotationSetC threads =
        drilling.getAnnotationSets().getSetOfKind(m3dAnnotationSetThreadC::keyword());
    const m3dAnnotationC first = threads.getFirstAnnotation();
    if (first.hasNode() == 0) {
        return;
    }
    m3dAnnotationThreadC thread(first, -1);
    const vec3d axis = thread.getSpecification().getAxisDirection();
    if (dot3(axis, drilling.getDirection()) < 0.0) {
        drilling.reverse();
    }
}

} // namespace

void m3dHoleDescriptionS::convertDocument(const metaObjectC& document) {
    if (document.hasTag(mzComStringC(kPartTag)) != 0) {
        convertHolesToDrillings(m3dPartC(document.getNodeHandle(), 0));
        return;
    }
    convertAssembly(m3dAsmC(document.getNodeHandle(), 0));
}

void m3dHoleDescriptionS::convertAssembly(const m3dAsmC& assembly) {
    const m3dMembersC members = assembly.getMembers();
    const int32_t count = members.getMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        const m3dDocumentC document = members.getMember(i).getDocument();
        const metaTreePtrT node = document.getNodeHandle();
        if (metaObjectC(node, 0).hasTag(mzComStringC(kPartTag)) != 0) {
            convertHolesToDrillings(m3dPartC(node, 0));
        } else {
            convertAssembly(m3dAsmC(node, 0));
        }
    }
}

void m3dHoleDescriptionS::convertHolesToDrillings(const m3dPartC& part) {
    m3dPartC document(part.getNodeHandle(), 0);
    m3dPartItemsC items = document.getPartItems();
    const mzComStringC candidate(document.isNegative() ? kNegativeCandidate : kCandidate);
    int32_t number = 1;
    int32_t i = 0;
    while (i < static_cast<const m3dGeomOpBaseC&>(items).childCount()) {
        m3dFeatGenC feature = items.featureAt(i);
        if (feature.hasTag(candidate) == 0) {
            ++i;
            continue;
        }
        const m3dSketchC sketch = feature.findFeatureSketch();
        const std::vector<metaTreePtrT> patterns = feature.findPatternsOfBaseFeature();
        if (!detectHole(sketch, feature) || !threadsFit(feature, radius)) {
            ++i;
            continue;
        }
        number = nextFreeNumber(items.getNodeHandle(), number);
        m3dFeatDrillingC drilling = makeDrillingFeature(number, sketch, feature);
        if (items.insertFeatureNode(drilling, 0, 0, feature.getNodeHandle()).hasNode() == 0) {
            metaApi::releaseNode(drilling.getNodeHandle()); // the cut stays as it was
            ++i;
            continue;
        }
        // Every pattern of the cut repeats the drilling from now on: the cut goes.
        for (const metaTreePtrT repeating : patterns) {
            m3dFeatPatternC pattern(repeating, 0);
            repointPattern(pattern, drillingName(number));
        }
        removeFeatureAndSketch(items, feature, sketch);
        ++number;
        // The same index again: the list has changed around it.
    }
    updateDetailLevels(part);
}

bool m3dHoleDescriptionS::detectHole(const m3dSketchC& sketch, const m3dFeatGenC& feature) {
    m3dFeatGenC candidate(feature.getNodeHandle(), 0);
    const m3dAnnotationSetThreadC threads = candidate.getThreadAnnotationSet();
    if (threads.hasNode() != 0 && threads.count() > 1) {
        return false; // several threads: no single drilling carries them
    }
    if (candidate.isRotate()) {
        return detectRevolveHole(m3dFeatRotateC(candidate, -1), sketch);
    }
    if (candidate.isExtrude()) {
        return detectExtrudeHole(m3dFeatExtrudeC(candidate, -1), sketch);
    }
    return false;
}

m3dFeatDrillingC m3dHoleDescriptionS::makeDrillingFeature(int32_t number, const m3dSketchC& sketch,
                                                          const m3dFeatGenC& feature) {
    m3dFeatDrillingC drilling(0);
    drilling.setName(drillingName(number));
    writeHoleValues(drilling, *this);

    m3dFeatureBaseCollectionC history = drilling.getAlternateHistory();
    metaObjectC sketchCopy(metaApi::cloneTree(sketch.getNodeHandle()), 1);
    metaObjectC featureCopy(metaApi::cloneTree(feature.getNodeHandle()), 1);
    const metaTreePtrT copiedSketch =
        history.insertFeatureNode(sketchCopy, 0, 0, 0).getNodeHandle();
    const metaTreePtrT copiedFeature =
        history.insertFeatureNode(featureCopy, 0, 0, 0).getNodeHandle();

    copySet(drilling, copiedFeature, "ANNOTATIONSETTHREAD");
    // The cosmetic drawings stay a set of their own kind: the cosmetic sketch collection and the
    // scaling of annotation sets look for that tag.
    copySet(drilling, copiedSketch, kCosmeticDraws);
    followThreadAxis(drilling);
    return drilling;
}
