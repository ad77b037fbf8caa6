// The groups of a representation's part: the test by name, creation from NX feature
// definitions and dissolving; and the family strategy's refusals of every change.

#include "proxy/model/ModelRepresentation.h"

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationPart.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadObjectC.h"

#include "buildercommon/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/NXObject.h"
#include "uf_group.h"
#include "uf_obj.h"

#include <optional>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

constexpr int kGroupType = 15;

// Asks NX for the first object of the group type with this name. The cycle starts from NULL_TAG,
// and the tag stays NULL_TAG when nothing matches, so callers test the returned tag and not the
// call's status.
tag_t groupNamed(tag_t part, const mzComStringC& name) {
    tag_t group = NULL_TAG;
    (void)UF_OBJ_cycle_by_name_and_type(part, Str2NXStr(name).GetUTF8Text(), kGroupType, true,
                                        &group);
    return group;
}

// The live objects behind the NX feature definitions of the list; nothing when an element is
// no NX feature definition (a wrap that throws passes on).
std::optional<std::vector<NXOpen::NXObject*>> liveGroupMembers(const mzComVariantArrayC& features) {
    // One foreign element voids the whole list, while a feature whose object is no longer live is
    // only left out. Three features with one dead object give two members; three with one script
    // feature give nothing, and createGroup then answers 0.
    std::vector<NXOpen::NXObject*> members;
    for (int32_t i = 0; i < features.count(); ++i) {
        const ProxyPtrT<cadObjectC> object = variantToObject(features[i]);
        // The cast also gives null for an empty pointer, so an element that holds no object is
        // refused the same way. The raw pointer is good only while object holds its reference,
        // that is, for this pass of the loop.
        const auto* native = dynamic_cast<const FeatureDefinition*>(object.get());
        if (native == nullptr) {
            return std::nullopt;
        }
        if (NXOpen::NXObject* member = liveObject(native->getTag())) {
            members.push_back(member);
        }
    }
    return members;
}

// Frees the builder on every path.
struct groupBuilderScopeS {
    NXOpen::GatewayGroupBuilder* m_builder;
    // Runs after a successful Commit as well as when a setter, Add or Commit throws, because an NX
    // builder stays allocated until it is destroyed.
    ~groupBuilderScopeS() { m_builder->Destroy(); }
};

void commitGroup(NXOpen::BasePart& part, const mzComStringC& name,
                 const std::vector<NXOpen::NXObject*>& members) {
    // The null argument asks for a builder of a new group instead of one that edits an existing
    // group. The caller has already made the part the work part and checked that the members are
    // not empty.
    const groupBuilderScopeS scope{part.CreateGatewayGroupBuilder(nullptr)};
    scope.m_builder->SetActiveGroupOption(true);
    scope.m_builder->SetActionType(0);
    scope.m_builder->SetGroupDisplayProperties(false);
    scope.m_builder->SetGroupName(Str2NXStr(name));
    for (NXOpen::NXObject* member : members) {
        (void)scope.m_builder->ObjectsInGroup()->Add(member);
    }
    (void)scope.m_builder->Commit();
}

// Marked noreturn so that the family methods below can end with this call and need no return
// value, whatever their return type.
[[noreturn]] void refuseFamilyChange(const char16_t* text) {
    throwProxyError(mzComStringC(text));
}

constexpr const char16_t* kNoGroups =
    u"Invalid Operation. Cannot create groups in family table instances.";
constexpr const char16_t* kNoUngroup =
    u"Invalid Operation. Cannot destroy groups in family table instances.";
constexpr const char16_t* kNoFeatures =
    u"Invalid Operation. Cannot create features in family table instances.";

} // namespace

// Only the representation's own part is searched, so a group of the same name in another part does
// not count.
bool NX3dModelRepresentationImplC::isGroupExisting(const mzComStringC& name) {
    requireValid();
    return groupNamed(representationPartOf(m_pHandle), name) != NULL_TAG;
}

int32_t NX3dModelRepresentationImplC::createGroup(const mzComStringC& name,
                                                  const mzComVariantArrayC& features) {
    requireValid();
    // Checked before any NX call, so an empty list counts as success and does not switch the work
    // part.
    if (features.count() == 0) {
        return 1; // nothing asked, nothing done
    }
    const tag_t partTag = representationPartOf(m_pHandle);
    // Must stay a named local: the previous work part comes back when it goes out of scope, on the
    // early return, after the commit and on an exception. commitGroup has destroyed its builder by
    // then, so the builder lives entirely under the switched part.
    const quietWorkPartC workPart(partTag);
    const std::optional<std::vector<NXOpen::NXObject*>> members = liveGroupMembers(features);
    NXOpen::BasePart* part = livePart(partTag);
    // Three cases end in 0 without a group: a foreign element, a list whose objects are all gone,
    // and a part that is not live.
    if (!members || members->empty() || part == nullptr) {
        return 0;
    }
    commitGroup(*part, name, *members);
    return 1;
}

int32_t NX3dModelRepresentationImplC::destroyGroup(const mzComStringC& name) {
    requireValid();
    const tag_t group = groupNamed(representationPartOf(m_pHandle), name);
    // A missing group is an error here, whereas createGroup reports its failures by answering 0.
    // Callers that are not sure can ask isGroupExisting first.
    if (group == NULL_TAG) {
        throwProxyError(mzComStringC(u"Couldn't find group with given name"));
    }
    (void)UF_GROUP_ungroup_all(group);
    return 1;
}

// Family table instances refuse before looking at the arguments, so even an empty feature list,
// which the NX strategy answers with 1, throws here.
int32_t FamilyModelRepresentationImplC::createGroup(const mzComStringC&,
                                                    const mzComVariantArrayC&) {
    refuseFamilyChange(kNoGroups);
}

int32_t FamilyModelRepresentationImplC::destroyGroup(const mzComStringC&) {
    refuseFamilyChange(kNoUngroup);
}

ProxyPtrT<cadCsysFeatureDefinitionC>
FamilyModelRepresentationImplC::createAbsoluteCsys(const mzComStringC&, const matrixC4x4<double>&) {
    refuseFamilyChange(kNoFeatures);
}

ProxyPtrT<cadPlaneFeatureDefinitionC>
FamilyModelRepresentationImplC::createAbsolutePlane(const mzComStringC&,
                                                    const matrixC4x4<double>&) {
    refuseFamilyChange(kNoFeatures);
}

ProxyPtrT<cadAxisFeatureDefinitionC>
FamilyModelRepresentationImplC::createAbsoluteAxis(const mzComStringC&, const vectorC3d<double>&,
                                                   const vectorC3d<double>&) {
    refuseFamilyChange(kNoFeatures);
}

ProxyPtrT<cadPlaneFeatureDefinitionC> FamilyModelRepresentationImplC::createCsysOffsetPlane(
    const mzComStringC&, const ProxyPtrT<cadCsysFeatureDefinitionC>&, int32_t, double) {
    refuseFamilyChange(kNoFeatures);
}

} // namespace KivoCadProxies::UGNX
