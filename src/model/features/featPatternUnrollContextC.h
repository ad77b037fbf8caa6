// featPatternUnrollContextC, the working set of one pattern unrolling: the datum planes, sketch
// copies and feature copies made for the pattern's instances, held as free nodes outside the
// model tree until they are emitted, cloned, into a collection.
#pragma once

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class m3dFeatureBaseCollectionC;

/// The planes ("PLANE" children), sketches ("SKETCH" children) and feature copies (any tag, in
/// the order made) live under three free nodes owned by the context and released with it; the
/// model tree changes only through emitInto. The pattern's NAME, given at construction, prefixes
/// the names of what is made. The context also remembers the frames of the planes it made and
/// of the planes of the collection it searched, and the names taken in that collection, so that
/// each lookup costs no tree reads: those are read once per run (reset forgets them). A plain
/// working object of one thread; not copyable.
class featPatternUnrollContextC {
public:
    explicit featPatternUnrollContextC(const mzComStringC& patternName);
    featPatternUnrollContextC(const featPatternUnrollContextC&) = delete;
    featPatternUnrollContextC& operator=(const featPatternUnrollContextC&) = delete;
    ~featPatternUnrollContextC() = default;

    /// The pattern's NAME.
    const mzComStringC& name() const { return m_name; }

    /// Removes every plane, sketch and feature copy, and forgets what was read of a collection.
    void reset();

    /// A plane for the frame: with force a new absolute plane (NAME name, MAT frame, TYP
    /// "ABS_PLANE") appended to the planes. Otherwise the first plane E that matches, where E
    /// matches when |nE · (oE − oT)| < 1e-8 and every coordinate of nE and nT differs by at most
    /// 1e-8 (n row 2, o row 3; E's MAT the identity unless 16 numbers): first among the "PLANE"
    /// children at positions 0 to count − 1 of the collection (the features before the pattern),
    /// then among the planes made so far; a new plane as with force when none matches. A plane
    /// found keeps its own name. A view, not owning.
    m3dPlaneC findOrCreatePlane(const m3dFeatureBaseCollectionC& collection, int32_t count,
                                const mzComStringC& planeName, const mat4x4d& frame, bool force);
    /// A copy of the sketch moved by the matrix (m3dSketchC::transform), named name and placed on
    /// the plane of that name (any face placement removed), appended to the sketches; a view of
    /// it. A view without node, and nothing made, for a source without node.
    m3dSketchC copySketch(const m3dSketchC& source, const mzComStringC& copyName,
                          const mat4x4d& matrix, const mzComStringC& planeName);
    /// Takes the free node (a feature copy) as the last of the feature copies.
    void appendItem(metaTreePtrT node);
    /// wanted when no feature of the collection (nested histories included) and no feature copy
    /// made so far has that NAME; else wanted + "_2", "_3" …, the smallest that is free. The
    /// name answered counts as taken from then on.
    mzComStringC freeFeatureName(const m3dFeatureBaseCollectionC& collection,
                                 const mzComStringC& wanted);

    /// Clones of the planes, then of the sketches, then of the feature copies, each group in the
    /// order made, inserted into the target directly after the reference node when one is given,
    /// else before the target's first children. When the target is an "ITEMS" directly under a
    /// part and something was emitted, every level-of-detail exclusion list naming the pattern
    /// names the emitted objects in its place, in that order. The context keeps its contents.
    void emitInto(m3dFeatureBaseCollectionC& target, metaTreePtrT reference);

    int32_t planeCount() const { return m_planes.count(); }
    m3dPlaneC planeAt(int32_t index) const { return m_planes.at(index); }
    int32_t sketchCount() const { return m_sketches.count(); }
    m3dSketchC sketchAt(int32_t index) const { return m_sketches.at(index); }
    int32_t itemCount() const { return m_items.count(); }
    /// The first feature copy as a feature; a view without node when there is none.
    m3dFeatGenC firstItem() const { return m3dFeatGenC(m_items.first(), 0); }

private:
    // A plane's node with the two rows the match compares.
    struct planeFrameS {
        metaTreePtrT node = 0;
        vec3d normal;
        vec3d origin;
    };

    // The matching plane of the list; 0 when none matches.
    static metaTreePtrT findMatch(const std::vector<planeFrameS>& planes, const mat4x4d& frame);
    // Reads the planes at positions 0 to count − 1 of the collection unless they were read for
    // that collection and count already.
    void readCollectionPlanes(const m3dFeatureBaseCollectionC& collection, int32_t count);
    // Reads every NAME of the collection and its existing histories unless already read.
    void readTakenNames(const m3dFeatureBaseCollectionC& collection);

    mzComStringC m_name;
    metaObjKeyContainerTemplateC<m3dPlaneC> m_planes;
    metaObjKeyContainerTemplateC<m3dSketchC> m_sketches;
    metaObjListContainerC m_items;
    std::vector<planeFrameS> m_madePlanes;
    std::vector<planeFrameS> m_collectionPlanes;
    metaTreePtrT m_readCollection = 0;
    int32_t m_readCount = -1;
    bool m_namesRead = false;
    std::set<std::string> m_takenNames;
};
