// m3dGeomOpBaseC, the base of every 3D model class that can be scaled and transformed: the family
// base through which those operations reach the class registered for a node's keyword, the walk
// that hands them on to a node's children, and the standard children of every 3D object.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

class m3dAnnotationSetThreadC;
class m3dAnnotationSetsC;
class m3dFeatMirrorBaseFeatsC;
class m3dFeatParamFieldC;
class m3dFeatPatternBaseFeatC;
class m3dFeatureBaseCollectionC;
class m3dPartC;
class m3dSketchC;
class metaObjDoubleNodeC;

/// A 3D model node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none. One thread at a time uses one façade; dispatch uses the calling thread's
/// prototypes, so façades of different trees may dispatch on several threads at once.
class m3dGeomOpBaseC : public m3dBaseObjC {
public:
    static constexpr const char kFamilyName[] = "m3dGeomOpBaseC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dGeomOpBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dGeomOpBaseC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dGeomOpBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m3dBaseObjC(other, ownsOverride) {}
    ~m3dGeomOpBaseC() override = default;

    // Slot 0 and 1. The base versions hand the call to the class registered for the node's tag in
    // family "m3dGeomOpBaseC" (its prototype bound to the node for the call and bound back, also
    // when the call throws) and answer its result; 0 when no class takes the node (an empty
    // façade, a node without tag, an unregistered tag, a class without its own version). The
    // concrete versions answer 1 when done.

    /// Multiplies every point and length of the object by the factor; directions stay.
    virtual int32_t scale(double factor);
    /// Maps the object's points by the matrix (translation included) and its directions by its
    /// linear part.
    virtual int32_t transform(const matrixC4x4<double>& matrix);

    // ---- the arguments of scale and transform ----------------------------------------------
    // The one check that the dispatch of both operations, the documents, the containers and the
    // features ask before they touch anything: a refused argument changes nothing anywhere and
    // the operation answers 0, with an error line in the log.

    /// A factor that can multiply lengths: a finite number above 0 (0 would collapse every
    /// length, a negative factor mirror them, a NaN or an infinity spread into all of them).
    static bool isUsableScaleFactor(double factor);
    /// A matrix whose sixteen elements are all finite (a NaN or an infinity would leave values
    /// the tree cannot write).
    static bool isUsableTransform(const matrixC4x4<double>& matrix);
    /// True, with an error line naming the operation and the factor, when the factor is not
    /// usable.
    static bool refusesScaleFactor(const char* operation, double factor);
    /// True, with an error line naming the operation, when the matrix is not usable.
    static bool refusesTransform(const char* operation, const matrixC4x4<double>& matrix);

    // ---- the walk over the children (m3dGeomOpBaseC_children.cpp) -------------------------

    /// Calls scale(factor) on every child whose tag equals the keyword (every child for the empty
    /// keyword; tags compare case-sensitively), each through the calling thread's prototype of the
    /// class registered for the child's tag in this family, bound to the child for the call and
    /// bound back afterwards (also when it throws). A child without class is skipped; the
    /// children's results are not used. The walk follows the chain of siblings it started on,
    /// also while the operations add nodes, and visits each node once. A refused factor (see
    /// geomOpArgumentsC) walks nothing and answers false; else true.
    bool scaleChildren(double factor, const mzComStringC& keyword) const;
    /// The same with transform(matrix).
    bool transformChildren(const matrixC4x4<double>& matrix, const mzComStringC& keyword) const;
    /// The scale and transform of a list whose children are geometry objects: every child walked
    /// as above; 1 whatever the children answer, 0 for a refused factor or matrix.
    int32_t scaleListChildren(double factor) const;
    int32_t transformListChildren(const matrixC4x4<double>& matrix) const;

    // ---- standard children (m3dGeomOpBaseC_children.cpp) ----------------------------------
    // The getters answer a view (not owning) of the first child with the keyword, appended empty
    // as the last child when missing; on an empty façade they create nothing and answer an empty
    // view. The tests only look.

    /// "ANNOTATIONSETS" (include m3dAnnotationSetsC.h to use the result).
    m3dAnnotationSetsC getAnnotationSets();
    bool hasAnnotationSets() const;
    /// The thread set: when an "ANNOTATIONSETS" child exists, its "ANNOTATIONSETTHREAD" child
    /// (appended empty when missing), not owning; else a set without node, and nothing is made
    /// (model/features/m3dGeomOpBaseC_annotations.cpp; include m3dAnnotationSetThreadC.h).
    m3dAnnotationSetThreadC getThreadAnnotationSet();
    /// "MAT", the placement.
    mObjMatrix4x4C getMatrixNode();
    /// The text of "NAME" (appended when missing) into text, which is answered; "" when the child
    /// holds no text (or the façade is empty). found, when given, is 1 when a text was read.
    mzComStringC& getName(mzComStringC& text, int32_t* found = nullptr);

    // ---- the face colour (model/features/m3dGeomOpBaseC_faceColour.cpp) ------------------
    // The colour of the faces a feature (or part) makes: an annotation of the node's sets whose
    // payload is an instance of "SYS_FaceAttributeColor" with the double properties "R", "G" and
    // "B", stored and read unchanged (nothing checks their range). Entries are chosen alike by
    // the reader and the writers: their payload read back and its class name compared exactly, in
    // every set of "ANNOTATIONSETS".

    /// True when exactly one colour entry exists; the three values (a missing one reads 0) are
    /// then written to colour, which otherwise stays untouched. Creates nothing when the node has
    /// no "ANNOTATIONSETS" (it appends empty "FACD" children to entries that lack one).
    bool getFaceColour(double (&colour)[3]);
    /// Removes every colour entry from every set, then appends one new "ANNOTATIONFEAT" entry
    /// holding the colour to the "ANNOTATIONSETFEAT" set (both sets appended when missing), so
    /// that getFaceColour answers exactly these values. Nothing on an empty façade.
    void setFaceColour(const double (&colour)[3]);
    /// Removes every colour entry from every set; true when one was removed. False, with nothing
    /// created, when the node has no "ANNOTATIONSETS"; otherwise an "ANNOTATIONSETFEAT" set is
    /// appended when missing.
    bool removeFaceColour();

    // ---- the keys common to features (model/features/m3dGeomOpBaseC_keys.cpp) ------------
    // Writers append the key when missing; nothing on an empty façade.

    /// "NAME" as a string.
    void setName(const mzComStringC& name);
    void setName(const char* name);
    /// "TYP" as a name token; setTypeExtrude / setTypeRotate write "EXTRUDE" / "ROTATE".
    void setType(const mzComStringC& keyword);
    void setTypeExtrude();
    void setTypeRotate();
    /// "USED", the name of the feature this one is built from (appended when missing).
    mzComStringC getUsed(int32_t* found = nullptr);
    void setUsed(const mzComStringC& name);
    /// The collection holding this node: its parent viewed as a collection (not owning),
    /// whatever the parent's tag; an empty collection for an empty façade or a root (include
    /// model/features/m3dFeatureBaseCollectionC.h to use the result).
    m3dFeatureBaseCollectionC getParentCollection() const;

    // ---- the parameter record and profile of body features --------------------------------
    // (model/features/m3dGeomOpBaseC_param.cpp; include model/features/m3dFeatParamFieldC.h and
    // model/features/m3dSketchC.h to use the results.) PARAM and USED are appended when missing.

    /// PARAM as the body features' parameter record.
    m3dFeatParamFieldC getParamField();
    /// PARAM's first child as a number: the extent as stored, whatever the other values.
    metaObjDoubleNodeC getParam();
    /// The direction mode of PARAM (m3dFeatParamFieldC::getAxisIndex).
    int32_t getParamAxisIndex();
    /// PARAM rewritten with the extent (m3dFeatParamFieldC::setValue).
    void setParamValue(double extent);
    /// PARAM rewritten with the flags of the mode (m3dFeatParamFieldC::setAxisIndex).
    void setParamAxisIndex(int32_t mode);
    /// The profile sketch: findSketchInCollection over the collection that holds this node.
    m3dSketchC findFeatureSketch();
    /// A sketch view over the feature of the collection (nested histories included) whose NAME
    /// is this node's USED; a view without node when there is none.
    m3dSketchC findSketchInCollection(const m3dFeatureBaseCollectionC& collection);

    // ---- feature patterns (model/features/m3dGeomOpBaseC_pattern.cpp; include
    // model/features/m3dFeatPatternBaseFeatC.h and model/m3d/m3dPartC.h to use the results) ---

    /// A pattern's "FPBASEFEAT" (appended when missing), not owning.
    m3dFeatPatternBaseFeatC getPatternBaseFeature();
    /// The face colour of a pattern: its own when it has one (getFaceColour), else its base
    /// feature's; colour is written only when true is answered.
    bool getPatternFaceColour(double (&colour)[3]);
    /// The parent of the node viewed as a part (the tag is not checked); a view without node at
    /// the root or for an empty façade (m3dPartC::ofParentNode).
    m3dPartC getParentPart() const;

    // ---- mirror features (model/features/m3dGeomOpBaseC_mirror.cpp; include
    // model/features/m3dFeatMirrorBaseFeatC.h to use the result) ---------------------------

    /// A mirror's "FPBASEFEATS" (appended when missing), not owning.
    m3dFeatMirrorBaseFeatsC getMirrorBaseFeatures();
    /// The "MIRRORPLANENAME" string (appended when missing), "" when it holds none; found, when
    /// given, is 1 when a text was read.
    mzComStringC getMirrorPlaneName(int32_t* found = nullptr);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The whole check of one scale or transform of an object, held for the operation's length: the
/// factor or matrix (as refusesScaleFactor and refusesTransform) and then the values the
/// operation would write: a finite factor or matrix whose results would not be finite (a number
/// of the object's subtree times the factor, or mapped by the matrix, beyond the largest double)
/// is refused too, with an error line, and nothing may change. While a check of an operation
/// holds, the checks of the same operation on the nodes it reaches do not walk their subtrees
/// again (the outer walk covered them). Used by one thread.
class geomOpArgumentsC {
public:
    geomOpArgumentsC(const metaObjectC& object, const char* operation, double factor);
    geomOpArgumentsC(const metaObjectC& object, const char* operation,
                     const matrixC4x4<double>& matrix);
    ~geomOpArgumentsC();
    geomOpArgumentsC(const geomOpArgumentsC&) = delete;
    geomOpArgumentsC& operator=(const geomOpArgumentsC&) = delete;

    /// True when the operation must change nothing and answer 0.
    bool refused() const { return m_refused; }

private:
    bool m_refused = false;
    bool m_opensScope = false;
};

/// The feature's "NAME" text as a value (see m3dGeomOpBaseC::getName).
mzComStringC geomOpName(m3dGeomOpBaseC& object);
/// The calling thread's prototype of the class registered in family "m3dGeomOpBaseC" for the tag,
/// held by the lease for one use (lease.as<m3dGeomOpBaseC>()); an empty lease when none is.
metaObjectPrototypeLeaseC geomOpPrototypeForTag(const mzComStringC& keyword);
/// The same for the tag of the node; an empty lease for node 0 and a node without tag.
metaObjectPrototypeLeaseC facadeOfNode(metaTreePtrT node);
