// Tests of the export manager: the export handler rows (a row added by AddCadExportHandler wins
// over the catalogue's default), the history of an instance with its entry objects, the export
// mode and the instance registration, each kept per instance.

#include "catalogueFixture.h"

#include "internal/exportManager.h"

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace internal = kivocat::internal;
namespace testctl = kivocat::testctl;

// Looks at the export manager from two sides: call() goes by member name through
// iface.cadexportmanager, while internal::exportHandlerCommand is asked directly which command a
// format gets for an instance. What is stored through the first side has to show in the second.
// Two separate objects serve as instances, so that a value stored for m_instance can be shown to
// be absent for m_other.
class exportManagerTest : public catalogueFixtureC {
protected:
    // Folds status and value into one text. A failure starts with "!! ", so it cannot be mistaken
    // for an expected answer such as "<i4 0>".
    std::string call(const char16_t* member, std::vector<variantC> args) {
        const testctl::callResultS result =
            testctl::call(running("iface.cadexportmanager"), member, args);
        return result.status == 0 ? rendered(result.result) : "!! " + errorText(result);
    }
    // Made when the fixture is constructed, before SetUp runs, and held until after TearDown.
    kivocat::objectRefC m_instance = kivocat::makeObject(u"instance");
    kivocat::objectRefC m_other = kivocat::makeObject(u"other");
};

TEST_F(exportManagerTest, anAddedExportHandlerWinsOverTheDefaultRow) {
    struct caseS {
        const char16_t* format;
        const char16_t* subFormat;
        std::u16string command;
    };
    // The first two rows differ only in case and find the same command. The last two match no
    // default row, one by its sub format and one by its format, and get no command.
    const caseS defaults[] = {
        {u"META3DV2", u"positive", u"LoadKV3"},
        {u"meta3dv2", u"POSITIVE", u"LoadKV3"},
        {u"META3DV2", u"negative", u""},
        {u"STEP", u"positive", u""},
    };
    for (const caseS& c : defaults) {
        // A null instance has no rows of its own, so the defaults alone decide.
        EXPECT_EQ(internal::exportHandlerCommand(nullptr, c.format, c.subFormat, u"", u"part"),
                  c.command)
            << kivocat::toUtf8(c.format) << " " << kivocat::toUtf8(c.subFormat);
    }
    const variantC instance(m_instance);
    // The "*" stands where the lookups below pass "1" and still match, so it fits a value it does
    // not spell out. The environment asm, in contrast, has to match.
    EXPECT_EQ(
        call(u"AddCadExportHandler", {instance, text(u"META3DV2"), text(u"positive"), text(u"*"),
                                      text(u"asm"), text(u"PlaceKV3"), variantC()}),
        "<i4 1>");
    EXPECT_EQ(
        internal::exportHandlerCommand(m_instance.get(), u"META3DV2", u"positive", u"1", u"asm"),
        u"PlaceKV3");
    EXPECT_EQ(
        internal::exportHandlerCommand(m_instance.get(), u"META3DV2", u"positive", u"1", u"part"),
        u"LoadKV3")
        << "the row does not fit another environment";
    EXPECT_EQ(internal::exportHandlerCommand(m_other.get(), u"META3DV2", u"positive", u"1", u"asm"),
              u"LoadKV3")
        << "rows are the instance's";
    // Removal names the row by the values it was added with, the "*" included, but without its
    // command.
    EXPECT_EQ(call(u"RemoveCadExportHandler",
                   {instance, text(u"META3DV2"), text(u"positive"), text(u"*"), text(u"asm")}),
              "<i4 1>");
    // The default was hidden, not replaced, so it answers again once the added row is gone.
    EXPECT_EQ(
        internal::exportHandlerCommand(m_instance.get(), u"META3DV2", u"positive", u"1", u"asm"),
        u"LoadKV3");
}

TEST_F(exportManagerTest, historyModeAndRegistrationAreKeptPerInstance) {
    const variantC instance(m_instance);
    const variantC options = created("scripting.dictionary");
    EXPECT_EQ(
        call(u"AddHistoryEntry", {instance, text(u"bolt"), text(u"Bolt M8"), variantC(), options}),
        "<i4 1>");
    EXPECT_EQ(call(u"GetCountHistoryEntries", {instance}), "<i4 1>");
    EXPECT_EQ(call(u"GetCountHistoryEntries", {variantC(m_other)}), "<i4 0>");
    // Added as bolt and found as BOLT: entry names are compared without regard to case.
    EXPECT_EQ(call(u"HasHistoryEntry", {instance, text(u"BOLT")}), "<bool 1>");
    // Called directly, not through call(), because the entry object itself is needed and not its
    // rendered text.
    const variantC entry = testctl::call(running("iface.cadexportmanager"), u"GetHistoryEntry",
                                         {instance, text(u"bolt")})
                               .result;
    // Format and sub format were never passed to AddHistoryEntry; META3DV2 and positive are what
    // an entry answers by default.
    const std::pair<const char16_t*, std::string> fields[] = {{u"GetName", "\"bolt\""},
                                                              {u"GetDisplayName", "\"Bolt M8\""},
                                                              {u"GetMetaFileName", "\"\""},
                                                              {u"GetFormat", "\"META3DV2\""},
                                                              {u"GetSubFormat", "\"positive\""}};
    for (const auto& [member, answer] : fields) {
        EXPECT_EQ(rendered(testctl::call(entry, member).result), answer) << kivocat::toUtf8(member);
    }
    // The entry answers the dictionary it was given, which the comparison with options shows.
    EXPECT_TRUE(testctl::call(entry, u"GetOptions").result == options);
    EXPECT_EQ(call(u"RemoveHistoryEntry", {instance, text(u"bolt")}), "<i4 1>");
    // Removing an entry that is gone answers 0 and is no failure; a failed call would show the "!!
    // " prefix.
    EXPECT_EQ(call(u"RemoveHistoryEntry", {instance, text(u"bolt")}), "<i4 0>");
    EXPECT_EQ(call(u"GetHistoryEntry", {instance, text(u"bolt")}), "<empty>");

    EXPECT_EQ(call(u"GetExportMode", {instance}), "\"\"");
    EXPECT_EQ(call(u"SetExportMode", {instance, text(u"replace")}), "<i4 1>");
    EXPECT_EQ(call(u"GetExportMode", {instance}), "\"replace\"");
    EXPECT_EQ(call(u"RegisterCadInstance", {instance, variantC(m_other)}), "<i4 1>");
    EXPECT_EQ(call(u"UnregisterCadInstance", {instance}), "<i4 1>");
    // As with history entries, the second removal finds nothing and answers 0 without an error.
    EXPECT_EQ(call(u"UnregisterCadInstance", {instance}), "<i4 0>");
}

} // namespace
