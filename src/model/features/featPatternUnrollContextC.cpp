// featPatternUnrollContextC: the planes, sketch copies and feature copies of one unrolling and
// their emission into a collection (see featPatternUnrollContextC.h).

#include "model/features/featPatternUnrollContextC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/patternGeometry.h"

#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dPartDetailLevelC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

using patternGeometry::placementOf;
using patternGeometry::row;

namespace {

// A new free node with an empty tag, to be owned by its container.
metaTreePtrT newHolder() {
    return metaObjectC::createKeyNode(mzComStringC(), 0).getNodeHandle();
}

mzComStringC nodeName(metaTreePtrT node) {
    mzComStringC name;
    m3dGeomOpBaseC(node, 0).getName(name);
    return name;
}

} // namespace

// Three separate holders let emitInto put out planes, sketches and feature copies as groups,
// whatever the order in which they were made.
featPatternUnrollContextC::featPatternUnrollContextC(const mzComStringC& patternName)
    : m_name(patternName), m_planes(newHolder(), 1), m_sketches(newHolder(), 1),
      m_items(newHolder(), 1) {}

// Nodes and remembered data must go together: m_madePlanes holds handles of nodes under m_planes,
// and a handle left behind would let findMatch return a removed plane. The pattern's name stays.
void featPatternUnrollContextC::reset() {
    m_planes.removeAllByKey(m3dPlaneC::keyword());
    m_sketches.removeAllByKey(m3dSketchC::keyword());
    // Feature copies can have any tag, so they are removed as children and not by key.
    m_items.removeChildren();
    m_madePlanes.clear();
    m_collectionPlanes.clear();
    m_readCollection = 0;
    // No real count is -1, so the next readCollectionPlanes with a count of 0 or more reads
    // afresh.
    m_readCount = -1;
    m_namesRead = false;
    m_takenNames.clear();
}

metaTreePtrT featPatternUnrollContextC::findMatch(const std::vector<planeFrameS>& planes,
                                                  const mat4x4d& frame) {
    const vec3d normal = row(frame, 2);
    const vec3d origin = row(frame, 3);
    for (const planeFrameS& plane : planes) {
        // Tests whether the frame's origin lies in the plane, not whether the origins agree. For a
        // plane through (0, 0, 0) with normal (0, 0, 1), a frame at (5, 3, 0) with the same normal
        // matches, while one at (5, 3, 2) is 2 off and does not. A turn about the normal is
        // ignored too, but an opposite normal fails, its z differing by 2.
        if (std::fabs(dot3(plane.normal, plane.origin - origin)) < 1e-8 &&
            std::fabs(normal.x - plane.normal.x) <= 1e-8 &&
            std::fabs(normal.y - plane.normal.y) <= 1e-8 &&
            std::fabs(normal.z - plane.normal.z) <= 1e-8) {
            return plane.node;
        }
    }
    return 0;
}

// The planes are remembered for one pair of collection and count. A different pair replaces them;
// a change inside the same collection goes unnoticed until reset.
void featPatternUnrollContextC::readCollectionPlanes(const m3dFeatureBaseCollectionC& collection,
                                                     int32_t count) {
    const metaTreePtrT node = collection.getNodeHandle();
    if (node == m_readCollection && count == m_readCount) {
        return;
    }
    m_collectionPlanes.clear();
    m_readCollection = node;
    m_readCount = count;
    int32_t position = 0;
    // The position advances for every child, plane or not, because count is a place in the
    // collection and not a number of planes. With the children sketch, plane, body, plane and a
    // count of 3, only the first plane is read.
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0 && position < count;
         child = metaApi::getNext(child), ++position) {
        if (isPlaneHandle(child)) {
            const mat4x4d frame = placementOf(metaObjectC(child, 0));
            m_collectionPlanes.push_back({child, row(frame, 2), row(frame, 3)});
        }
    }
}

m3dPlaneC featPatternUnrollContextC::findOrCreatePlane(const m3dFeatureBaseCollectionC& collection,
                                                       int32_t count, const mzComStringC& planeName,
                                                       const mat4x4d& frame, bool force) {
    if (!force) {
        readCollectionPlanes(collection, count);
        // Planes of the collection win over those made in this run, so a new plane arises only
        // when neither list has a match.
        metaTreePtrT found = findMatch(m_collectionPlanes, frame);
        if (found == 0) {
            found = findMatch(m_madePlanes, frame);
        }
        if (found != 0) {
            return m3dPlaneC(found, 0);
        }
    }
    m3dAbsPlaneC made(planeName, frame, 0);
    const metaTreePtrT node = made.getNodeHandle();
    m_planes.attachNode(node, 0);
    // Recorded for forced planes as well, so a later call without force can share this one, as
    // happens when several instances lie in the same plane.
    m_madePlanes.push_back({node, row(frame, 2), row(frame, 3)});
    return m3dPlaneC(node, 0);
}

// Works on a clone, so the source sketch keeps its place and name. The name is set as given, with
// no check for duplicates: callers obtain it from freeFeatureName first.
m3dSketchC featPatternUnrollContextC::copySketch(const m3dSketchC& source,
                                                 const mzComStringC& copyName,
                                                 const mat4x4d& matrix,
                                                 const mzComStringC& planeName) {
    if (!source.m3dSketchBaseC::hasNode()) {
        return m3dSketchC();
    }
    const metaTreePtrT clone = static_cast<const m3dSketchBaseC&>(source).cloneNode(1);
    // The holder takes the clone before it is edited; the view below works on that same node, so
    // the edits land in the context's copy.
    m_sketches.attachNode(clone, 0);
    m3dSketchC copy(clone, 0);
    copy.transform(matrix);
    static_cast<m3dFeatGenC&>(copy).setName(copyName);
    copy.getSketchOn().setPlaneName(planeName);
    return copy;
}

void featPatternUnrollContextC::appendItem(metaTreePtrT node) {
    m_items.attachNode(node, 0);
}

void featPatternUnrollContextC::readTakenNames(const m3dFeatureBaseCollectionC& collection) {
    // The flag does not record which collection was read: until reset, names are checked against
    // the first collection passed in.
    if (m_namesRead) {
        return;
    }
    m_namesRead = true;
    // Every NAME of the list and of the histories below it, as findFeatureByName searches.
    std::vector<metaTreePtrT> lists{collection.getNodeHandle()};
    // A stack of lists still to visit replaces recursion into nested histories. The order of the
    // visits does not matter, since the names end up in a set.
    while (!lists.empty()) {
        const metaTreePtrT list = lists.back();
        lists.pop_back();
        for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
             child = metaApi::getNext(child)) {
            const metaObjectC feature(child, 0);
            if (const metaTreePtrT name = feature.childNamedAt(mzComStringC("NAME", -1));
                name != 0) {
                m_takenNames.insert(metaObjStrC(name, 0).getString().toUtf8());
            }
            if (const metaTreePtrT history =
                    feature.childNamedAt(m3dFeatAlternateHistoryC::keyword());
                history != 0) {
                lists.push_back(history);
            }
        }
    }
}

mzComStringC featPatternUnrollContextC::freeFeatureName(const m3dFeatureBaseCollectionC& collection,
                                                        const mzComStringC& wanted) {
    readTakenNames(collection);
    mzComStringC name = wanted;
    // The suffix is added to the wanted name, not to the last attempt: with "A" and "A_2" taken,
    // the answer is "A_3" and not "A_2_3".
    for (int32_t suffix = 2; m_takenNames.count(name.toUtf8()) != 0; ++suffix) {
        name = wanted + "_" + mzComStringC::number(suffix);
    }
    // Reserved at once, before any feature bears it, so two requests in a row cannot get the same
    // name.
    m_takenNames.insert(name.toUtf8());
    return name;
}

void featPatternUnrollContextC::emitInto(m3dFeatureBaseCollectionC& target,
                                         metaTreePtrT reference) {
    if (!target.hasNode()) {
        return;
    }
    // Walked from the last object made to the first, each clone put at the front (or right
    // after the reference), so that the target holds them in the order made.
    std::vector<metaTreePtrT> sources;
    // Filled backwards: planes P0 and P1, sketch S0 and feature F0 give the sources F0, S0, P1,
    // P0. As each insertion lands ahead of the one before, the target reads P0, P1, S0, F0, with
    // planes ahead of the sketches placed on them.
    for (int32_t i = m_items.count() - 1; i >= 0; --i) {
        sources.push_back(m_items.childAt(i));
    }
    for (int32_t i = m_sketches.count() - 1; i >= 0; --i) {
        sources.push_back(m_sketches.at(i).m3dSketchBaseC::getNodeHandle());
    }
    for (int32_t i = m_planes.count() - 1; i >= 0; --i) {
        sources.push_back(m_planes.at(i).getNodeHandle());
    }
    m3dGeomOpBaseC& list = target;
    pageMemC<mzComStringC> names;
    // Walks the sources in reverse, so that the names stand in the order the objects have in the
    // target.
    for (auto source = sources.rbegin(); source != sources.rend(); ++source) {
        names.append(nodeName(*source));
    }
    for (const metaTreePtrT source : sources) {
        // A clone is inserted and the original stays under its holder, which is why the context
        // can still be read or emitted again afterwards.
        const metaTreePtrT clone = metaApi::cloneTreeAlt(source);
        if (reference != 0) {
            list.insertNode(0, reference, clone, 0);
        } else {
            // The first child is asked for anew each time, because the previous insertion has
            // become the first.
            list.insertNode(metaApi::getFirstChild(list.getNodeHandle()), 0, clone, 0);
        }
    }
    if (!target.isPartItems() || names.count() == 0) {
        return;
    }
    m3dPartC part = list.getParentPart();
    if (part.object().hasNode()) {
        // The exclusion lists know the pattern by name; swapping in the emitted names keeps its
        // instances excluded at the levels where the pattern was.
        part.getDetailLevel().updateExcludeFeatureLists(m_name, names);
    }
}
