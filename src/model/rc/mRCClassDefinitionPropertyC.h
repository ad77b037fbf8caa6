// mRCClassDefinitionPropertyC, a typed property of a runtime class definition, with its four
// kinds: double ("RCDPD"), text ("RCDPS"), class-valued ("RCDPCLASS") and array ("RCDPA").
#pragma once

#include "model/rc/mRCBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mRCClassDefinitionArrayDataC;

/// A definition property of any kind: the tag of its node is its kind. Every property has a NAME;
/// the kinds add their default value, class name or element type. Reads create the value child
/// empty when it is missing (NAME, DEFVALUE, CLNM, TYPE, SUBTYPE, RCDPAP); the kind tests create
/// nothing. Owns bit and copy rule as metaObjectC.
class mRCClassDefinitionPropertyC : public mRCClassPropertyBaseC {
public:
    mRCClassDefinitionPropertyC(metaTreePtrT node, int32_t owns)
        : mRCClassPropertyBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule; the tag is not checked.
    mRCClassDefinitionPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassPropertyBaseC(other, ownsOverride) {}
    ~mRCClassDefinitionPropertyC() override = default;

    /// True when the node is a name node tagged "RCDPD", "RCDPS", "RCDPCLASS", "RCDPA".
    bool isDouble() const;
    bool isString() const;
    bool isClass() const;
    bool isArray() const;
};

/// A double property ("RCDPD"): NAME and the default value DEFVALUE.
class mRCClassDefinitionDoublePropertyC : public mRCClassDefinitionPropertyC {
public:
    mRCClassDefinitionDoublePropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassDefinitionPropertyC(other, ownsOverride) {}
    ~mRCClassDefinitionDoublePropertyC() override = default;

    static mzComStringC keyword();
    /// DEFVALUE as a double; 0 with found 0 when it holds no number.
    double getDefaultValue(int32_t* found = nullptr);
};

/// A text property ("RCDPS"): NAME and the default value DEFVALUE.
class mRCClassDefinitionStringPropertyC : public mRCClassDefinitionPropertyC {
public:
    mRCClassDefinitionStringPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassDefinitionPropertyC(other, ownsOverride) {}
    ~mRCClassDefinitionStringPropertyC() override = default;

    static mzComStringC keyword();
    /// DEFVALUE as text; "" with found 0 when it holds no text.
    mzComStringC getDefaultValue(int32_t* found = nullptr);
};

/// A class-valued property ("RCDPCLASS"): NAME and CLNM, the class whose instance is its value.
class mRCClassDefinitionClassPropertyC : public mRCClassDefinitionPropertyC {
public:
    mRCClassDefinitionClassPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassDefinitionPropertyC(other, ownsOverride) {}
    ~mRCClassDefinitionClassPropertyC() override = default;

    static mzComStringC keyword();
    /// CLNM as text.
    mzComStringC getClassName(int32_t* found = nullptr);
};

/// An array property ("RCDPA"): NAME, TYPE (the keyword of the element kind), SUBTYPE and the
/// elements RCDPAP.
class mRCClassDefinitionArrayPropertyC : public mRCClassDefinitionPropertyC {
public:
    mRCClassDefinitionArrayPropertyC(const metaObjectC& other, int32_t ownsOverride)
        : mRCClassDefinitionPropertyC(other, ownsOverride) {}
    ~mRCClassDefinitionArrayPropertyC() override = default;

    static mzComStringC keyword();
    mzComStringC getType(int32_t* found = nullptr);
    mzComStringC getSubType(int32_t* found = nullptr);
    /// A view (not owning) of the RCDPAP child, created empty when missing.
    mRCClassDefinitionArrayDataC getArrayData();
};
