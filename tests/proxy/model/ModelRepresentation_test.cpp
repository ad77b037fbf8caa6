// The NX model representation over ordinary parts, a template, a family instance, a
// component, family rows (one inside the table, one beyond it) and a family-instance object:
// the strategy chosen, validity, type flags, member names, owner and name; names of an invalid
// representation, and Regenerate (refused when invalid, 0 when NX's update fails).

#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/featureMakers.h"

#include "NXOpen/Assemblies/Component.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_obj.h"

#include "proxies/cadGeometryC.h"
#include "runtime/com/mzIIDS.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "exportFiles.h"
#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::UGNX::FamilyModelRepresentationImplC;
using KivoCadProxies::UGNX::GenericModelRepresentationImplC;
using KivoCadProxies::UGNX::ModelRepresentation;

// Checks the model representation proxy, which hands its work to a generic or a family strategy
// chosen from the tag and row it is built over. One table runs the kinds of tag and row through
// the same questions; the other tests cover refusals, regeneration, script access, geometry and
// export. Expected names are texts in which a refusal counts as an answer too, so answerOf turns
// throws into strings. The tests change state they share with NX or with the maker table, so
// forced failures are set just before the call they are meant for, and replaced rows are put back.
class nxModelRepresentation : public modelFixtureC {};

// Needs a non-null representation whose class is ModelRepresentation; the reference cast throws
// for any other class. A strategy of neither kind gives "?", which then shows up in the failed
// comparison.
std::string strategyKind(const ProxyPtrT<cadModelRepresentationC>& representation) {
    auto& strategy = dynamic_cast<ModelRepresentation&>(*representation).strategy();
    if (dynamic_cast<FamilyModelRepresentationImplC*>(&strategy) != nullptr) {
        return "family";
    }
    return dynamic_cast<GenericModelRepresentationImplC*>(&strategy) != nullptr ? "generic" : "?";
}

// A text the call answers, or what it threw.
std::string answerOf(const std::function<mzComStringC()>& call) {
    // "nothing" is thrownBy's mark for a call that did not throw, so one table column can hold
    // either a plain name or a full refusal text.
    std::string answer;
    const std::string thrown = thrownBy([&] { answer = utf8(call()); });
    return thrown == "nothing" ? answer : thrown;
}

TEST_F(nxModelRepresentation, strategyNamesTypeAndOwner) {
    const tag_t block = blockPart("block");
    makeFamily();
    (void)assemblyWith("asm", file("block.prt"));
    // m_component is read after assemblyWith has built the assembly, since that call provides the
    // component looked up here.
    auto* component =
        dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(m_component));
    ASSERT_NE(component, nullptr);
    // Taken from NX rather than written out, because NX forms both the display name and the
    // journal identifier.
    const std::string componentName = component->DisplayName().str();
    const std::string componentJournal = component->JournalIdentifier().str();
    // The three masks differ in two places: GENERIC or FAMILYINSTANCE follows the strategy, and
    // STATIC or PENDING tells a loaded part from a row whose member is not loaded.
    const int32_t generic = typeFlags({"STATIC", "SOLID", "GENERIC"});
    const int32_t instance = typeFlags({"STATIC", "SOLID", "FAMILYINSTANCE"});
    const int32_t pending = typeFlags({"PENDING", "SOLID", "FAMILYINSTANCE"});
    const std::string noMember = "Proxies|Couldn't Retrieve Family Table Member Name|-1";
    struct caseS {
        const char* m_label;
        tag_t m_tag;
        int m_row;
        std::string m_kind;
        int32_t m_type;
        std::optional<std::string> m_member; // also the name; nullopt: not asked
        std::optional<std::string> m_owner;
    };
    // Row -1 means that no row is given. Rows count from 0, so with members M80 and M90 row 1 is
    // M90. Row 7 lies outside the table, yet it stays valid, pending and owned by M; only its name
    // is refused.
    const caseS cases[] = {
        {"ordinary part", block, -1, "generic", generic, "block", "block"},
        {"template", m_template, -1, "generic", generic, "M", "M"},
        {"family instance", m_m80, -1, "family", instance, "M80", "M"},
        {"component of an ordinary part", m_component, -1, "generic", generic, componentName,
         componentJournal},
        {"row 1", m_template, 1, "family", pending, "M90", "M"},
        {"row 7, beyond the table", m_template, 7, "family", pending, noMember, "M"},
        // This NX keeps a member's family-instance object in the member part (below).
        {"family-instance object", m_m80Instance, -1, "family", instance, std::nullopt,
         std::nullopt},
    };
    // Confirms the assumption behind the last table row: the instance object lives in the member
    // part and not in the template.
    tag_t instanceOwner = NULL_TAG;
    ASSERT_EQ(UF_OBJ_ask_owning_part(m_m80Instance, &instanceOwner), 0);
    EXPECT_EQ(instanceOwner, m_m80) << "so its part, a family instance, gives the family strategy";
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadModelRepresentationC> representation =
            representationOver(c.m_tag, c.m_row);
        EXPECT_EQ(strategyKind(representation), c.m_kind);
        EXPECT_TRUE(representation->IsValid());
        EXPECT_EQ(representation->GetRepresentationType(), c.m_type);
        EXPECT_EQ(utf8(representation->GetLevelOfDetailName()), "");
        EXPECT_EQ(utf8(representation->GetViewName()), "");
        // An empty optional skips the check, which is different from expecting empty text.
        if (c.m_member) {
            EXPECT_EQ(answerOf([&] { return representation->GetFamilyTableMemberName(); }),
                      *c.m_member);
            EXPECT_EQ(answerOf([&] { return representation->GetName(); }), *c.m_member);
        }
        // For the component the owner's name is the component's journal identifier, while for rows
        // and members it is the template's name, M.
        if (c.m_owner) {
            EXPECT_EQ(answerOf([&] { return representation->GetOwner()->GetName(); }), *c.m_owner);
        }
    }
}

TEST_F(nxModelRepresentation, anInvalidRepresentationRefusesItsQuestions) {
    // A null tag can be wrapped without an error; the refusals come later, from the single
    // questions.
    const ProxyPtrT<cadModelRepresentationC> invalid = representationOver(NULL_TAG);
    EXPECT_FALSE(invalid->IsValid());
    const std::string notValid = "Proxies|Representation Handle Is Not Valid.|-1";
    EXPECT_EQ(thrownBy([&] { (void)invalid->GetLevelOfDetailName(); }), notValid);
    EXPECT_EQ(thrownBy([&] { (void)invalid->GetViewName(); }), notValid);
    EXPECT_EQ(thrownBy([&] { (void)invalid->GetName(); }), notValid);
    EXPECT_EQ(thrownBy([&] { (void)invalid->GetRepresentationType(); }), notValid);
    EXPECT_EQ(thrownBy([&] { (void)invalid->GetOwner(); }), notValid);
    // Regenerate refuses with a longer text than the questions above, so it cannot share notValid.
    EXPECT_EQ(thrownBy([&] { (void)invalid->Regenerate(); }),
              "Proxies|Call Failed. Representation Handle Is Not Valid.|-1");
    EXPECT_EQ(thrownBy([&] {
                  (void)invalid->AddAttribute(mzComStringC(u"A"), 1, 1, mzComVariantC(1),
                                              mzIDispatchC());
              }),
              "Proxies|Invalid Operation|-1");
}

TEST_F(nxModelRepresentation, regenerateAnswersWhetherNxsUpdateWorked) {
    const ProxyPtrT<cadModelRepresentationC> representation =
        representationOver(blockPart("block"));
    // The good run comes first, so the 0 below can be put down to the forced failure and not to
    // the part.
    EXPECT_EQ(representation->Regenerate(), 1);
    nxstandin::testctl::failNext("UF_MODL_update", 1020002);
    // A failed update is reported through the return value; a caller that waits for an exception
    // would miss it.
    EXPECT_EQ(representation->Regenerate(), 0);
}

TEST_F(nxModelRepresentation, scriptsCallItAsModelRepresentation) {
    const ProxyPtrT<cadModelRepresentationC> representation =
        representationOver(blockPart("block"));
    EXPECT_STREQ(ModelRepresentation::staticClassInfo()->m_className, "ModelRepresentation");
    mzComVariantC answer;
    // The name is passed in lower case on purpose, while the method is declared in mixed case. The
    // assertion stops the test because answer is read right after it.
    ASSERT_EQ(mzIDispatchC::invokeByName(representation->getScriptObject(),
                                         mzComStringC(u"getfamilytablemembername"), kDispatchMethod,
                                         mzComVariantArrayC(), answer),
              0U)
        << "the interface's rows through the parent record, found without case";
    mzComStringC name;
    ASSERT_EQ(answer.toString(&name), 0U);
    EXPECT_EQ(utf8(name), "block");
    for (const char* id : {"ModelRepresentation", "cadModelRepresentationC", "cadObjectC"}) {
        // Zeroed first, so that a query that fails leaves a null pointer and the release below is
        // skipped.
        mzComCellS cell{};
        EXPECT_EQ(representation->QueryInterface(mzIIDS(id), cell), 0U) << id;
        // QueryInterface hands out a counted reference, which has to be given back in each round
        // of the loop.
        if (cell.pointer != nullptr) {
            (void)cell.pointer->Release();
        }
    }
}

TEST_F(nxModelRepresentation, theGeometryComesFromItsMakerRow) {
    const ProxyPtrT<cadModelRepresentationC> representation =
        representationOver(blockPart("block"));
    ASSERT_TRUE(representation->GetGeometry()) << "the built geometry row";
    EXPECT_EQ(representation->GetGeometry()->GetGeometryType(), 1);
    // Works on a copy of the installed rows and clears a single entry, so the other makers stay as
    // they were.
    KivoCadProxies::UGNX::featureMakersS rows = KivoCadProxies::UGNX::featureMakers();
    rows.m_representationGeometry = nullptr;
    // Installing returns the rows that were active before. They must go back in before the test
    // ends, because later tests use the same table.
    const KivoCadProxies::UGNX::featureMakersS built =
        KivoCadProxies::UGNX::installFeatureMakers(rows);
    // A non-fatal check on purpose: a fatal one would leave the function before the rows are
    // restored.
    EXPECT_FALSE(representation->GetGeometry()) << "an empty geometry row";
    (void)KivoCadProxies::UGNX::installFeatureMakers(built);
    EXPECT_TRUE(loggedAt(40000, "feature proxy kind representation geometry not built"));
}

// A row whose member is not loaded exports the member's own geometry, never the template's:
// here the member holds a second block the template lacks.
TEST_F(nxModelRepresentation, aFamilyRowExportsItsMemberNotTheTemplate) {
    // The block is added to the template before M90 is made, so the member starts with a copy of
    // it and later gets a second block that the template lacks.
    makeFamily();
    (void)nxstandin::testctl::makeBlock(m_template, 100, 50, 20);
    auto* templatePart = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_template));
    // Save returns a status object that the caller owns, hence the delete.
    delete templatePart->Save(false, false);
    const ProxyPtrT<cadModelRepresentationC> m90 =
        modelOver(m_template)->GetRepresentationByName(mzComStringC(u"M90"));
    ASSERT_TRUE(m90);
    auto* member = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tagOf(m90)));
    ASSERT_NE(member, nullptr);
    (void)nxstandin::testctl::makeBlock(member->Tag(), 10, 10, 10, {200, 0, 0});
    delete member->Save(false, false);
    // Saved first and closed afterwards: the second block now exists only in M90's file, so the
    // export has to open that file to find it.
    member->Close(true, true);

    // Addresses the member as row 1 of the template, without its part being loaded.
    const ProxyPtrT<cadModelRepresentationC> row = representationOver(m_template, 1);
    ASSERT_EQ(strategyKind(row), "family");
    const std::string target = file("M90.stl");
    EXPECT_EQ(row->ExportToFile(mzComStringC::fromUtf8(target.c_str()), mzComStringC(u"stl"),
                                mzIDispatchC()),
              1);
    // The first block spans 0 to 100 in X and the second starts at 200 and is 10 long, so the
    // member reaches 210. An export of the template by mistake would give 100.
    EXPECT_NEAR(testSupport::stlExtent(target)[0], 210.0, 0.001) << "the member's two blocks";
    const ProxyPtrT<cadModelRepresentationC> plain = representationOver(m_template);
    const std::string templateTarget = file("M.stl");
    EXPECT_EQ(plain->ExportToFile(mzComStringC::fromUtf8(templateTarget.c_str()),
                                  mzComStringC(u"stl"), mzIDispatchC()),
              1);
    EXPECT_NEAR(testSupport::stlExtent(templateTarget)[0], 100.0, 0.001) << "the template's";
}

} // namespace
} // namespace proxyTest
