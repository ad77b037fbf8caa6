// m3dParamAttributeInstanceC: its attribute's name and type, its value and the model instances
// holding it, and its registration as the class of "PATTRI" nodes (see
// m3dParamAttributeInstanceC.h).

#include "model/param/m3dParamAttributeInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Combines an attribute's definition with the value stored for one use of it. Name and type are
// fetched from the definition on each call, while VALUE is kept as text on this node and converted
// only when a typed getter asks. None of the typed getters checks the attribute's type first, so
// the caller picks the one that fits.
mzComStringC m3dParamAttributeInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAttributeInstanceCInM3dParamEntityC, m3dParamAttributeInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

mzComStringC m3dParamAttributeInstanceC::getName() {
    m3dParamAttributeC attribute = getAttribute();
    mzComStringC name;
    return attribute.getName(name, &metaValueValid);
}

int32_t m3dParamAttributeInstanceC::getType() {
    return getAttribute().getType(&metaValueValid);
}

bool m3dParamAttributeInstanceC::isTextType() {
    return m3dParamAttributeC::isTextTypeCode(getType());
}

bool m3dParamAttributeInstanceC::isDoubleType() {
    return m3dParamAttributeC::isDoubleTypeCode(getType());
}

bool m3dParamAttributeInstanceC::isIntegerType() {
    return m3dParamAttributeC::isIntegerTypeCode(getType());
}

bool m3dParamAttributeInstanceC::isBooleanType() {
    return m3dParamAttributeC::isBooleanTypeCode(getType());
}

mzComStringC m3dParamAttributeInstanceC::getValue(int32_t* found) {
    return paramReferenceAccess::readText(*this, "VALUE", found);
}

mzComStringC m3dParamAttributeInstanceC::getValue() {
    return getValue(&metaValueValid);
}

bool m3dParamAttributeInstanceC::getBoolValue() {
    // Goes through the integer conversion, so "1" and "-3" give true and "0" gives false.
    // metaValueValid is set by reading the text, before the conversion.
    return getValue().toInt() != 0;
}

double m3dParamAttributeInstanceC::getDoubleValue() {
    return getValue().toDouble();
}

int32_t m3dParamAttributeInstanceC::getIntValue() {
    return getValue().toInt();
}

pageMemC<m3dParamModelInstanceC> m3dParamAttributeInstanceC::getModelInstances() {
    pageMemC<m3dParamModelInstanceC> holders;
    const metaTreePtrT self = getNodeHandle();
    // A failed lookup that yields no node would compare equal to a handle of 0, so a view without
    // a node must leave before the loop.
    if (self == 0) {
        return holders;
    }
    m3dParamDocumentC document = ownerDocument();
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = document.getModelInstance(i);
        // Compares node handles, not names or values: a model instance holding a different
        // attribute instance of the same name is left out. getName runs again on every step and
        // rewrites metaValueValid.
        if (instance.findAttributeInstanceByName(getName()).getNodeHandle() == self) {
            holders.append(instance);
        }
    }
    return holders;
}
