// mRCClassInstancePropertyC, a property value of a runtime class instance, with its four kinds:
// double ("RCIPD"), text ("RCIPS"), class-valued ("RCIPCLASS") and array ("RCIPA").
#pragma once

#include "model/rc/mRCBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mRCClassInstanceC;
class mRCClassInstanceArrayDataC;

/// An instance property of any kind (the tag of its node is its kind), with a NAME and, for
/// doubles and texts, a VALUE and an expression EXPR. Default-constructed it views no node (the
/// element of property lists). Owns bit and copy rule as metaObjectC.
class mRCClassInstancePropertyC : public mRCClassPropertyBaseC {
public:
    mRCClassInstancePropertyC() = default;
    mRCClassInstancePropertyC(metaTreePtrT node, int32_t owns)
        : mRCClassPropertyBaseC(node, owns) {}
    ~mRCClassInstancePropertyC() override = default;

    /// Writes EXPR (created when missing); nothing on a façade without node.
    void setExpression(const mzComStringC& expression);

protected:
    mRCClassInstancePropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassPropertyBaseC(other, ownsOverride) {}
};

/// A double property ("RCIPD"): NAME, the double VALUE, EXPR.
class mRCClassInstanceDoublePropertyC : public mRCClassInstancePropertyC {
public:
    /// Over the node of another façade by the copy rule; the tag is not checked.
    mRCClassInstanceDoublePropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassInstancePropertyC(other, ownsOverride) {}
    ~mRCClassInstanceDoublePropertyC() override = default;

    static mzComStringC keyword();
};

/// A text property ("RCIPS"): NAME, the text VALUE, EXPR.
class mRCClassInstanceStringPropertyC : public mRCClassInstancePropertyC {
public:
    /// Over the node of another façade by the copy rule; the tag is not checked.
    mRCClassInstanceStringPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassInstancePropertyC(other, ownsOverride) {}
    ~mRCClassInstanceStringPropertyC() override = default;

    static mzComStringC keyword();
    /// Writes the text VALUE (created when missing); nothing on a façade without node.
    void setValue(const mzComStringC& value);
};

/// A class-valued property ("RCIPCLASS"): NAME and the nested instance RCCINS that is its value.
class mRCClassInstanceClassPropertyC : public mRCClassInstancePropertyC {
public:
    /// Over the node of another façade by the copy rule; the tag is not checked.
    mRCClassInstanceClassPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassInstancePropertyC(other, ownsOverride) {}
    ~mRCClassInstanceClassPropertyC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the RCCINS child, created empty when missing.
    mRCClassInstanceC getInstance();
    /// The RCCINS child (created) takes the content of the instance's node: its children are
    /// replaced by copies of the instance's. Nothing when either has no node.
    void setInstance(const mRCClassInstanceC& instance);
};

/// An array property ("RCIPA"): NAME, TYPE (the keyword of the element kind, or ""), SUBTYPE
/// (class elements only) and the elements RCIPAP.
class mRCClassInstanceArrayPropertyC : public mRCClassInstancePropertyC {
public:
    /// Over the node of another façade by the copy rule; the tag is not checked.
    mRCClassInstanceArrayPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassInstancePropertyC(other, ownsOverride) {}
    ~mRCClassInstanceArrayPropertyC() override = default;

    static mzComStringC keyword();
    /// Write TYPE and SUBTYPE (created when missing); the 8-bit form takes Latin-1 text.
    void setType(const mzComStringC& type);
    void setType(const char* type);
    void setSubType(const mzComStringC& subType);
    /// A view (not owning) of the RCIPAP child, created empty when missing.
    mRCClassInstanceArrayDataC getArrayData();
};
