// m3dParamEntityC, the base of every entity of a parametric catalogue document: the family base
// through which the entity operations reach the class registered for an entity's keyword.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

class m3dParamDocumentC;

/// A parametric entity of any kind. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dParamEntityC : public m3dGeomOpBaseC {
public:
    static constexpr const char kFamilyName[] = "m3dParamEntityC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dParamEntityC() = default;
    /// Views (owns 0) or owns the node.
    m3dParamEntityC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dParamEntityC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    ~m3dParamEntityC() override = default;

    /// A view (not owning) of the parametric document the entity belongs to: the nearest
    /// ancestor tagged exactly "PDOC", from the parent up (a PDOC node itself finds an
    /// enclosing one). No node when there is none or the entity has no node; every document
    /// operation then gives its empty result.
    m3dParamDocumentC ownerDocument() const;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
