// The dimensions of a 2D document: one dimension (m2dDimBaseC, any tag) with its reference points
// "DIMREFS" / "DIMREF" and its drawn form "EXPLDIMS", and the document's list of dimensions
// "DIMS". Their lengths and positions are kept in step when the document is scaled or moved.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// One reference of a dimension: "POINT" (x, y), the reference point, and "DIMRAD", a radius
/// belonging to it. Getters append their child empty when missing and read 0; found (may be
/// null) is 1 when a number is stored; the has-tests create nothing. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m2dDimRefC : public m2dBaseObjC {
public:
    m2dDimRefC() = default;
    m2dDimRefC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    ~m2dDimRefC() override = default;

    /// "DIMREF", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DIMREF"); }

    double getRefRadius(int32_t* found = nullptr);
    void setRefRadius(double radius);
    bool hasRefRadius() const;
};

/// The references of a dimension, its "DIMREF" children. Owns bit, copy rule, child-node cache
/// and threads as metaObjKeyContainerC.
class m2dDimRefsC : public metaObjKeyContainerTemplateC<m2dDimRefC>, public m2dBaseObjC {
public:
    m2dDimRefsC() = default;
    m2dDimRefsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m2dBaseObjC(node, owns) {}
    ~m2dDimRefsC() override = default;

    /// "DIMREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DIMREFS"); }

    /// The number of "DIMREF" children.
    int32_t refCount() const { return count(); }
    /// A view of the index-th "DIMREF"; a view without node outside 0 .. refCount - 1.
    m2dDimRefC refAt(int32_t index) const { return at(index); }
};

/// The drawn form of a dimension or of a document's dimensions: its children, any tag, are 2D
/// shapes (lines, arcs, texts ...). Owns bit, copy rule, child-node cache and threads as
/// metaObjListContainerC.
class m2dExplodedDimsC : public mBaseShapes2dC, public m2dBaseObjC {
public:
    m2dExplodedDimsC() = default;
    m2dExplodedDimsC(metaTreePtrT node, int32_t owns)
        : mBaseShapes2dC(node, owns), m2dBaseObjC(node, owns) {}
    ~m2dExplodedDimsC() override = default;

    /// "EXPLDIMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("EXPLDIMS"); }

    /// The node seen as a plain façade (its shape list part).
    const metaObjectC& object() const { return static_cast<const mBaseShapes2dC&>(*this); }
};

/// One dimension, a child of "DIMS" under any tag: its point "POINT", arrow size "DIMARSZ", font
/// size "DIMFNTSZ", references "DIMREFS", drawn form "EXPLDIMS" and a reference "MOREF" to one
/// shape. Getters append their child empty when missing (a number reads 0, found 1 when one is
/// stored); the has-tests create nothing.
///
/// transform and scale are virtual, in that order. Both first hand the call to the class
/// registered for the node's tag in the family "m2dDimBaseC" (that class's prototype of the
/// calling thread, bound for the call); when no class takes it (the system registers none) they
/// run their own steps. Owns bit and copy rule as metaObjectC.
class m2dDimBaseC : public m2dBaseObjC {
public:
    static constexpr const char kFamilyName[] = "m2dDimBaseC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m2dDimBaseC() = default;
    m2dDimBaseC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    ~m2dDimBaseC() override = default;

    /// Moves "POINT" (appended when missing, read as (0, 0) unless it holds exactly two numbers)
    /// and every reference's "POINT" likewise as the row vector (x, y, 1) times the matrix, and
    /// every shape of "EXPLDIMS"; sizes and radii stay. 1.
    virtual int32_t transform(const matrixC3x3<double>& matrix);
    /// Multiplies "DIMARSZ", "DIMFNTSZ" and "POINT" where present, every reference's "POINT"
    /// (appended when missing) and its "DIMRAD" where present, and every shape of "EXPLDIMS" by
    /// the factor. 1.
    virtual int32_t scale(double factor);

    /// Views (not owning) of "DIMREFS" and "EXPLDIMS".
    m2dDimRefsC getRefs();
    m2dExplodedDimsC getExplodedDims();
    double getArrowSize(int32_t* found = nullptr);
    void setArrowSize(double size);
    bool hasArrowSize() const;
    double getFontSize(int32_t* found = nullptr);
    void setFontSize(double size);
    bool hasFontSize() const;
    /// A view (not owning) of "POINT".
    mObjPoint2dC getPoint();
    bool hasPoint() const;
    /// A view (not owning) of the node that "MOREF" references; a view without node when it is
    /// not found.
    m2dShapeBaseC getRefShape();
    /// Makes "MOREF" reference the node (none for 0).
    void setRefShape(metaTreePtrT node);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The dimensions of a document, "DIMS": every child, whatever its tag, is a dimension. Owns bit,
/// copy rule, child-node cache and threads as metaObjListContainerC.
class m2dDimsC : public m2dBaseObjC, public metaObjListObjectCommonBaseTemplateC<m2dDimBaseC> {
public:
    m2dDimsC() = default;
    m2dDimsC(metaTreePtrT node, int32_t owns)
        : m2dBaseObjC(node, owns), metaObjListObjectCommonBaseTemplateC(node, owns) {}
    ~m2dDimsC() override = default;

    /// "DIMS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DIMS"); }

    /// A view of the child at the index; found (may be null) is 1 when there is one, else 0 and
    /// the view has no node.
    m2dDimBaseC dimAt(int32_t index, int32_t* found = nullptr) const;
    /// Scales / transforms every dimension (their number read again before each). 1.
    int32_t scaleDims(double factor);
    int32_t transformDims(const matrixC3x3<double>& matrix);
};
