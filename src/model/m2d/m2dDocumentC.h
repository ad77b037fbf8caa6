// m2dDocumentC, the 2D document, a drawing or a figure: the family base through which the document
// operations of a DRAWING or FIGURE node reach the class registered for it.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/mDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// A 2D document; its drawing part and its document part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m2dDocumentC : public m2dBaseObjC, public mDocumentC {
public:
    static constexpr const char kFamilyName[] = "m2dDocumentC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m2dDocumentC() = default;
    ~m2dDocumentC() override = default;

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
