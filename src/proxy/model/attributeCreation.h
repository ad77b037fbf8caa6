// AddAttribute of the NX model objects: a new NX user attribute written onto a model
// definition's part, a representation's object or a feature's object, by the owner's class
// rules, and handed back as a ParameterAttribute read from NX. The representation strategies'
// own AddAttribute (the generic one that writes, the family one that refuses) are defined in
// attributeCreation.cpp too.
#pragma once

#include "proxies/cadAttributeC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

class FeatureDefinition;
class FeatureDefinitionImplC;
class ModelDefinition;

/// What a script asked to add: the name, the attribute class (class constants combined), the
/// attribute type (one type constant) and the value, written as the variant's text.
struct attributeRequestS {
    mzComStringC name;
    int32_t attributeClass = 0;
    int32_t attributeType = 0;
    mzComVariantC value;
};

/// The model definition's AddAttribute on its part. Refusals (cadExceptionC {-1, "Proxies"}),
/// checked in this order before NX is written: a dead part ("Attribute creation failed. Invalid
/// ModelDefinition handle."); a class outside CAD, PLM, PARAMETER (and FAMILY on a family
/// template): name + ": Attribute creation failed. AttributeClass not supported. " + "Cannot
/// create a part family attribute without a part family present in part." for FAMILY on a part
/// without family, else "Only CAD, PLM and Parameter flags are allowed in ModelDefinitions.";
/// a class without PARAMETER (name + ": Attribute creation failed. AttributeClass must contain
/// the 'Parameter' flag."); an attribute of that name on the part ("Attribute creation failed.
/// Parameter with the given name '" + name + "' already exists."). A write NX refuses (a locked
/// or reserved title) throws name + ": Attribute creation failed. NX refused to write the
/// attribute.". On a family template the family is then saved with its loaded members, after
/// a FAMILY attribute was appended to the chosen attributes (type 6). The attribute returned is
/// owned by the model definition and carries the class asked for. Types other than STRING,
/// DOUBLE, SINT and BOOL are written as strings after the level-50 "Attribute creation"
/// warning "Type of attribute '<name>' was not recognized and set to 'string'.". Traced as
/// "addAttribute(name, attributeClass, attributeType, value)".
ProxyPtrT<cadAttributeC> addModelDefinitionAttribute(ModelDefinition& owner, tag_t part,
                                                     const attributeRequestS& request);

/// The feature definition's AddAttribute on its object: refused for a dead object ("Attribute
/// creation failed. Invalid Feature handle."), a class outside CAD and PARAMETER ("Attribute
/// creation failed. AttributeClass not supported. Only CAD and Parameter flags are allowed at
/// FeatureDefinitions.") and an attribute the object has ("Attribute creation failed. An
/// attribute with the given name + '" + name + "' + already exists in '" + feature name +
/// "'."); types, NX's refusal and the result as for the model definition, owned by the
/// feature proxy. Traced like it.
ProxyPtrT<cadAttributeC> addFeatureAttribute(FeatureDefinition& owner,
                                             FeatureDefinitionImplC& strategy,
                                             const attributeRequestS& request);

} // namespace KivoCadProxies::UGNX
