// The NX model representation: the choice of its strategy, its hooks (each a traced entry
// handing its arguments to the strategy), its name through the root and its class record.

#include "proxy/model/ModelRepresentation.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"

#include "vormlib/ugfamilies.h"
#include "vormlib/ugtools.h"

#include "runtime/com/proxyAutoRegisterT.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXObject.h"
#include "uf_fam.h"
#include "uf_part.h"

namespace KivoCadProxies::UGNX {

namespace {

// The part behind a tag of member index -1: the part, a component's part, an object's owning
// part, else the template of a family-instance object (loaded when needed, and left loaded:
// the representation holds a tag in it). Null when the tag leads to no part.
NXOpen::BasePart* partBehind(tag_t tag) {
    // A null object does not end the search yet: both casts below give null for it, and the family
    // lookup at the end still gets its turn.
    NXOpen::NXObject* object = liveObject(tag);
    if (auto* part = dynamic_cast<NXOpen::BasePart*>(object)) {
        return part;
    }
    // Must come before the general case. A component is an NXObject too, and its OwningPart is the
    // assembly part that holds it, not the part it stands for, so the family question would be put
    // to the wrong part.
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        return prototypePart(component);
    }
    // Every other live object is answered here, even when its owning part is null, so only tags
    // without a live object go on to the family lookup.
    if (object != nullptr) {
        return object->OwningPart();
    }
    tag_t family = NULL_TAG;
    int row = -1;
    // The order of the tests matters: a null tag stops before NX is called, and family is compared
    // only after the call has had the chance to fill it. A nonzero return means that NX knows no
    // instance data for the tag.
    if (tag == NULL_TAG || UF_FAM_ask_instance_data(tag, &family, &row) != 0 ||
        family == NULL_TAG) {
        return nullptr;
    }
    tag_t templatePart = NULL_TAG;
    // Results 0 and 1 both go on and only 2 or more counts as a failure. The error leaves through
    // strategyFor and the ModelRepresentation constructor, so no representation comes into being.
    if (loadPartFamilyTemplate(tag, templatePart) > 1) {
        throwProxyError(mzComStringC(u"Failed To Load Part Template"));
    }
    return livePart(templatePart);
}

// Decides between the family and the generic strategy. Index 3, for example, gives the family
// strategy for row 3 at once; index -1 gives it only if the part behind the tag is a family
// instance, else the generic one. The owner is still under construction and may only be passed on,
// not called.
std::unique_ptr<ModelRepresentationImplC> strategyFor(ModelRepresentation& owner, tag_t tag,
                                                      int32_t memberIndex) {
    // With a row index the tag needs no look into NX, so this path loads nothing and cannot fail
    // on a template.
    if (memberIndex != -1) {
        return std::make_unique<FamilyModelRepresentationImplC>(owner, tag, memberIndex);
    }
    NXOpen::BasePart* part = partBehind(tag);
    // Starts as false so that a tag with no part behind it ends in the generic strategy.
    logical is_family_instance = false;
    if (part != nullptr) {
        (void)UF_CALL_CARE(UF_PART_is_family_instance(part->Tag(), &is_family_instance));
    }
    if (is_family_instance) {
        // The strategy keeps the tag it was asked for, which may be a component or another object,
        // and not the tag of the part found for the test. Index -1 marks that no row was given.
        return std::make_unique<FamilyModelRepresentationImplC>(owner, tag, -1);
    }
    return std::make_unique<GenericModelRepresentationImplC>(owner, tag);
}

} // namespace

// Looks the number up by name in the scripting root's table, so that no second copy of the value
// has to be kept in step here.
int32_t representationTypeFlag(const char* name) {
    return ScriptingRoot::constant(rootConstantTableE::RepresentationType, name);
}

// The strategy is chosen once and stays for the life of the object, even if the part's family
// state changes later. The choice may load a template and may throw.
ModelRepresentation::ModelRepresentation(tag_t tag, int32_t memberIndex)
    : m_strategy(strategyFor(*this, tag, memberIndex)) {}

ModelRepresentation::~ModelRepresentation() = default;

// The method table holds nothing but its end mark, as the class adds no methods of its own and
// names cadModelRepresentationC as its parent. Table and record are both static, so the address
// returned, and any pointer to the table within the record, stays good for the whole run.
const proxyClassInfo* ModelRepresentation::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("ModelRepresentation", proxyParents<cadModelRepresentationC>(), kMethods);
    return &record;
}

// Answers the class's own id itself, through its mzIDispatch base, and leaves the code and out to
// the base class for any other id.
uint32_t ModelRepresentation::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    static const mzIIDS identity("ModelRepresentation");
    if (iid == identity) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadModelRepresentationC::QueryInterface(iid, out);
}

bool ModelRepresentation::onIsValid() {
    return KV_TRACED_HOOK("onIsValid()", m_strategy->isValid());
}

mzComStringC ModelRepresentation::onGetName() {
    // The traced entry takes a single expression, so the steps are wrapped in a lambda that is
    // called on the spot; capturing by reference is fine because it never outlives the hook.
    return KV_TRACED_HOOK("onGetName()", [&]() {
        const ProxyPtrT<cadScriptingRootC> root = GetScriptingRoot();
        const mzComStringC view = GetViewName();
        const mzComStringC levelOfDetail = GetLevelOfDetailName();
        const mzComStringC member = GetFamilyTableMemberName();
        // Tested only after the three names are fetched, so an error from one of those calls comes
        // out ahead of this one.
        if (!root) {
            throwProxyError(mzComStringC(u"No active scripting root"));
        }
        // The order is member, level of detail, view, the reverse of the fetching above. All three
        // are strings, so a mix-up would compile and give a wrong name.
        return root->CreateRepresentationName(member, levelOfDetail, view);
    }());
}

// Zero masks stand for no condition, so this list and the filtered one come from the same strategy
// method.
mzComVariantArrayC ModelRepresentation::onGetAttributes() {
    return KV_TRACED_HOOK("onGetAttributes()", m_strategy->getAttributesFilteredByFlags(0, 0, 0));
}

mzComVariantArrayC ModelRepresentation::onGetAttributesFilteredByFlags(int32_t iRequiredFlags,
                                                                       int32_t iExcludedFlags,
                                                                       int32_t iAtLeastOneFlags) {
    return KV_TRACED_HOOK(
        "onGetAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags)",
        m_strategy->getAttributesFilteredByFlags(iRequiredFlags, iExcludedFlags, iAtLeastOneFlags));
}

mzComVariantArrayC ModelRepresentation::onGetAttributesFilteredByName(mzComStringC name) {
    return KV_TRACED_HOOK("onGetAttributesFilteredByName(name)",
                          m_strategy->getAttributesFilteredByName(name));
}

ProxyPtrT<cadAttributeC> ModelRepresentation::onAddAttribute(mzComStringC name,
                                                             int32_t attributeClass,
                                                             int32_t attributeType,
                                                             mzComVariantC value) {
    return KV_TRACED_HOOK("onAddAttribute(name, attributeClass, attributeType, value)",
                          m_strategy->addAttribute(name, attributeClass, attributeType, value));
}

ProxyPtrT<cadModelDefinitionC> ModelRepresentation::onGetOwner() {
    return KV_TRACED_HOOK("onGetOwner()", m_strategy->getOwner());
}

mzComVariantArrayC ModelRepresentation::onGetFeatures() {
    return KV_TRACED_HOOK("onGetFeatures()", m_strategy->getFeatures());
}

ProxyPtrT<cadFeatureDefinitionC> ModelRepresentation::onGetFeatureByName(mzComStringC name) {
    return KV_TRACED_HOOK("onGetFeatureByName(name)", m_strategy->getFeatureByName(name));
}

mzComVariantArrayC ModelRepresentation::onGetComponents() {
    return KV_TRACED_HOOK("onGetComponents()", m_strategy->getComponents());
}

mzComStringC ModelRepresentation::onGetFamilyTableMemberName() {
    return KV_TRACED_HOOK("onGetFamilyTableMemberName()", m_strategy->getFamilyTableMemberName());
}

mzComStringC ModelRepresentation::onGetLevelOfDetailName() {
    return KV_TRACED_HOOK("onGetLevelOfDetailName()", m_strategy->getLevelOfDetailName());
}

mzComStringC ModelRepresentation::onGetViewName() {
    return KV_TRACED_HOOK("onGetViewName()", m_strategy->getViewName());
}

int32_t ModelRepresentation::onGetRepresentationType() {
    return KV_TRACED_HOOK("onGetRepresentationType()", m_strategy->getRepresentationType());
}

bool ModelRepresentation::onIsGroupExisting(mzComStringC name) {
    return KV_TRACED_HOOK("onIsGroupExisting(name)", m_strategy->isGroupExisting(name));
}

// The group hooks hand the strategy's int32_t result back unchanged; a caller has to look at it,
// as nothing here turns a code into an exception.
int32_t ModelRepresentation::onCreateGroup(mzComStringC name, mzComVariantArrayC features) {
    return KV_TRACED_HOOK("onCreateGroup(name, features)", m_strategy->createGroup(name, features));
}

int32_t ModelRepresentation::onDestroyGroup(mzComStringC name) {
    return KV_TRACED_HOOK("onDestroyGroup(name)", m_strategy->destroyGroup(name));
}

bool ModelRepresentation::onCanExportToFormat(mzComStringC format) {
    return KV_TRACED_HOOK("onCanExportToFormat(format)", m_strategy->canExportToFormat(format));
}

// Does not ask onCanExportToFormat first: the format goes to the strategy as given, and a caller
// who wants to know beforehand must ask for itself.
int32_t ModelRepresentation::onExportToFile(mzComStringC filename, mzComStringC format,
                                            mzIDispatchC parameters) {
    return KV_TRACED_HOOK("onExportToFile(filename, format, parameters)",
                          m_strategy->exportToFile(filename, format, parameters));
}

// The three arrays are passed on without comparing their lengths here.
int32_t ModelRepresentation::onExportToFiles(mzComVariantArrayC fileNames,
                                             mzComVariantArrayC format,
                                             mzComVariantArrayC paramsArray) {
    return KV_TRACED_HOOK("onExportToFiles(fileNames, format, paramsArray)",
                          m_strategy->exportToFiles(fileNames, format, paramsArray));
}

// The trace text is "regenerate()", without the "on" that the other hooks carry, so look for that
// form when reading a trace.
int32_t ModelRepresentation::onRegenerate() {
    return KV_TRACED_HOOK("regenerate()", m_strategy->regenerate());
}

ProxyPtrT<cadCsysFeatureDefinitionC>
ModelRepresentation::onCreateAbsoluteCsys(mzComStringC name, matrixC4x4<double> position) {
    return KV_TRACED_HOOK("onCreateAbsoluteCsys(name, position)",
                          m_strategy->createAbsoluteCsys(name, position));
}

ProxyPtrT<cadPlaneFeatureDefinitionC>
ModelRepresentation::onCreateAbsolutePlane(mzComStringC name, matrixC4x4<double> position) {
    return KV_TRACED_HOOK("onCreateAbsolutePlane(name, position)",
                          m_strategy->createAbsolutePlane(name, position));
}

// Unlike the csys and the plane, which take a 4x4 matrix, the axis takes a point and a direction.
// Both have the same type, so their order matters, and the direction is not normalised here.
ProxyPtrT<cadAxisFeatureDefinitionC>
ModelRepresentation::onCreateAbsoluteAxis(mzComStringC name, vectorC3d<double> pPoint,
                                          vectorC3d<double> pDirection) {
    return KV_TRACED_HOOK("onCreateAbsoluteAxis(name, pPoint, pDirection)",
                          m_strategy->createAbsoluteAxis(name, pPoint, pDirection));
}

// Neither the csys pointer nor the axis number is checked here. Axis number and offset convert
// into each other silently, so swapping them would compile and cut the offset to a whole number.
ProxyPtrT<cadPlaneFeatureDefinitionC> ModelRepresentation::onCreateCsysOffsetPlane(
    mzComStringC name, ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition, int32_t axisNr,
    double offset) {
    return KV_TRACED_HOOK(
        "onCreateCsysOffsetPlane(name, csysFeatureDefinition, axisNr, offset)",
        m_strategy->createCsysOffsetPlane(name, csysFeatureDefinition, axisNr, offset));
}

// Goes to the strategy without a traced entry, so calls to it leave no mark of their own from this
// hook.
ProxyPtrT<cadModelRepresentationGeometryC> ModelRepresentation::onGetGeometry() {
    return m_strategy->getGeometry();
}

// The registrar is a static inside the function, so registration happens at the first call and not
// at program start; further calls do nothing. The function must therefore be called before
// anything relies on the class being registered.
void makeModelLoadObjects() {
    static const proxyAutoRegisterT<ModelRepresentation> registrar;
}

} // namespace KivoCadProxies::UGNX
