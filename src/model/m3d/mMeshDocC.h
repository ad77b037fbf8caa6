// mMeshDocC, the mesh document: the family base through which the document operations of a mesh
// document reach the class registered for its keyword.
#pragma once

#include "model/m3d/mMesh3dBaseC.h"

#include "model/m2d/mDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A mesh document; its mesh part and its document part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class mMeshDocC : public mMesh3dBaseC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "mMeshDocC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mMeshDocC() = default;
    ~mMeshDocC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
