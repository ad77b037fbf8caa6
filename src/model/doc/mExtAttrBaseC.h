// mExtAttrBaseC, an extended attribute: the family base through which an attribute's value reaches
// the class registered for its kind ("EXTATTRSTR", "EXTATTRVAL", "EXTATTRVAR").
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// An extended attribute of any kind: a node whose "NAME" string is the attribute's name and whose
/// "VALUE" is a text ("EXTATTRSTR", "EXTATTRVAR") or a number ("EXTATTRVAL"); optional "CUSTOM",
/// "DATATYPE", "UNIT" and "TYPE" children are for the CAD-side writers. Reading "NAME" or "VALUE"
/// appends the child empty when it is missing. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none. One thread at a time uses one façade;
/// dispatch uses the calling thread's prototypes.
class mExtAttrBaseC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mExtAttrBaseC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    mExtAttrBaseC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mExtAttrBaseC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mExtAttrBaseC() override = default;

    /// The value as text, by the node's kind. The base version hands the call to the class
    /// registered for the node's tag in family "mExtAttrBaseC" (its prototype bound to the node
    /// for the call and bound back, also when the call throws); "" when no class takes the node.
    virtual mzComStringC valueString();

    /// The "NAME" string; "" when it holds no text.
    mzComStringC getName();
    /// The "VALUE" number; 0 with found 0 when it holds no number.
    double getValue(int32_t* found = nullptr);
    /// Writes the text as the "VALUE" string.
    void setValue(const mzComStringC& text);

protected:
    /// The "VALUE" string; "" when it holds no text.
    mzComStringC valueText();

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};
