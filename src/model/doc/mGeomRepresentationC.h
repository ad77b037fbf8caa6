// mGeomRepresentationC, a geometry representation of a document: the family base through which the
// representation operations (scale, transform, unit base, content) reach the class registered for
// its keyword.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A geometry representation of any kind. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
///
/// The representation operations (slots 0 to 3). The base versions hand the call to the class
/// registered for the node's tag in family "mGeomRepresentationC": that class's prototype of the
/// calling thread is bound to the node for the call and bound back afterwards, also when the call
/// throws, and its result is answered. When no class takes the node (an empty façade, a node
/// without tag, an unregistered tag, a class without its own version) the base answers the
/// neutral result given with each operation.
class mGeomRepresentationC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mGeomRepresentationC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mGeomRepresentationC() = default;
    /// Views (owns 0) or owns the node.
    mGeomRepresentationC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    ~mGeomRepresentationC() override = default;

    /// Slot 0: multiplies the representation's lengths by the factor; neutral: 0.
    virtual int32_t scale(double factor);
    /// Slot 1: moves the representation by the matrix (row vectors); neutral: 0.
    virtual int32_t transform(const matrixC4x4<double>& matrix);
    /// Slot 2: tells the representation the document's new unit base (the unit itself, not a
    /// factor; recursive: also the documents it holds); neutral: nothing.
    virtual void setUnitBase(double unitBase, bool recursive);
    /// Slot 3: the representation's content; neutral: a view without node.
    virtual metaObjectC getContent();

    /// The tag of the content that getContent answers; the empty text when there is none or
    /// its node has no tag.
    mzComStringC contentTypeName();

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
