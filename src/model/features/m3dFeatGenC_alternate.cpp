// m3dFeatGenC: the replacement of a feature by its alternate features, the draft test and the
// replacement of a drafted extrude (see m3dFeatGenC.h).

#include "model/features/m3dFeatGenC.h"

#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dSketchBaseC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <deque>
#include <map>

namespace {

// Every direct child of the history gets the suffix on its NAME, and the references to its old
// name held by the history's features follow. Nothing outside the history changes: the part's
// level-of-detail lists name the part's own features, one of which may share an old name.
void appendSuffixWithinHistory(m3dFeatureBaseCollectionC& history, const mzComStringC& suffix) {
    for (metaTreePtrT child = metaApi::getFirstChild(history.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        m3dFeatGenC feature(child, 0);
        const mzComStringC oldName = geomOpName(feature);
        const mzComStringC newName = oldName + suffix;
        feature.setName(newName);
        history.renameReferences(oldName, newName);
    }
}

// Every sketch of the list placed on a face of the feature named oldName is placed on the same
// point and direction of a face of the feature named newName; its FACE holds exactly NAME,
// POINT3D and VEC3D afterwards.
void repointFacePlacements(m3dFeatureBaseCollectionC& list, const mzComStringC& oldName,
                           const mzComStringC& newName) {
    const mzComStringC faceKey = m3dSketchOnFaceParamC::keyword();
    metaObjEnumC walk = metaObjEnumC::begin(static_cast<const m3dGeomOpBaseC&>(list), true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        m3dSketchBaseC sketch(walk.current(), 0);
        if (!isSketch(sketch)) {
            continue;
        }
        m3dSketchOnC placement = sketch.getSketchOn();
        const metaTreePtrT face = placement.childNamedAt(faceKey);
        if (face == 0) {
            continue;
        }
        m3dSketchOnFaceParamC oldFace(face, 0);
        if (metaObjStrC(oldFace.childNamedAt(mzComStringC("NAME", -1)), 0).getString() != oldName) {
            continue;
        }
        const vec3d point = placement.getFaceOrigin();
        const vec3d direction = placement.getFaceDirection();
        placement.removeChildByKey(faceKey);
        m3dSketchOnFaceParamC newFace;
        setObjectName(newFace, newName);
        setPoint3d(newFace, point);
        setVec3d(newFace, direction);
        placement.setFace(newFace);
    }
}

// The usage count of the list and the names deleted with the feature named first, first to
// last: a name follows when nothing that stays refers to it and it has no solid operation.
pageMemC<mzComStringC> namesToDelete(m3dFeatureBaseCollectionC& list, const mzComStringC& first) {
    std::map<mzComStringC, pageMemC<mzComStringC>> refs;
    std::map<mzComStringC, int64_t> count;
    for (metaTreePtrT child = metaApi::getFirstChild(list.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        m3dFeatGenC feature(child, 0);
        const mzComStringC name = geomOpName(feature);
        pageMemC<mzComStringC> all;
        (void)feature.collectReferencedNames(all);
        // An empty name (a USED or PLANE left empty) refers to nothing.
        pageMemC<mzComStringC> referred;
        for (uint64_t i = 0; i < all.count(); ++i) {
            if (all.at(i).length() != 0) {
                referred.append(all.at(i));
            }
        }
        refs[name] = referred;
        count[name] = feature.getSolidOperation() != 2 ? 1 : 0;
    }
    for (const auto& [name, referred] : refs) {
        for (uint64_t i = 0; i < referred.count(); ++i) {
            ++count[referred.at(i)];
        }
    }
    pageMemC<mzComStringC> deleted;
    std::deque<mzComStringC> queue{first};
    while (!queue.empty()) {
        const mzComStringC current = queue.front();
        queue.pop_front();
        deleted.append(current);
        const auto found = refs.find(current);
        if (found == refs.end()) {
            continue;
        }
        for (uint64_t i = 0; i < found->second.count(); ++i) {
            if (--count[found->second.at(i)] == 0) {
                queue.push_back(found->second.at(i));
            }
        }
    }
    return deleted;
}

} // namespace

bool isDraftedFeature(m3dFeatGenC& feature) {
    m3dFeatExtrudeC extrude(feature.getNodeHandle(), 0);
    if (!extrude.hasDraftAngle()) {
        return false;
    }
    int32_t ok = 0;
    const double angle = extrude.getDraftAngle(&ok);
    return !(std::fabs(angle) < 1e-12);
}

bool m3dFeatGenC::replaceByAlternateHistory() {
    m3dFeatureBaseCollectionC list = getParentCollection();
    if (!hasNode() || !list.hasNode() || !hasAlternateHistory()) {
        return false;
    }
    m3dFeatureBaseCollectionC history = getAlternateHistory();
    // An empty history has nothing to stand in for the feature: deleting the feature then would
    // lose its solid and leave its pattern and face placements naming nothing.
    if (metaApi::getFirstChild(history.getNodeHandle()) == 0) {
        return false;
    }
    const mzComStringC name = geomOpName(*this);
    appendSuffixWithinHistory(history, mzComStringC("_ALT_", -1) + name);
    m3dFeatGenC last = history.lastFeature();
    const mzComStringC lastName = geomOpName(last);

    if (m3dFeatPatternC pattern = findPatternOfBaseFeature(); pattern.hasNode()) {
        pattern.getPatternBaseFeature().setName(lastName);
    }
    repointFacePlacements(list, name, lastName);

    pageMemC<mzComStringC> newNames;
    m3dGeomOpBaseC& listNode = list;
    for (metaTreePtrT child = metaApi::getFirstChild(history.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        m3dFeatGenC alternate(child, 0);
        newNames.append(geomOpName(alternate));
        listNode.insertNode(getNodeHandle(), 0, child, 1);
    }

    const pageMemC<mzComStringC> deleted = namesToDelete(list, name);
    if (const metaTreePtrT part = listNode.ancestorByKey(mzComStringC("PART", -1)); part != 0) {
        m3dDocumentC(part, 0).getDetailLevel().updateExcludeFeatureLists(name, newNames);
    }
    // Last found first; the feature itself (the first entry) goes last, by its own node, so that
    // another child of the same name is never taken for it.
    for (uint64_t i = deleted.count(); i > 1; --i) {
        m3dFeatGenC victim = list.directChildNamed(deleted.at(i - 1));
        if (victim.hasNode() && victim.getNodeHandle() != getNodeHandle()) {
            victim.detach(1);
        }
    }
    detach(1);
    return true;
}

void m3dFeatGenC::expandIfDrafted() {
    if (isDraftedFeature(*this) && hasAlternateHistory()) {
        (void)replaceByAlternateHistory();
    }
}
