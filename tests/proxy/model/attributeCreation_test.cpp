// AddAttribute of model definitions, representations and features: one table of owners,
// classes and types with the text each refusal gives or the attribute each addition returns,
// and what NX holds afterwards; a type no directive exists for (written as a string, with the
// warning); a family template, whose family is saved with its members and gets family
// attributes as chosen columns.

#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/attributes/attributeImplT.h"
#include "proxy/model/FeatureDefinition.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartFamily/FamilyAttribute.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadAttributeC;
using KivoCadProxies::cadObjectC;
using KivoCadProxies::UGNX::attributeClassOf;
using KivoCadProxies::UGNX::attributeTypeOf;
using KivoCadProxies::UGNX::attributeValueText;
using NXOpen::NXObject;

// Checks AddAttribute twice over: by what the call returns or refuses, and by what NX holds on the
// object afterwards. SetUp builds a block part with a feature and a family template with one
// loaded member; ownerOf turns an owner kind into a proxy plus the tag whose attributes count. The
// helpers reduce both sides to text, outcome for the call and nxValue for NX, so a table row is
// plain data. The rows share one set of parts and run in order, so an attribute written by one row
// is seen by the rows after it. The last two tests cover the fallback type and the saving of a
// family.
NXObject* nxObject(tag_t tag) {
    return dynamic_cast<NXObject*>(NXOpen::NXObjectManager::Get(tag));
}

// The status object belongs to the caller and is disposed of here; a null status is accepted.
void savePartFile(NXOpen::BasePart* part) {
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
}

// The object's attribute of that name as NX writes it as text; "<none>" without one.
std::string nxValue(tag_t object, const std::string& name) {
    NXObject* found = nxObject(object);
    const NXOpen::NXString title(name);
    if (found == nullptr || !found->HasUserAttribute(title, NXObject::AttributeTypeAny, -1)) {
        return "<none>";
    }
    // Reading the value as text takes a concrete type, so the attribute is first fetched with any
    // type and its own type is passed on.
    const NXObject::AttributeInformation information =
        found->GetUserAttribute(title, NXObject::AttributeTypeAny, -1);
    return found->GetUserAttributeAsString(title, information.Type, -1).str();
}

// Joins the flags of the names with a bitwise or; an empty list gives 0. {"CAD", "PARAMETER"}
// therefore gives one mask with both flags set.
int32_t classOfNames(const std::vector<const char*>& names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= attributeClassOf({name});
    }
    return value;
}

// What one AddAttribute call came to: the refusal as thrownBy gives it, or "added " + the
// name and "=" + value of the returned attribute's record (" with another class" when its
// class is not the one asked for).
std::string outcome(const std::function<ProxyPtrT<cadAttributeC>()>& call, int32_t asked) {
    // Stays empty when the call throws, and is read only after the check for "nothing".
    ProxyPtrT<cadAttributeC> added;
    const std::string thrown = thrownBy([&] { added = call(); });
    if (thrown != "nothing") {
        return thrown;
    }
    // Casting a null pointer gives null, so a call that returned no attribute at all ends in the
    // same text as one that returned another kind.
    auto* parameter = dynamic_cast<KivoCadProxies::UGNX::ParameterAttribute*>(added.get());
    if (parameter == nullptr) {
        return "added no parameter attribute";
    }
    const KivoCadProxies::UGNX::parameterDataS record = parameter->native();
    std::string text = "added " + utf8(record.name) + "=" + utf8(record.value);
    // Compares the whole mask, so a flag that was lost and a flag that was added both show up in
    // the text.
    if (added->GetAttributeClass() != asked) {
        text += " with another class";
    }
    return text;
}

// The Dead owners are built over a tag without an object, to reach the refusals for invalid
// handles. The Family owners sit on the loaded member, where additions are refused.
enum class ownerE {
    Model,
    Representation,
    Feature,
    FamilyRepresentation,
    FamilyFeature,
    DeadModel,
    DeadRepresentation,
    DeadFeature
};

// A tag no NX object has.
constexpr tag_t kNoObject = 987654;

// A block part with a block feature and the user attributes "QTR_MAT" = "S235" and the locked
// "LOCKED" = "old" (the feature carries "F_MAT"); the family template "T" with row "T80"
// (expression column "L") and its member part made and loaded.
class attributeCreation : public modelFixtureC {
protected:
    // Runs for each test, so attributes written in one test do not reach the next. The base
    // fixture is set up first, since file() and the template field come from it.
    void SetUp() override {
        modelFixtureC::SetUp();
        NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
            file("block.prt"), NXOpen::BasePart::UnitsMillimeters);
        m_block = part->Tag();
        m_feature = nxstandin::testctl::makeBlock(m_block, 100, 50, 20);
        part->SetUserAttribute(NXOpen::NXString("QTR_MAT"), -1, NXOpen::NXString("S235"), 0);
        // The lock can be set only through the information record, which is why this attribute is
        // not written with the short call used for the others.
        NXObject::AttributeInformation locked;
        locked.Title = NXOpen::NXString("LOCKED");
        locked.Type = NXObject::AttributeTypeString;
        locked.StringValue = NXOpen::NXString("old");
        locked.Locked = true;
        part->SetUserAttribute(locked, 0);
        // Put on the feature and not on the part, so the clash over F_MAT in the table is found on
        // the feature itself.
        nxObject(m_feature)->SetUserAttribute(NXOpen::NXString("F_MAT"), -1,
                                              NXOpen::NXString("steel"), 0);
        savePartFile(part);
        // One column L and one row: member T80 with the value 80, which the last test looks for
        // after the family is saved.
        m_template =
            nxstandin::testctl::makeFamilyTemplate(file("T.prt"), {{"L", 9}}, {{"T80", "80"}});
        int count = 0;
        tag_t* families = nullptr;
        // A fatal check in SetUp keeps the test body from running on a half-built family.
        ASSERT_EQ(UF_PART_ask_families(m_template, &count, &families), 0);
        ASSERT_EQ(count, 1);
        const tag_t family = families[0];
        // NX allocates the array and the caller frees it, so the one tag needed is copied out
        // first.
        UF_free(families);
        tag_t instance = NULL_TAG;
        // Row 0 is T80. The call gives back two tags, the member part and its instance object;
        // only the part is kept.
        ASSERT_EQ(UF_PART_create_family_instance(family, 0, &m_member, &instance), 0);
    }

    // The owner the case names, and the object that holds its attributes.
    ProxyPtrT<cadObjectC> ownerOf(ownerE owner, tag_t& holder) const {
        // The block is the default holder, also for dead owners: a refused call must leave no
        // attribute there either.
        holder = m_block;
        switch (owner) {
        case ownerE::Model:
            return modelOver(m_block);
        case ownerE::Representation:
            return representationOver(m_block);
        case ownerE::Feature:
            holder = m_feature;
            return KivoCadProxies::UGNX::createFeatureDefinition(m_block, m_feature);
        case ownerE::FamilyRepresentation:
            holder = m_member;
            return representationOver(m_member);
        case ownerE::FamilyFeature:
            holder = m_member;
            // The member's tag serves as both part and feature, which gives the feature proxy of a
            // family instance with its own refusal text.
            return KivoCadProxies::UGNX::createFeatureDefinition(m_member, m_member);
        case ownerE::DeadModel:
            return modelOver(kNoObject);
        case ownerE::DeadRepresentation:
            return representationOver(kNoObject);
        case ownerE::DeadFeature:
            return KivoCadProxies::UGNX::createFeatureDefinition(m_block, kNoObject);
        }
        // Reached only with a value outside the enum; the empty pointer then fails the owner
        // assertion in the table test.
        return {};
    }

    // The chosen columns of the template's family, "name:type" in table order.
    std::vector<std::string> chosenColumns() const {
        auto* part = dynamic_cast<NXOpen::Part*>(nxObject(m_template));
        // The manager is created for the caller, so the unique pointer deletes it after the
        // columns have been read.
        const std::unique_ptr<NXOpen::PartFamily::TemplateManager> manager(
            part->NewPartFamilyTemplateManager());
        std::vector<std::string> columns;
        for (NXOpen::PartFamily::FamilyAttribute* column : manager->GetChosenAttributes()) {
            // Name and type number in one string: a DOUBLE column named T_FAM reads "T_FAM:6".
            columns.push_back(column->Name().str() + ":" +
                              std::to_string(static_cast<int>(column->AttrType())));
        }
        return columns;
    }

    // Filled by SetUp: the block part, its block feature, and the loaded member part of T80.
    tag_t m_block = NULL_TAG;
    tag_t m_feature = NULL_TAG;
    tag_t m_member = NULL_TAG;
};

TEST_F(attributeCreation, refusalsAndAdditionsByOwnerClassAndType) {
    // One character over the limit, so NX refuses the title itself and the row reaches the general
    // text for a failed write.
    const std::string longName(51, 'N'); // NX refuses titles over 50 characters
    // Read from the proxy because the refusal for F_MAT quotes the feature's name, which is not
    // fixed here.
    const std::string featureName =
        utf8(KivoCadProxies::UGNX::createFeatureDefinition(m_block, m_feature)->GetName());
    struct caseS {
        ownerE m_owner;
        std::string m_name;
        std::vector<const char*> m_class;
        const char* m_type;
        mzComVariantC m_value;
        std::string m_expected;
        std::string m_nxAfter; // the NX object's value of the name afterwards
    };
    // The order matters for QTR_MAT. The model row expects a refusal and the old value S235; the
    // later representation row overwrites the same attribute with S355. Swapped, the model row
    // would find S355. The owners also differ in the flags they demand: CAD alone is refused by
    // model and representation but accepted by a feature.
    const std::vector<caseS> cases = {
        {ownerE::Model,
         "NOTE",
         {"CAD"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|NOTE: Attribute creation failed. AttributeClass must contain the 'Parameter' "
         "flag.|-1",
         "<none>"},
        {ownerE::Model,
         "FAM",
         {"CAD", "PARAMETER", "FAMILY"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|FAM: Attribute creation failed. AttributeClass not supported. Cannot create a "
         "part family attribute without a part family present in part.|-1",
         "<none>"},
        {ownerE::Model,
         "PROP",
         {"CAD", "PARAMETER", "PROPERTY"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|PROP: Attribute creation failed. AttributeClass not supported. Only CAD, PLM "
         "and Parameter flags are allowed in ModelDefinitions.|-1",
         "<none>"},
        {ownerE::Model,
         "QTR_MAT",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("S355"),
         "Proxies|Attribute creation failed. Parameter with the given name 'QTR_MAT' already "
         "exists.|-1",
         "S235"},
        {ownerE::Model,
         "QTR_NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("hello"),
         "added QTR_NOTE=hello",
         "hello"},
        {ownerE::Model,
         "PLM_COUNT",
         {"PLM", "PARAMETER"},
         "SINT",
         mzComVariantC(5),
         "added PLM_COUNT=5",
         "5"},
        {ownerE::Model,
         longName,
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|" + longName +
             ": Attribute creation failed. NX refused to write the attribute.|-1",
         "<none>"},
        {ownerE::DeadModel,
         "NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|Attribute creation failed. Invalid ModelDefinition handle.|-1",
         "<none>"},
        {ownerE::DeadRepresentation,
         "NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|Call Failed. Representation Handle Is Not Valid.|-1",
         "<none>"},
        {ownerE::DeadFeature,
         "NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|Attribute creation failed. Invalid Feature handle.|-1",
         "<none>"},
        {ownerE::Feature,
         "F_PAR",
         {"PARAMETER"},
         "STRING",
         mzComVariantC("p"),
         "added F_PAR=p",
         "p"},
        {ownerE::Feature, "F_CAD", {"CAD"}, "STRING", mzComVariantC("c"), "added F_CAD=c", "c"},
        {ownerE::Feature,
         "F_PROP",
         {"CAD", "PROPERTY"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|Attribute creation failed. AttributeClass not supported. Only CAD and "
         "Parameter flags are allowed at FeatureDefinitions.|-1",
         "<none>"},
        {ownerE::Feature,
         "F_MAT",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("x"),
         "Proxies|Attribute creation failed. An attribute with the given name + 'F_MAT' + "
         "already exists in '" +
             featureName + "'.|-1",
         "steel"},
        {ownerE::Representation,
         "QTR_MAT",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("S355"),
         "added QTR_MAT=S355",
         "S355"},
        {ownerE::Representation,
         "REP_NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("r"),
         "added REP_NOTE=r",
         "r"},
        {ownerE::Representation,
         "REP_CAD",
         {"CAD"},
         "STRING",
         mzComVariantC("r"),
         "Proxies|REP_CAD: Attribute creation failed. AttributeClass must contain the "
         "'Parameter' flag.|-1",
         "<none>"},
        {ownerE::Representation,
         "LOCKED",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("new"),
         "Proxies|LOCKED: Attribute creation failed. NX refused to write the attribute.|-1",
         "old"},
        {ownerE::FamilyRepresentation,
         "M_NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("m"),
         "Proxies|Invalid Operation. Cannot add attribute to a family instance.|-1",
         "<none>"},
        {ownerE::FamilyFeature,
         "M_NOTE",
         {"CAD", "PARAMETER"},
         "STRING",
         mzComVariantC("m"),
         "FamilyInstanceFeature|Cannot add an attribute to a family instance feature|-1",
         "<none>"},
    };
    // A wrong result is reported and the loop goes on; only a missing owner stops it, because the
    // pointer is used right after.
    for (const caseS& c : cases) {
        const mzComStringC name = utf8ToString(c.m_name.c_str());
        const int32_t attributeClass = classOfNames(c.m_class);
        const int32_t type = attributeTypeOf(c.m_type);
        // Set to the block here and replaced by ownerOf where the attributes sit on the feature or
        // the member.
        tag_t holder = m_block;
        const ProxyPtrT<cadObjectC> owner = ownerOf(c.m_owner, holder);
        ASSERT_TRUE(owner) << c.m_name;
        // The mask is passed twice, once to the call and once to outcome, which compares it with
        // the class of the returned attribute.
        EXPECT_EQ(
            outcome([&] { return owner->AddAttribute(name, attributeClass, type, c.m_value); },
                    attributeClass),
            c.m_expected)
            << c.m_name;
        // Asks NX directly and not the returned attribute, so an addition that was reported but
        // never written would fail here.
        EXPECT_EQ(nxValue(holder, c.m_name), c.m_nxAfter) << c.m_name;
    }
}

TEST_F(attributeCreation, aTypeWithoutDirectiveIsWrittenAsStringWithTheWarning) {
    // A class that the model accepts, so the type is the only unusual part of the call.
    const int32_t attributeClass = classOfNames({"CAD", "PARAMETER"});
    const ProxyPtrT<cadAttributeC> added = modelOver(m_block)->AddAttribute(
        mzComStringC(u"ODD"), attributeClass, attributeTypeOf("VECTOR3D"), mzComVariantC("12"));
    ASSERT_TRUE(added);
    // The value passes through unchanged as text; only the type was replaced.
    EXPECT_EQ(utf8(attributeValueText(added->GetValue())), "12");
    // Fetched with any type, so the type in the answer is the one NX stored.
    EXPECT_EQ(nxObject(m_block)
                  ->GetUserAttribute(NXOpen::NXString("ODD"), NXObject::AttributeTypeAny, -1)
                  .Type,
              NXObject::AttributeTypeString);
    const warningS expected{50, "Attribute creation",
                            "Type of attribute 'ODD' was not recognized and set to 'string'."};
    // Compares the whole list, so a second warning or a repeated one fails as well.
    EXPECT_EQ(warnings(), std::vector<warningS>{expected});
}

TEST_F(attributeCreation, aFamilyTemplateSavesItsFamilyAndChoosesFamilyAttributes) {
    // Taken before any addition, so the checks below depend on the change and not on the columns
    // the template starts with.
    const std::vector<std::string> before = chosenColumns();
    // The member's row values come back when the family is saved with its members.
    auto* member = dynamic_cast<NXOpen::BasePart*>(nxObject(m_member));
    // Moves L away from its row value: 5 now, 80 in the table. Without this step the 80 found at
    // the end would prove nothing.
    member->Expressions()
        ->FindObject(NXOpen::NXString("L"))
        ->SetRightHandSide(NXOpen::NXString("5"));

    // The two masks differ only in FAMILY, so the difference in the chosen columns comes from that
    // flag.
    const int32_t plain = classOfNames({"CAD", "PARAMETER"});
    const int32_t family = classOfNames({"CAD", "PARAMETER", "FAMILY"});
    EXPECT_EQ(outcome(
                  [&] {
                      return modelOver(m_template)
                          ->AddAttribute(mzComStringC(u"T_NOTE"), plain, attributeTypeOf("STRING"),
                                         mzComVariantC("n"));
                  },
                  plain),
              "added T_NOTE=n");
    // The attribute was added all the same; what must not change is the list of family columns.
    EXPECT_EQ(chosenColumns(), before) << "no FAMILY flag: not chosen";
    // FAMILY is accepted here because this part has a family; the block part in the table above is
    // refused for the same flag.
    EXPECT_EQ(outcome(
                  [&] {
                      return modelOver(m_template)
                          ->AddAttribute(mzComStringC(u"T_FAM"), family, attributeTypeOf("DOUBLE"),
                                         mzComVariantC(2.5));
                  },
                  family),
              "added T_FAM=2.50000000000000");
    // The new column is expected at the end, with the earlier columns unchanged and in their old
    // order.
    std::vector<std::string> expected = before;
    expected.push_back("T_FAM:6");
    EXPECT_EQ(chosenColumns(), expected);
    // Asks the library helper the same question, so its view of a chosen attribute is held against
    // the column list.
    EXPECT_TRUE(isAttributeChosen(nxObject(m_template), mzComStringC(u"T_FAM")));

    // Saving the family wrote the row value back into the open member, replacing the 5 set above.
    // A value changed by hand in a loaded member is therefore lost when an attribute is added to
    // its template.
    EXPECT_EQ(member->Expressions()->FindObject(NXOpen::NXString("L"))->RightHandSide().str(), "80")
        << "the loaded member got its row again";
    // Reads the file from disk, because the part in memory would show the attributes even if
    // nothing had been saved.
    std::ifstream saved(file("T.prt"));
    std::stringstream text;
    text << saved.rdbuf();
    EXPECT_NE(text.str().find("T_NOTE"), std::string::npos) << "the template file was saved";
    // The second addition has to reach the file as well, so the template is saved again after the
    // family attribute is written.
    EXPECT_NE(text.str().find("T_FAM"), std::string::npos);
}

} // namespace
} // namespace proxyTest
