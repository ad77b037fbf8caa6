// The NX model definition: name, type and default representation name; representations by
// name (the part itself, the level of detail HI, unknown levels and views, loaded, created and
// unknown members, a member whose save fails) and the lookup that never creates; the list of an
// ordinary part and of a template (the template stays loaded), and the filtered list.

#include "proxy/model/ModelDefinition.h"

#include "proxy/ScriptingRoot.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadModelDefinitionC;
using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::UGNX::ModelDefinition;
using KivoCadProxies::UGNX::rootConstantTableE;
using KivoCadProxies::UGNX::ScriptingRoot;

// Drives the NX model definition through proxies that modelOver builds over part tags, and checks
// both what they answer and what is left loaded in NX and on disk. Most tests start from
// makeFamily, which leaves a template M with rows M80 and M90, where M80 is loaded and M90 has no
// part file yet. Lookups and lists are asked of the template, and the answers are judged by tag,
// by member name, or by the text thrownBy returns. The absence of M90.prt is the evidence that a
// lookup created nothing, so it is checked before the call that makes the member.
class nxModelDefinition : public modelFixtureC {};

// Keeps the order of the array, so the comparisons below check the order of the list as well as
// its content.
std::vector<std::string> memberNames(const mzComVariantArrayC& array) {
    std::vector<std::string> names;
    for (const auto& representation : representationsOf(array)) {
        names.push_back(utf8(representation->GetFamilyTableMemberName()));
    }
    return names;
}

TEST_F(nxModelDefinition, nameTypeAndDefaultRepresentationName) {
    const tag_t block = blockPart("block");
    makeFamily();
    const tag_t assembly = assemblyWith("asm", file("block.prt"));
    // A live object inside the part that is not a part itself: it still has a name, while asking
    // its model type throws.
    const tag_t body = nxstandin::testctl::makeObject(block, 70, 0, "");
    EXPECT_EQ(utf8(modelOver(block)->GetName()), "block");
    // Tag 0 gives a proxy that can still be asked for its name; it answers with empty text instead
    // of throwing.
    EXPECT_EQ(utf8(modelOver(0)->GetName()), "") << "invalid: empty";
    EXPECT_FALSE(modelOver(0)->IsValid());
    EXPECT_FALSE(utf8(modelOver(body)->GetName()).empty()) << "a non-part: journal identifier";
    EXPECT_EQ(modelOver(block)->GetModelType(),
              ScriptingRoot::constant(rootConstantTableE::ModelType, "PART"));
    EXPECT_EQ(modelOver(assembly)->GetModelType(),
              ScriptingRoot::constant(rootConstantTableE::ModelType, "ASSEMBLY"));
    // thrownBy returns the error as source, message and number joined by bars, or the word
    // "nothing" when the call did not throw.
    EXPECT_EQ(thrownBy([&] { (void)modelOver(body)->GetModelType(); }),
              "Proxies|Couldn't Retrieve Model Type|-1");
    EXPECT_EQ(utf8(modelOver(block)->GetDefaultRepresentationName()), "block");
    // A template answers with its first row, not with its own name M; an ordinary part has no rows
    // and answers with its own name.
    EXPECT_EQ(utf8(modelOver(m_template)->GetDefaultRepresentationName()), "M80")
        << "the first member";
    EXPECT_EQ(utf8(modelOver(0)->GetDefaultRepresentationName()), "<default>");
}

// A member's model counts as embedded and not as root, while the template's model is the root. The
// member's document still carries the member's own name, M80 and not M.
TEST_F(nxModelDefinition, rootModelOfAnInstanceDocumentIsTheTemplate) {
    makeFamily();
    const ProxyPtrT<cadModelDefinitionC> instanceModel = modelOver(m_m80);
    EXPECT_FALSE(instanceModel->IsRootModel());
    EXPECT_TRUE(instanceModel->IsEmbedded());
    EXPECT_TRUE(modelOver(m_template)->IsRootModel());
    EXPECT_EQ(utf8(instanceModel->GetDocument()->GetName()), "M80");
}

TEST_F(nxModelDefinition, representationByName) {
    makeFamily();
    const ProxyPtrT<cadModelDefinitionC> model = modelOver(m_template);
    struct caseS {
        const char* m_name;
        std::string m_thrown; // empty: a representation
        std::string m_member;
    };
    // A name may carry a level in angle brackets or a view between bars. The suffix is split off
    // before the member is looked up: "X<HI>" is refused for 'X', not for 'X<HI>', while "M<LO>"
    // finds its part and fails on the level.
    const caseS cases[] = {
        {"M", "", "M"},
        {"M<HI>", "", "M"},
        {"M<LO>", "Proxies|Level of detail name 'LO' unknown.|-1", ""},
        {"M|V1|", "Proxies|View name 'V1' unknown.|-1", ""},
        {"M80", "", "M80"},
        {"M80<HI>", "", "M80"},
        {"X", "Proxies|Failed to find part family instance 'X' in family 'M'.|-1", ""},
        {"X<HI>", "Proxies|Failed to find part family instance 'X' in family 'M'.|-1", ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_name);
        ProxyPtrT<cadModelRepresentationC> representation;
        const std::string thrown = thrownBy(
            [&] { representation = model->GetRepresentationByName(mzComStringC(c.m_name)); });
        // A refused name leaves no representation to look at, so the row ends after its text is
        // compared.
        if (!c.m_thrown.empty()) {
            EXPECT_EQ(thrown, c.m_thrown);
            continue;
        }
        // Stops the test here, because the lines below dereference the representation.
        ASSERT_EQ(thrown, "nothing");
        ASSERT_TRUE(representation);
        EXPECT_EQ(utf8(representation->GetFamilyTableMemberName()), c.m_member);
    }
    EXPECT_EQ(tagOf(model->GetRepresentationByName(mzComStringC(u"M80"))), m_m80)
        << "the loaded member's part";
    // The table asks only for names that exist or are unknown, so no member file may have appeared
    // as a side effect.
    EXPECT_FALSE(std::filesystem::exists(file("M90.prt")));
}

TEST_F(nxModelDefinition, aMissingMemberIsCreatedBesideTheTemplateAndSaved) {
    makeFamily();
    // The concrete pointer is kept beside the proxy pointer because findRepresentationByName is
    // called on the concrete class. It must not be used after model has let go of the object.
    auto* native = new ModelDefinition(m_template);
    const ProxyPtrT<cadModelDefinitionC> model(native);
    EXPECT_FALSE(native->findRepresentationByName(mzComStringC(u"M90")))
        << "the search lookup creates nothing";
    EXPECT_FALSE(std::filesystem::exists(file("M90.prt")));
    // The same lookup does find a member that is already loaded, so the empty answer for M90 comes
    // from its absence and not from a lookup that finds nothing at all.
    EXPECT_EQ(tagOf(native->findRepresentationByName(mzComStringC(u"M80"))), m_m80);

    const ProxyPtrT<cadModelRepresentationC> made =
        model->GetRepresentationByName(mzComStringC(u"M90"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::filesystem::exists(file("M90.prt"))) << "in the template's folder";
    EXPECT_EQ(utf8(made->GetFamilyTableMemberName()), "M90");
    // Goes from the representation's tag back to the NX part, so that path, modified state and
    // load state are read from NX and not from the proxy.
    const auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tagOf(made)));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->FullPath().str(), file("M90.prt"));
    EXPECT_FALSE(part->IsModified()) << "saved";
    EXPECT_EQ(UF_OBJ_ask_status(part->Tag()), UF_OBJ_ALIVE) << "loaded";
}

TEST_F(nxModelDefinition, aMemberThatCannotBeSavedGivesNoRepresentation) {
    makeFamily();
    // Armed after makeFamily, so the failure meets the save inside GetRepresentationByName and not
    // one made while the family is built.
    nxstandin::testctl::failNext("BasePart::Save", 1020002);
    ProxyPtrT<cadModelRepresentationC> made;
    const std::string thrown = thrownBy(
        [&] { made = modelOver(m_template)->GetRepresentationByName(mzComStringC(u"M90")); });
    const std::string start = "Proxies|Failed to save part family instance 'M90': ";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the text NX adds after it is left open.
    EXPECT_EQ(thrown.rfind(start, 0), 0U) << thrown;
    // The prefix plus "|-1" is the shortest possible message, so anything longer proves that a
    // reason stands between them.
    EXPECT_GT(thrown.size(), (start + "|-1").size()) << "NX's failure text";
    EXPECT_FALSE(made);
    EXPECT_EQ(UF_PART_ask_part_tag(file("M90.prt").c_str()), NULL_TAG)
        << "the member NX made is closed again";
    EXPECT_FALSE(std::filesystem::exists(file("M90.prt"))) << "and its new file removed";
    // The next ask makes the member afresh.
    const ProxyPtrT<cadModelRepresentationC> again =
        modelOver(m_template)->GetRepresentationByName(mzComStringC(u"M90"));
    // The forced failure was used up by the first save. This success also shows that the cleanup
    // left neither a loaded part nor a file that blocks a second attempt.
    ASSERT_TRUE(again);
    EXPECT_TRUE(std::filesystem::exists(file("M90.prt")));
}

TEST_F(nxModelDefinition, representationsOfAPartAndOfATemplate) {
    const tag_t block = blockPart("block");
    makeFamily();
    const mzComVariantArrayC single = modelOver(block)->GetRepresentations();
    // An ordinary part has one representation, itself; the count is asserted first because the
    // next line reads element 0.
    ASSERT_EQ(single.count(), 1);
    EXPECT_EQ(tagOf(representationsOf(single)[0]), block);

    // M80 closed: the list opens it from beside the template; M90 is only a row.
    dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_m80))->Close(true, true);
    // M80 was closed just above, so m_m80 no longer names a loaded part. That is why the entry is
    // checked below by its name and by not being the template, instead of against the old tag.
    const auto all = representationsOf(modelOver(m_template)->GetRepresentations());
    ASSERT_EQ(all.size(), 3U);
    EXPECT_EQ(tagOf(all[0]), m_template);
    EXPECT_EQ(utf8(all[1]->GetFamilyTableMemberName()), "M80") << "found beside the template";
    EXPECT_NE(tagOf(all[1]), m_template);
    // Entries 0 and 2 share the template's tag; what tells them apart is the row, which gives the
    // name M90 instead of M.
    EXPECT_EQ(tagOf(all[2]), m_template) << "M90 not loaded: the template with its row";
    EXPECT_EQ(utf8(all[2]->GetFamilyTableMemberName()), "M90");
    for (const auto& representation : all) {
        EXPECT_TRUE(representation->IsValid());
    }
    EXPECT_EQ(UF_OBJ_ask_status(m_template), UF_OBJ_ALIVE);
}

TEST_F(nxModelDefinition, filteredRepresentations) {
    makeFamily();
    const ProxyPtrT<cadModelDefinitionC> model = modelOver(m_template);
    // Empty texts and zero masks switch the filters off, so the first call gives the full list to
    // compare the others with.
    const mzComStringC none;
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, 0, 0)),
              (std::vector<std::string>{"M", "M80", "M90"}));
    EXPECT_EQ(
        memberNames(model->GetRepresentationsFiltered(mzComStringC(u"M80"), none, none, 0, 0)),
        std::vector<std::string>{"M80"});
    // Loaded parts are STATIC; a row whose member is not loaded is PENDING.
    const int32_t fixed = typeFlags({"STATIC"});
    // The fourth argument holds type bits an entry must have, the fifth bits it must not have. The
    // same STATIC mask therefore gives M and M80 here and the remaining M90 in the next check.
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, fixed, 0)),
              (std::vector<std::string>{"M", "M80"}));
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, 0, fixed)),
              std::vector<std::string>{"M90"});
    const int32_t member = typeFlags({"FAMILYINSTANCE"});
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, member, 0)),
              (std::vector<std::string>{"M80", "M90"}))
        << "the rows only";
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, 0, member)),
              std::vector<std::string>{"M"});
    // M is STATIC but no family instance, and M90 is a family instance but not STATIC, so only M80
    // has both bits.
    EXPECT_EQ(memberNames(model->GetRepresentationsFiltered(none, none, none, member | fixed, 0)),
              std::vector<std::string>{"M80"})
        << "every required bit";
    // An unknown level gives an empty list here, whereas GetRepresentationByName throws for it.
    EXPECT_TRUE(
        memberNames(model->GetRepresentationsFiltered(none, mzComStringC(u"LO"), none, 0, 0))
            .empty());
}

} // namespace
} // namespace proxyTest
