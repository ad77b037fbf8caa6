// What a component proxy reads of NX (see ComponentFeatureDefinitionImplC in
// ComponentFeatureDefinition.h): validity, name, referenced model, representation name and
// placement.

#include "proxy/features/ComponentFeatureDefinition.h"

#include "proxy/attributes/internal/loadedTemplateGuardC.h"
#include "proxy/features/internal/datumLookup.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugtools.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <optional>
#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

NXOpen::Assemblies::Component* requiredComponent(tag_t tag) {
    NXOpen::Assemblies::Component* component = liveComponent(tag);
    if (component == nullptr) {
        throw cadExceptionC(mzComStringC(u"Couldn't retrieve referenced model"));
    }
    return component;
}

// The member's cell of the family's column; nothing when the column's data cannot be read or
// holds no row of that index. An empty cell is an empty text.
std::optional<mzComStringC> memberCell(tag_t family, int32_t column, int32_t row) {
    UF_FAM_member_data_t data{};
    if (UF_CALL_CARE(UF_FAM_ask_member_column_data(family, column, &data)) != 0) {
        return std::nullopt;
    }
    std::optional<mzComStringC> cell;
    if (row < data.value_count && data.values != nullptr) {
        cell = data.values[row] != nullptr ? utf8ToString(data.values[row]) : mzComStringC();
    }
    (void)UF_FAM_free_member_data(&data);
    return cell;
}

// The family member name of an instance part; nothing when the part is no member NX can answer
// for (no family, a row or column out of range, no family template manager), so that the
// component's display name stands in. A member whose cell is empty has an empty name.
std::optional<mzComStringC> familyMemberName(NXOpen::Part* part) {
    const tag_t instance = familyInstanceOf(part->Tag());
    tag_t templatePart = NULL_TAG;
    const int32_t loaded = loadPartFamilyTemplate(part->Tag(), templatePart);
    if (loaded > 1) {
        throw cadExceptionC(mzComStringC(u"Failed To Load Part Template"));
    }
    loadedTemplateGuardC closeAfterwards;
    closeAfterwards.noteLoad(loaded, templatePart);
    const instanceDataS data = instanceData(instance);
    auto* familyTemplate = dynamic_cast<NXOpen::Part*>(liveObject(templatePart));
    if (data.m_family == NULL_TAG || data.m_row < 0 || familyTemplate == nullptr) {
        return std::nullopt;
    }
    const int32_t column = checkFamilyPartNameKey(familyTemplate);
    if (column < 0) {
        return std::nullopt;
    }
    return memberCell(data.m_family, column, data.m_row);
}

} // namespace

bool ComponentFeatureDefinitionImplC::isValid() {
    NXOpen::Assemblies::Component* component = liveComponent(m_component);
    return component != nullptr && component->Parent() != nullptr;
}

mzComStringC ComponentFeatureDefinitionImplC::getName() {
    const mzComStringC unknown(u"<unknown>");
    NXOpen::Assemblies::Component* component = liveComponent(m_component);
    NXOpen::Assemblies::Component* parent = component != nullptr ? component->Parent() : nullptr;
    if (parent == nullptr) {
        return unknown;
    }
    const std::vector<NXOpen::Assemblies::Component*> children = parent->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == component) {
            return mzComStringC(std::to_string(i + 1).c_str()) + ": " +
                   NXStr2Str(component->DisplayName());
        }
    }
    return unknown;
}

mzComStringC ComponentFeatureDefinitionImplC::getFeatureType() {
    return mzComStringC(u"cadComponentFeatureDefinitionC");
}

ProxyPtrT<cadModelDefinitionC> ComponentFeatureDefinitionImplC::getReferencedModel() {
    NXOpen::Assemblies::Component* component = liveComponent(m_component);
    if (component == nullptr || !component->IsOccurrence()) {
        return ProxyPtrT<cadModelDefinitionC>();
    }
    auto* part = dynamic_cast<NXOpen::Part*>(component->Prototype());
    if (part == nullptr) {
        return ProxyPtrT<cadModelDefinitionC>();
    }
    logical isInstance = false;
    (void)UF_CALL_CARE(UF_PART_is_family_instance(part->Tag(), &isInstance));
    tag_t modelPart = part->Tag();
    if (isInstance) {
        tag_t templatePart = NULL_TAG;
        if (loadPartFamilyTemplate(part->Tag(), templatePart) < 2 && templatePart != NULL_TAG) {
            modelPart = templatePart; // the model definition holds it: it stays loaded
        }
    }
    return ProxyPtrT<cadModelDefinitionC>(new ModelDefinition(modelPart));
}

mzComStringC ComponentFeatureDefinitionImplC::getRepresentationName() {
    NXOpen::Assemblies::Component* component = requiredComponent(m_component);
    auto* part = dynamic_cast<NXOpen::Part*>(prototypePart(component));
    std::optional<mzComStringC> member;
    if (part != nullptr && isFamilyInstance(part->Tag())) {
        member = familyMemberName(part);
    }
    const mzComStringC name = member ? *member : NXStr2Str(component->DisplayName());
    if (name.isEmpty()) {
        throw cadExceptionC(mzComStringC(u"Couldn't retrieve referenced model name"));
    }
    return name;
}

matrixC4x4<double> ComponentFeatureDefinitionImplC::getPosition() {
    NXOpen::Assemblies::Component* component = requiredComponent(m_component);
    NXOpen::Point3d o;
    NXOpen::Matrix3x3 r;
    component->GetPosition(o, r);
    const double rows[4][4] = {{r.Xx, r.Xy, r.Xz, 0.0},
                               {r.Yx, r.Yy, r.Yz, 0.0},
                               {r.Zx, r.Zy, r.Zz, 0.0},
                               {o.X, o.Y, o.Z, 1.0}};
    return matrixOfRows(rows);
}

} // namespace KivoCadProxies::UGNX
