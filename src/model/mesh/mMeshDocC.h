// mMeshDocC, the mesh document: the family base through which the document operations of a mesh
// document (unit base, transform, scale, preferences) reach the class registered for its
// keyword, and the lookup of that class.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"
#include "model/mesh/mMeshPrefsC.h"

#include "model/m2d/mDocumentC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

class mMeshDocC;
class mMeshSizeC;

/// A node with the calling thread's prototype of the class registered for its tag in family
/// "mMeshDocC"; the prototype is null when the node has no tag or the tag no class there.
struct mMeshDocFacadeS {
    mMeshDocC* prototype = nullptr;
    metaTreePtrT node = 0;
};

/// A mesh document; its mesh part and its document part view one node (reach the node through
/// object()). Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none. One thread at a time uses one façade.
///
/// The document operations (slots 0 to 3). The base versions hand the call to the class
/// registered for the node's tag in family "mMeshDocC" ("MESHPART", "MESHASM"): that class's
/// prototype of the calling thread is bound to the node for the call and bound back afterwards,
/// also when the call throws. When no class takes the node (an empty façade, a node without tag,
/// an unregistered tag, the prototype itself) the base does nothing; getPreferences then answers
/// preferences without node.
class mMeshDocC : public mMesh3dBaseC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "mMeshDocC";
    /// The registry index of the family (looked up once per process, -1 until then).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }
    static int32_t familyIndex() { return familyIndex(kFamilyName); }
    /// The calling thread's prototype of the class registered for the tag in the family; null
    /// when there is none. Valid until the next server stop.
    static mMeshDocC* prototypeForTag(const mzComStringC& tag);
    /// The node with the prototype of its tag's class (see mMeshDocFacadeS).
    static mMeshDocFacadeS facadeOfNode(metaTreePtrT node);

    mMeshDocC() = default;
    /// Views (owns 0) or owns the node.
    mMeshDocC(metaTreePtrT node, int32_t owns) : mMesh3dBaseC(node, owns), mDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mMeshDocC(const metaObjectC& other, int32_t ownsOverride)
        : mMesh3dBaseC(other, ownsOverride), mDocumentC(other, ownsOverride) {}
    ~mMeshDocC() override = default;

    using mMesh3dBaseC::object;

    /// "MESHSIZE" (appended empty when missing; nothing for an empty façade).
    mMeshSizeC getSize();
    /// Maps the "MESHSIZE" box by the matrix when there is one; an absent one stays absent.
    void transformSizeIfPresent(const matrixC4x4<double>& matrix);
    /// Whether the node's own tag is "MESHASM" / "MESHPART" (false without a tag).
    bool isAssembly() const;
    bool isPart() const;

    // ---- document operations (mMeshDocC.cpp: the dispatching base versions) ----------------

    /// Slot 0: changes the unit base to unitBase and multiplies the lengths by old / new
    /// (recursive: an assembly also tells its members' documents).
    virtual void setUnitBase(double unitBase, bool recursive);
    /// Slot 1: moves the document by the matrix (row vectors).
    virtual void transform(const matrixC4x4<double>& matrix);
    /// Slot 2: multiplies the document's lengths by the factor.
    virtual void scale(double factor);
    /// Slot 3: the document's preferences block.
    virtual mMeshPrefsC getPreferences();

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
