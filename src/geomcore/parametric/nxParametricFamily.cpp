// The part family of a parametric document (see nxParametricFamily.h): the rows and the first
// pass over the members, the cells of the second pass and the selected member applied.
#include "geomcore/parametric/nxParametricFamily.h"

#include "geomcore/parametric/buildparametricfeatures.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "model/m3d/m3dDocPrefsC.h"
#include "model/meta/metaTreeApi.h"
#include "model/param/m3dParamAttributeInstanceC.h"
#include "model/param/m3dParamModelInstanceC.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartFamily/TemplateManager.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

using NXOpen::PartFamily::FamilyAttribute;
using NXOpen::PartFamily::InstanceDefinition;
using NXOpen::PartFamily::MemberIdentifier;
using NXOpen::PartFamily::TemplateManager;

// The attribute directive by TYPE, index = TYPE.
const char* const kAttributeDirectives[] = {
    "",             // 0 text
    "type.double",  // 1
    "type.integer", // 2
    "type.boolean", // 3
    "",             // 4
    "",             // 5
    "type.double",  // 6
    "type.integer", // 7
    "type.boolean", // 8
};

mzComStringC nameOf(m3dParamModelInstanceC& member) {
    mzComStringC name;
    member.getName(name);
    return name;
}

// The family as the builder edits it: its manager and the two key columns.
struct familyS {
    // The manager is owned here and deleted with the struct. The key columns are plain pointers
    // obtained from it and are not deleted by this code.
    std::unique_ptr<TemplateManager> manager;
    std::vector<FamilyAttribute*> keys;

    // Usable only after keys is filled, with its columns in the order of the two values. The
    // caller owns the identifier.
    std::unique_ptr<MemberIdentifier> identifier(const mzComStringC& memberName) const {
        const NXOpen::NXString key = Str2NXStr(memberName);
        return std::unique_ptr<MemberIdentifier>(
            manager->CreateMemberIdentifier(keys, {key, key}, ""));
    }
};

// Writes onto the part itself, not into the member's row. All members share that part, which is
// why applyShownMember calls this again for the member the template shows.
void writeMemberAttributes(m3dParamModelInstanceC& member, const mzComStringC& memberName,
                           NXOpen::Part* part) {
    for (int32_t i = 0; i < member.getAttributeInstanceRefCount(); ++i) {
        m3dParamAttributeInstanceC attribute = member.getAttributeInstance(i);
        const mzComStringC name = attribute.getName();
        const attributeWriteE written =
            writeAttribute(name, attribute.getValue(),
                           parametricAttributeDirective(attribute.getType()), part->Tag());
        // Only these two outcomes are warned about; any other result passes silently, and the loop
        // goes on to the next attribute in each case.
        if (written == attributeWriteE::Refused || written == attributeWriteE::Failed) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost,
                                "Parametric family; member '" + memberName + "'",
                                "The attribute '" + name + "' of member '" + memberName +
                                    "' was not written onto the part\n" +
                                    build3dSteps::currentModelPlace(attribute.getNodeHandle()));
        }
    }
}

// The first pass: the member's row after the previous one, its attributes and its primitives.
void addMembers(m3dParamDocumentC& document, NXOpen::Part* part, familyS& family) {
    const primitiveTypeMapT& map = createFeatureByTypeMap();
    // Carries the row that the next one is placed after: for members A, B and C, A is added with
    // null, B after A and C after B, which keeps the document's order.
    std::unique_ptr<InstanceDefinition> previous;
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC member = document.getModelInstance(i);
        const mzComStringC memberName = nameOf(member);
        std::unique_ptr<MemberIdentifier> identifier = family.identifier(memberName);
        std::unique_ptr<InstanceDefinition> row(
            family.manager->AddInstanceDefinitionUsingMemberIdentifier(
                identifier.get(), previous.get(), Str2NXStr(memberName)));
        // The row has to be in the saved family before the primitives run, since
        // writeFamilyMemberValues looks it up by member name and throws when there is none.
        family.manager->SavePartFamily();
        writeMemberAttributes(member, memberName, part);
        createFeaturesOfModelInstance(map, member, part, family.manager.get());
        // Fetched anew instead of keeping the row from above, because the primitives may have
        // edited and saved the family in the meantime.
        previous.reset(
            family.manager->GetInstanceDefinitionUsingMemberIdentifier(identifier.get()));
    }
    previous.reset();
    family.manager->SavePartFamily();
}

// The expression's right-hand side as the template holds it; "" when the part has none.
NXOpen::NXString templateValue(NXOpen::Part* part, const NXOpen::NXString& name) {
    // FindObject reports a missing expression by throwing, so the exception is the ordinary "not
    // there" answer here; completeRow then leaves the cell empty.
    try {
        return part->Expressions()->FindObject(name)->RightHandSide();
    } catch (const NXOpen::NXException&) {
        return NXOpen::NXString();
    }
}

// The second pass for one member: every feature "NO", every empty expression cell the
// template's value (a member that lacks a feature then applies cleanly), then "YES" for the
// features the member has.
void completeRow(m3dParamModelInstanceC& member, NXOpen::Part* part, const familyS& family) {
    // Needs the finished first pass, because a later member can add columns that earlier rows have
    // not filled. If A has a cube and B a cube and a cone, A's row ends with "YES" for the cube,
    // "NO" for the cone and the template's values in the cone's empty expression cells.
    std::unique_ptr<MemberIdentifier> identifier = family.identifier(nameOf(member));
    std::unique_ptr<InstanceDefinition> row(
        family.manager->GetInstanceDefinitionUsingMemberIdentifier(identifier.get()));
    // A member without a row is passed over here, whereas writeFamilyMemberValues throws for it.
    if (!row) {
        return;
    }
    // Columns of other types, such as keys, match neither branch and keep their contents.
    for (FamilyAttribute* column : family.manager->GetChosenAttributes()) {
        if (column->AttrType() == FamilyAttribute::AttrTypeFeature) {
            // Set without looking at the old value, so this loop must come before the one that
            // writes "YES", or it would wipe those entries.
            row->SetValueOfAttribute(column, "NO");
        } else if (column->AttrType() == FamilyAttribute::AttrTypeExpression &&
                   row->GetValueOfAttribute(column).empty()) {
            // Only empty cells get here; a value that the member's own primitives wrote stays.
            row->SetValueOfAttribute(column, templateValue(part, column->Name()));
        }
    }
    for (int32_t i = 0; i < member.getFeatureInstanceRefCount(); ++i) {
        m3dParamFeatureInstanceC featureInstance = member.getFeatureInstance(i);
        NXOpen::Features::Feature* feature =
            findFeatureByName(featureInstance.getFeatureName(), part);
        // An instance that was not built, for example one with an unknown TYPE, normally has no
        // feature in the part and so no cell to switch on.
        if (feature == nullptr) {
            continue;
        }
        // The second argument only has to be non-empty to select the name and timestamp form of
        // the column.
        const mzComStringC column = familyColumnName(feature, NXStr2Str(feature->GetFeatureName()));
        FamilyAttribute* attribute = family.manager->GetPartFamilyAttribute(
            FamilyAttribute::AttrTypeFeature, Str2NXStr(column));
        if (attribute != nullptr) {
            row->SetValueOfAttribute(attribute, "YES");
        }
    }
}

// The node that names the selected instance: SELECTEDINSTANCE, else (not written in the model)
// the preferences it belongs in.
metaTreePtrT selectionNode(m3dParamDocumentC& document) {
    const m3dParamDocumentPreferencesC preferences = document.getParamPreferences();
    const metaTreePtrT named = preferences.childNamedAt(mzComStringC("SELECTEDINSTANCE"));
    // The child counts only when it has a location in the model; otherwise the warning's place is
    // taken from the preferences node.
    return named != 0 && metaApi::getLocation(named) != 0 ? named : preferences.getNodeHandle();
}

// The member the template shows: the selected instance, else the first member (warned).
m3dParamModelInstanceC shownMember(m3dParamDocumentC& document, const familyS& family) {
    m3dParamModelInstanceC selected = document.getSelectedInstance();
    // Two tests have to pass: the document resolves the selection to a member, and the family
    // holds a row under that name. Failing either one leads to the first member and the warning.
    if (selected.hasNode() != 0) {
        std::unique_ptr<InstanceDefinition> row(
            family.manager->GetInstanceDefinition(Str2NXStr(nameOf(selected))));
        if (row) {
            return selected;
        }
    }
    // Relies on the caller having ruled out a document without members.
    m3dParamModelInstanceC first = document.getModelInstance(0);
    // Taken as text from the preferences, because the selected instance may have no node to read a
    // name from.
    const mzComStringC wanted = document.getParamPreferences().getSelectedInstanceName();
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Parametric family",
                        "The selected instance '" + wanted +
                            "' is no member of the family: the first member '" + nameOf(first) +
                            "' is applied\n" +
                            build3dSteps::currentModelPlace(selectionNode(document)));
    return first;
}

void applyShownMember(m3dParamDocumentC& document, NXOpen::Part* part, const familyS& family) {
    // Without members there is no row to apply, so the family is only saved. The early return also
    // keeps shownMember from asking for member 0.
    if (document.getModelInstanceCount() == 0) {
        family.manager->SavePartFamily();
        return;
    }
    m3dParamModelInstanceC shown = shownMember(document, family);
    // The first pass wrote every member's attributes onto this one part, the last member's at the
    // end; writing the shown member's again makes its values the latest.
    writeMemberAttributes(shown, nameOf(shown), part);
    std::unique_ptr<InstanceDefinition> row(
        family.manager->GetInstanceDefinition(Str2NXStr(nameOf(shown))));
    // Comes last because it applies the row's values to the part, so completeRow must already have
    // filled the row.
    family.manager->SaveFamilyAndApplyValues(row.get());
}

} // namespace

// Looks in the document's preferences first and then in PARTPREFS, taking a stored 0 as missing: 0
// in the first and 25.4 in the second gives 25.4. When neither has a value, the answer is 0.0 and
// the document's unit base is left as it was.
double applyDesignUnitBase(m3dParamDocumentC& document) {
    int32_t found = 0;
    double unitBase = document.getPreferences().getDesignUnitBase(&found);
    metaObjectC root(document.getNodeHandle(), 0);
    if ((found == 0 || unitBase == 0.0) && root.hasChildNamed(mzComStringC("PARTPREFS")) != 0) {
        m3dDocPrefsC partPreferences(root.childByName("PARTPREFS"), 0);
        // Overwrites found as well, so the test below judges whichever source was read last.
        unitBase = partPreferences.getDesignUnitBase(&found);
    }
    if (found == 0 || unitBase == 0.0) {
        return 0.0;
    }
    document.setUnitBase(unitBase, false);
    return unitBase;
}

// The range test comes before the index, so -1 and 9 give "" just as the text type 0 does, while 2
// gives "type.integer". The answer is a static text that the caller must not free.
const char* parametricAttributeDirective(int32_t type) {
    const int32_t count = static_cast<int32_t>(std::size(kAttributeDirectives));
    return type >= 0 && type < count ? kAttributeDirectives[type] : "";
}

void fillParametricPartFamily(m3dParamDocumentC& document, NXOpen::Part* part) {
    familyS family;
    // Owned by the local family, so the manager is also deleted when an exception from either pass
    // leaves this function.
    family.manager.reset(part->NewPartFamilyTemplateManager());
    family.manager->CreatePartFamily();
    family.manager->EditPartFamily();
    // Fetched once the family exists and is open for editing, and before addMembers, whose first
    // step already builds an identifier from them.
    family.keys = {
        family.manager->GetPartFamilyAttribute(FamilyAttribute::AttrTypeKey, "OS_PART_NAME"),
        family.manager->GetPartFamilyAttribute(FamilyAttribute::AttrTypeKey, "DB_PART_NO")};
    addMembers(document, part, family);
    // A loop of its own, not part of addMembers, since the full set of columns is known only after
    // the last member's primitives are made.
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC member = document.getModelInstance(i);
        completeRow(member, part, family);
    }
    applyShownMember(document, part, family);
}
