// The colour attribute (see ColorPropertyAttribute.h): the colour reader and the three
// per-owner strategies.

#include "proxy/attributes/ColorPropertyAttribute.h"

#include "proxy/attributes/internal/loadedTemplateGuardC.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "vormlib/ugfamilies.h"
#include "vormlib/ugfinish.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_fam.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

// The order is a contract: entry i names rgb[i], so component() finds red at 0, green at 1 and
// blue at 2. Reordering the list would read and write the wrong channel.
constexpr const char16_t* kComponentNames[] = {u"Color_R", u"Color_G", u"Color_B"};

// Marked noreturn because component() ends with this call and has no value to return after it.
[[noreturn]] void throwUnknownComponent() {
    throwAttributeError(mzComStringC(u"Unknown Color Component"));
}

int colorOwnerTypeOf(tag_t tag) {
    int type = 0;
    int subtype = 0;
    if (UF_OBJ_ask_type_and_subtype(tag, &type, &subtype) != 0) {
        return 0; // an unknown or dead tag is of no type the readers know
    }
    return type;
}

// The part a family-instance object stands for: its template loaded when needed (closed by the
// guard when loaded here) and the member's row applied to it. The template is loaded first, so
// that NX can answer the instance's family at all.
tag_t resolveFamilyInstance(tag_t instance, loadedTemplateGuardC& guard) {
    tag_t templatePart = NULL_TAG;
    const int32_t loaded = loadPartFamilyTemplate(instance, templatePart);
    // The guard hears of the load before the result is judged, so the failure path below leaves
    // with the load already on record.
    guard.noteLoad(loaded, templatePart);
    // Only codes above 1 count as failure; 0 and 1 both carry on with the family lookup.
    if (loaded > 1) {
        throwAttributeError(mzComStringC(u"Failed To Load Part Template"));
    }
    const instanceDataS data = instanceData(instance);
    if (data.m_family == NULL_TAG) {
        throwUnknownComponent();
    }
    (void)UF_CALL_CARE(UF_FAM_apply_instance(data.m_family, data.m_row));
    // The answer is the part that owns the family, that is the template itself. The caller owns
    // the guard, and must keep it alive until it has finished reading from this part.
    tag_t owner = NULL_TAG;
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(data.m_family, &owner));
    return owner;
}

// A tag that is dead or names something other than a part gives NULL_TAG, as does a part without
// bodies; readDisplayColor turns that into false. With several bodies only the front one of the
// collection counts.
tag_t firstBodyOf(tag_t partTag) {
    auto* part = dynamic_cast<NXOpen::Part*>(liveObject(partTag));
    if (part == nullptr) {
        return NULL_TAG;
    }
    const std::vector<NXOpen::Body*> bodies = part->Bodies()->ToArray();
    return bodies.empty() ? NULL_TAG : bodies.front()->Tag();
}

// The palette colour of a displayable target; false for none.
bool readDisplayColor(tag_t target, double rgb[3]) {
    // These cases answer false, meaning there is nothing to read; an NX error further down throws
    // instead. The cheap null and liveness tests come first, so NX is asked about displayability
    // only for a live object.
    if (target == NULL_TAG || liveObject(target) == nullptr || !UF_OBJ_is_displayable(target)) {
        return false;
    }
    UF_OBJ_disp_props_t properties{};
    char* colorName = nullptr;
    double values[3] = {0.0, 0.0, 0.0};
    // The palette lookup needs the colour index from the display properties, so the short circuit
    // keeps it from running on an index that was never filled in.
    const bool read =
        UF_OBJ_ask_display_properties(target, &properties) == 0 &&
        UF_DISP_ask_color(properties.color, UF_DISP_rgb_model, &colorName, values) == 0;
    // Released before the throw below, which would otherwise leak the name NX allocated.
    UF_free(colorName);
    if (!read) {
        throwUnknownComponent();
    }
    // Copied only after both queries succeeded, so a failed read leaves the caller's array as it
    // was.
    for (int i = 0; i < 3; ++i) {
        rgb[i] = values[i];
    }
    return true;
}

// Unlike readDisplayColor, an NX error here is answered with false and not with a throw.
bool readFeatureColor(tag_t feature, double rgb[3]) {
    logical isBodyFeature = false;
    if (UF_MODL_is_body_feature(feature, &isBodyFeature) != 0 || !isBodyFeature) {
        return false;
    }
    return UF_MODL_ask_feat_color(feature, rgb) == 0;
}

} // namespace

// ---- the colour reader ---------------------------------------------------------------------

bool ColorPropertyAttribute::getColorValues(tag_t tag, double rgb[3]) {
    const int type = colorOwnerTypeOf(tag);
    if (type == UF_feature_type) {
        return readFeatureColor(tag, rgb);
    }
    if (type == UF_component_type) {
        return readDisplayColor(tag, rgb);
    }
    // A solid's tag leads to its part and from there to the first body, so the second solid of a
    // part reports the first one's colour.
    if (type == UF_solid_type || type == UF_part_type) {
        return readDisplayColor(firstBodyOf(owningPartOf(tag)), rgb);
    }
    if (type == UF_no_c_type) {
        // The guard outlives the whole return expression: the colour is already copied into rgb
        // when its destructor runs and the template may be closed.
        loadedTemplateGuardC guard;
        return readDisplayColor(firstBodyOf(resolveFamilyInstance(tag, guard)), rgb);
    }
    return false;
}

double colorValueOf(const mzComVariantC& value) {
    double result = 0.0;
    (void)value.toDouble(&result); // a variant without number leaves 0
    return result;
}

// False covers only what getColorValues answers with false; its exceptions pass through, and so
// through isValid() as well.
bool hasReadableColor(tag_t tag) {
    double rgb[3] = {0.0, 0.0, 0.0};
    return ColorPropertyAttribute::getColorValues(tag, rgb);
}

bool applyObjectColor(tag_t tag, const double rgb[3]) {
    return setObjectColor(tag, rgb);
}

// ---- the strategy base ---------------------------------------------------------------------

bool ColorPropertyAttributeImplC::isValid() {
    return hasReadableColor(m_pModel);
}

int32_t ColorPropertyAttributeImplC::getAttributeClass() {
    return attributeClassOf({"PROPERTY", "KIVO", "CAD"});
}

int32_t ColorPropertyAttributeImplC::getAttributeType() {
    return attributeTypeOf("DOUBLE");
}

// Returns a reference into the caller's array, so the same lookup serves reading and replacing:
// with the name Color_G the loop stops at i = 1 and yields rgb[1]. The reference is good only as
// long as that array.
double& ColorPropertyAttributeImplC::component(double rgb[3]) const {
    for (int i = 0; i < 3; ++i) {
        if (m_name == mzComStringC(kComponentNames[i])) {
            return rgb[i];
        }
    }
    throwUnknownComponent();
}

// NX takes a whole colour, so the other two channels are read first and written back. With (0.2,
// 0.4, 0.6) held, Color_G and value 1.0 the setter gets (0.2, 1.0, 0.6). As the setter picks the
// nearest palette entry, a following write of another component starts from that entry, not from
// the exact values sent. An unknown name throws before anything is written.
bool ColorPropertyAttributeImplC::writeComponent(double value, bool& readFailed) {
    double rgb[3] = {0.0, 0.0, 0.0};
    readFailed = !ColorPropertyAttribute::getColorValues(m_pModel, rgb);
    if (readFailed) {
        return false;
    }
    component(rgb) = value;
    return applyObjectColor(m_pModel, rgb);
}

int32_t ColorPropertyAttributeImplC::writeComponentOrFailRetrieving(double value) {
    bool readFailed = false;
    if (!writeComponent(value, readFailed)) {
        throwAttributeError(mzComStringC(u"Couldn't Retrieve Color Information"));
    }
    return 1;
}

// ---- the feature strategy ------------------------------------------------------------------

ProxyPtrT<cadObjectC> FeatureDefinitionColorPropertyAttributeImplC::getOwner() {
    return createFeatureDefinition(owningPartOf(m_pModel), m_pModel);
}

double FeatureDefinitionColorPropertyAttributeImplC::getValue() {
    double rgb[3] = {0.0, 0.0, 0.0};
    // Asks NX directly instead of going through getColorValues, which refuses features that are
    // not body features. A value can therefore be returned here while isValid() answers false.
    if (colorOwnerTypeOf(m_pModel) == UF_feature_type) {
        // Mixed colours have no single value: answering 0 would report a colour NX lacks.
        if (UF_MODL_ask_feat_color(m_pModel, rgb) != 0) {
            throwUnknownComponent();
        }
        return component(rgb);
    }
    // Any other tag is read as the displayed object itself, with no detour to the first body of
    // its part.
    if (!readDisplayColor(m_pModel, rgb)) {
        throwAttributeError(mzComStringC(u"Component Feature not found"));
    }
    return component(rgb);
}

int32_t FeatureDefinitionColorPropertyAttributeImplC::setValue(double value) {
    return writeComponentOrFailRetrieving(value);
}

// ---- the model-definition strategy -----------------------------------------------------------

ProxyPtrT<cadObjectC> ModelDefinitionColorPropertyAttributeImplC::getOwner() {
    return ProxyPtrT<cadObjectC>(new ModelDefinition(m_pModel));
}

double ModelDefinitionColorPropertyAttributeImplC::getValue() {
    double rgb[3] = {0.0, 0.0, 0.0};
    if (!ColorPropertyAttribute::getColorValues(m_pModel, rgb)) {
        throwAttributeError(mzComStringC(u"Couldn't Retrieve Color Information"));
    }
    return component(rgb);
}

int32_t ModelDefinitionColorPropertyAttributeImplC::setValue(double value) {
    bool readFailed = false;
    if (writeComponent(value, readFailed)) {
        return 1;
    }
    // readFailed tells the two failures apart: true when the current colour could not be read,
    // false when the setter refused the new one.
    throwAttributeError(readFailed ? mzComStringC(u"Couldn't Access Color Information")
                                   : mzComStringC(u"Couldn't Change Color Information"));
}

// ---- the model-representation strategy -------------------------------------------------------

ProxyPtrT<cadObjectC> ModelRepresentationColorPropertyAttributeImplC::getOwner() {
    return ProxyPtrT<cadObjectC>(new ModelRepresentation(m_pModel, -1));
}

double ModelRepresentationColorPropertyAttributeImplC::getValue() {
    // This check is a complete colour read of its own. For a family instance it resolves the
    // template under a separate guard, which has ended before the one below begins.
    if (!isValid()) {
        throwAttributeError(mzComStringC(u"Component Feature not found"));
    }
    loadedTemplateGuardC guard;
    // An instance is swapped for its template part here, so getColorValues then works on a part
    // tag. The guard has to stay in scope until component() has its values.
    const tag_t part = colorOwnerTypeOf(m_pModel) == UF_no_c_type
                           ? resolveFamilyInstance(m_pModel, guard)
                           : m_pModel;
    double rgb[3] = {0.0, 0.0, 0.0};
    if (!ColorPropertyAttribute::getColorValues(part, rgb)) {
        throwAttributeError(mzComStringC(u"Couldn't Retrieve Color Information"));
    }
    return component(rgb);
}

int32_t ModelRepresentationColorPropertyAttributeImplC::setValue(double value) {
    return writeComponentOrFailRetrieving(value);
}

// ---- the attribute -----------------------------------------------------------------------------

ColorPropertyAttribute::ColorPropertyAttribute(FeatureDefinition& feature, const mzComStringC& name)
    : m_strategy(std::make_unique<FeatureDefinitionColorPropertyAttributeImplC>(*this, name,
                                                                                feature.getTag())) {
}

// The strategy receives the part tag, not the model, so it does not depend on the proxy's
// lifetime. The attribute is still under construction when *this is passed; the base constructor
// only stores the reference.
ColorPropertyAttribute::ColorPropertyAttribute(ModelDefinition& model, const mzComStringC& name)
    : m_strategy(std::make_unique<ModelDefinitionColorPropertyAttributeImplC>(*this, name,
                                                                              model.getPartTag())) {
}

// The tag is taken from the representation's strategy once, here; a later change of that strategy
// would not reach this attribute.
ColorPropertyAttribute::ColorPropertyAttribute(ModelRepresentation& representation,
                                               const mzComStringC& name)
    : m_strategy(std::make_unique<ModelRepresentationColorPropertyAttributeImplC>(
          *this, name, representation.strategy().tag())) {}

// A variant without a number is written as 0, not rejected. The strategies report failure by
// throwing, so a normal return is 1.
int32_t ColorPropertyAttribute::onSetValue(mzComVariantC value) {
    return m_strategy->setValue(colorValueOf(value));
}

} // namespace KivoCadProxies::UGNX
