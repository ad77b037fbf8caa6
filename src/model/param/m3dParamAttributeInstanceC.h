// m3dParamAttributeInstanceC, the use of an attribute definition in a parametric document
// ("PATTRI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/param/m3dParamTranslationsC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

/// The use of an attribute definition. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dParamAttributeInstanceC : public m3dParamEntityC {
public:
    m3dParamAttributeInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAttributeInstanceC() override = default;

    /// "PATTRI", the tag of its nodes.
    static mzComStringC keyword();

    /// "PATTRIBUTEREF", its attribute.
    PARAM_DECLARE_SINGLE_REFERENCE(Attribute);
    using m3dParamEntityC::getAttribute;

    // ---- name, type and value (m3dParamAttributeInstanceC.cpp) ----------------------------
    /// Its attribute's NAME and TYPE (writing metaValueValid) and type predicates.
    mzComStringC getName();
    int32_t getType();
    bool isTextType();
    bool isDoubleType();
    bool isIntegerType();
    bool isBooleanType();
    /// VALUE as text; "" with found 0 when it holds none. The form without flag writes
    /// metaValueValid.
    mzComStringC getValue(int32_t* found);
    mzComStringC getValue();
    /// VALUE converted by the string service: as a base-10 integer, true when not 0; as a
    /// double; as a base-10 integer (what the service gives for a text that is no number).
    bool getBoolValue();
    double getDoubleValue();
    int32_t getIntValue();
    /// Views (not owning) of the document's model instances, in collection order, whose attribute
    /// instance of this one's attribute NAME is this one; each at most once.
    pageMemC<m3dParamModelInstanceC> getModelInstances();

    // ---- translations (m3dParamAttributeInstanceC_translations.cpp) -----------------------
    /// A view (not owning) of the "PTRANSS" child, appended empty when missing.
    m3dParamTranslationsC getTranslations();
    /// Appends a new "PAIR" with the language and the translated text (also for a language
    /// already there); 1.
    int32_t addTranslation(const mzComStringC& language, const mzComStringC& translation);
    /// The number of "PAIR" children of "PTRANSS".
    int32_t getTranslationCount();
    /// The translated text of the first pair of the language, writing metaValueValid; "" when
    /// there is none.
    mzComStringC getTranslation(const mzComStringC& language);
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAttributeInstanceC> = "PATTRI";
