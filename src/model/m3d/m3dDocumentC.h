// m3dDocumentC, the 3D document (part, assembly or parametric document): the family base through
// which the document operations reach the class registered for the document's keyword.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/m2d/mDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A 3D document; its geometry part and its document part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dDocumentC : public m3dGeomOpBaseC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "m3dDocumentC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dDocumentC() = default;
    ~m3dDocumentC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
