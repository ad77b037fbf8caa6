// Tests of module resources and translators on the core library stand-in's engine: what the
// observers register at server start and stop, and the compiled trees of the translation
// catalogues, read back as the resource format's reader reads them.

#include "runtime/com/mzComAutoResource.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPtrT.h"

#include "kivoCoreTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two kinds of test share this code. The tree tests decode a compiled record with u16At, u32At and
// nodeAt, and compare its folders, files and name hashes with the expected catalogue. The fixture
// tests start and stop the engine around mzComAutoResource and mzComAutoTranslator objects and
// follow the counters from resourceStats and domainRegistrations. Those counters outlive a single
// test, so most checks compare against a value read at the start.
uint32_t u16At(const uint8_t* table, uint32_t at) {
    return uint32_t(table[at]) << 8 | table[at + 1];
}

// The high half comes first, as in u16At: bytes 00 01 00 02 give 0x00010002, or 65538.
uint32_t u32At(const uint8_t* table, uint32_t at) {
    return u16At(table, at) << 16 | u16At(table, at + 2);
}

// One node of a tree, as the format's reader sees it.
struct nodeS {
    std::u16string name;
    uint32_t nameHash;
    bool folder;
    uint32_t childCount;
    uint32_t firstChild;
    uint32_t country;
    uint32_t language;
    std::string bytes;
};

// A node takes 14 bytes: name offset at 0, kind at 4, then fields whose meaning depends on the
// kind. index must lie within the tree, because nothing here checks it.
nodeS nodeAt(const mzComResourceRecordS& record, uint32_t index) {
    const uint32_t at = index * 14;
    nodeS node{};
    const uint32_t name = u32At(record.tree, at);
    // A name entry holds its length in UTF-16 units (2 bytes), its hash (4 bytes) and then the
    // units, so unit i starts at name + 6 + 2 * i.
    const uint32_t length = u16At(record.names, name);
    node.nameHash = u32At(record.names, name + 2);
    for (uint32_t i = 0; i < length; ++i) {
        node.name += char16_t(u16At(record.names, name + 6 + 2 * i));
    }
    node.folder = u16At(record.tree, at + 4) == 2;
    if (node.folder) {
        node.childCount = u32At(record.tree, at + 6);
        node.firstChild = u32At(record.tree, at + 10);
        // Leaves early because a file uses the same bytes differently: country at 6, language at 8
        // and a data offset at 10.
        return node;
    }
    node.country = u16At(record.tree, at + 6);
    node.language = u16At(record.tree, at + 8);
    // File content is preceded by its 4-byte length, so the bytes themselves start at data + 4.
    const uint32_t data = u32At(record.tree, at + 10);
    node.bytes.assign(reinterpret_cast<const char*>(record.data) + data + 4,
                      u32At(record.data, data));
    return node;
}

// Widens char by char, which is correct only for ASCII such as the domain and file names used
// here.
std::u16string utf16Of(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

TEST(mzComResourceTreeC, holdsTheCataloguesOfADomainInTheirFolder) {
    const auto tree = makeTranslationTree("RurEvoZurido_md");
    const mzComResourceRecordS& record = *tree->record();
    EXPECT_EQ(record.reserved, nullptr);
    const nodeS root = nodeAt(record, 0);
    ASSERT_TRUE(root.folder);
    // The ASSERT ends the test before a wrong count sends nodeAt to a node that does not exist.
    ASSERT_EQ(root.childCount, 1U);
    const nodeS folder = nodeAt(record, root.firstChild);
    EXPECT_EQ(folder.name, u"translations");
    ASSERT_TRUE(folder.folder);
    ASSERT_EQ(folder.childCount, 14U);

    std::vector<std::u16string> expected;
    for (const char* language :
         {"cz", "de", "en", "es", "fr", "it", "ja", "ko", "pl", "pt", "ru", "tr", "zh", "zh_CHT"}) {
        expected.push_back(utf16Of(std::string("RurEvoZurido_md_") + language + ".qm"));
    }
    uint32_t previousHash = 0;
    // The children of a folder lie next to each other, so firstChild and childCount are enough to
    // visit them.
    for (uint32_t i = 0; i < folder.childCount; ++i) {
        const nodeS file = nodeAt(record, folder.firstChild + i);
        SCOPED_TRACE(std::string(file.name.begin(), file.name.end()));
        EXPECT_FALSE(file.folder);
        EXPECT_EQ(file.country, 0U);
        EXPECT_EQ(file.language, 1U);
        EXPECT_EQ(file.nameHash, mzComResourceTreeC::nameHash(file.name));
        // Equal hashes are allowed, as two names may collide.
        EXPECT_GE(file.nameHash, previousHash) << "children in the order of their hashes";
        previousHash = file.nameHash;
        ASSERT_EQ(file.bytes.size(), 16U) << "an empty catalogue: the magic number only";
        EXPECT_EQ(file.bytes.substr(0, 4), std::string("\x3C\xB8\x64\x18", 4));
        // With 14 children and 14 expected names, a duplicate or foreign file leaves at least one
        // name over for the check after the loop.
        std::erase(expected, file.name);
    }
    EXPECT_TRUE(expected.empty()) << "every language has its catalogue";
}

TEST(mzComResourceTreeC, hashesNamesAsTheFormatDoes) {
    struct caseS {
        const char16_t* name;
        uint32_t hash;
    };
    // "ab" is 0x61 << 4 plus 0x62; from the eighth unit on the top bits are folded back in.
    const caseS cases[] = {
        {u"", 0},
        {u"a", 0x61},
        {u"ab", 0x672},
        {u"aaaaaaaa", 0x7777b91},
        {u"translations", 0xdfc1113},
    };
    // Without folding, eight units of "a" would need 35 bits (7 for the first and 4 for each
    // further one); the expected 0x7777b91 takes 27.
    for (const caseS& c : cases) {
        EXPECT_EQ(mzComResourceTreeC::nameHash(c.name), c.hash)
            << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    }
}

using kivoCoreTestAccess::domainRegistrations;
using kivoCoreTestAccess::resourceStats;

// The module's start count at 0 and its engine released, before and after each test.
class mzComAutoResourceTest : public testing::Test {
protected:
    void SetUp() override { stopServer(); }
    void TearDown() override { stopServer(); }

    // Starts the engine once so that there is a start to take back, then stops it until a stop
    // returns 0. The limit of 100 keeps a stop that keeps failing from hanging the tests.
    static void stopServer() {
        (void)mzComStartEngine(0);
        for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
        }
    }

    // Each test gets its own tree, and it is destroyed only after TearDown has stopped the server,
    // so the record outlasts the engine's use of it.
    const std::unique_ptr<mzComResourceTreeC> m_tree = std::make_unique<mzComResourceTreeC>(
        u"icons", std::vector<mzComResourceTreeC::fileS>{{u"a.bmp", "BM"}});
};

TEST_F(mzComAutoResourceTest, eachServerStartRegistersAgainAndOnlyResourcesAreWithdrawn) {
    const mzComResourceRecordS* record = m_tree->record();
    const kivoResourceStatsS before = resourceStats(record);
    const uint32_t domainBefore = domainRegistrations(u"kivoTestDomain_start");
    const mzComAutoResource resource(record);
    const mzComAutoTranslator translator("kivoTestDomain_start");
    // Both observers exist by now, but they wait for a server start before registering.
    EXPECT_EQ(resourceStats(record).registrations, before.registrations) << "no server runs";
    // The second round shows that the observers stay linked after a stop: registrations go from
    // before + 1 to before + 2.
    for (uint32_t round = 1; round <= 2; ++round) {
        ASSERT_EQ(mzComStartEngine(0), 0U);
        EXPECT_EQ(resourceStats(record).registrations, before.registrations + round) << round;
        EXPECT_TRUE(resourceStats(record).registered) << round;
        EXPECT_EQ(domainRegistrations(u"kivoTestDomain_start"), domainBefore + round) << round;
        ASSERT_EQ(mzComStopEngine(), 0U);
        EXPECT_EQ(resourceStats(record).withdrawals, before.withdrawals + round) << round;
        EXPECT_FALSE(resourceStats(record).registered) << round;
        EXPECT_EQ(domainRegistrations(u"kivoTestDomain_start"), domainBefore + round)
            << "a domain is never withdrawn";
    }
    EXPECT_EQ(resource.priority(), 100);
    EXPECT_EQ(translator.priority(), 90);
}

TEST_F(mzComAutoResourceTest, anInstanceMadeWhileTheServerRunsRegistersAtConstruction) {
    const mzComResourceRecordS* record = m_tree->record();
    const kivoResourceStatsS before = resourceStats(record);
    const uint32_t domainBefore = domainRegistrations(u"kivoTestDomain_running");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    {
        // The inner block destroys both observers while the server still runs, so the stop below
        // finds neither of them.
        const mzComAutoResource resource(record);
        const mzComAutoTranslator translator("kivoTestDomain_running");
        EXPECT_EQ(resourceStats(record).registrations, before.registrations + 1);
        EXPECT_TRUE(resourceStats(record).registered);
        EXPECT_EQ(domainRegistrations(u"kivoTestDomain_running"), domainBefore + 1);
    }
    ASSERT_EQ(mzComStopEngine(), 0U);
    EXPECT_EQ(resourceStats(record).withdrawals, before.withdrawals)
        << "an observer destroyed before the stop is not called";
}

TEST_F(mzComAutoResourceTest, withoutAnEngineNothingIsRegisteredAndNothingFails) {
    const mzComResourceRecordS* record = m_tree->record();
    const kivoResourceStatsS before = resourceStats(record);
    const uint32_t domainBefore = domainRegistrations(u"kivoTestDomain_none");
    // Declared before the observers, so it is still in force when they are constructed, called and
    // destroyed.
    kivoCoreTestAccess::engineFailureGuardC noEngine;
    mzComAutoResource resource(record);
    mzComAutoTranslator translator("kivoTestDomain_none");
    // The missing engine is not reported as an error: 0 is the same result as after a successful
    // registration.
    EXPECT_EQ(resource.serverInit(), 0U);
    EXPECT_EQ(resource.serverDone(), 0U);
    EXPECT_EQ(translator.serverInit(), 0U);
    EXPECT_EQ(resourceStats(record).registrations, before.registrations);
    EXPECT_EQ(domainRegistrations(u"kivoTestDomain_none"), domainBefore);
}

// In a process of its own (as CTest runs it) the four instances are made here, while the
// server runs, and register during their construction.
TEST_F(mzComAutoResourceTest, theModulesTwoDomainsRegisterTheirTreesAndNames) {
    ASSERT_EQ(mzComStartEngine(0), 0U);
    struct caseS {
        const char* domain;
        mzComAutoResource& (*resource)();
        mzComAutoTranslator& (*translator)();
    };
    const caseS cases[] = {
        {"RurEvoZurido_md", &rurEvoZuridoResource, &rurEvoZuridoTranslator},
        {"vormnx1926_64", &vormnxResource, &vormnxTranslator},
    };
    for (const caseS& c : cases) {
        const std::u16string domain = utf16Of(c.domain);
        // The first call creates the instance, which is why the server was started before the
        // loop.
        const mzComResourceRecordS* record = c.resource().record();
        EXPECT_EQ(&c.resource(), &c.resource()) << c.domain << ": one instance";
        EXPECT_TRUE(resourceStats(record).registered) << c.domain;
        EXPECT_STREQ(c.translator().domain(), c.domain);
        // Only a lower bound, since other tests in the same process may already have caused
        // registrations of this domain.
        EXPECT_GE(domainRegistrations(domain.c_str()), 1U) << c.domain;
        // Index 1 is the translations folder: the root is node 0 and its single child follows it.
        const nodeS folder = nodeAt(*record, 1);
        const nodeS first = nodeAt(*record, folder.firstChild);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(first.name.rfind(domain + u"_", 0), 0U) << c.domain;
    }
}

TEST(mzComResourceRegistries, answerTheirIdentitiesOnTheEngine) {
    EXPECT_TRUE(equalsName(resourceRegistryIID(), "mzIResourceRegistry"));
    EXPECT_TRUE(equalsName(translationRegistryIID(), "mzITranslationRegistry"));
    mzComPtrT<mzIUnknown> engine;
    ASSERT_EQ(mzComGetEngineRemote(engine), 0U);
    mzComPtrT<mzIResourceRegistry> resources;
    EXPECT_EQ(queryResourceRegistry(engine.get(), resources), 0U);
    EXPECT_TRUE(resources.isValid());
    // Constructing from a pointer of another interface type asks the engine for the translation
    // registry, without the explicit query used for resources above.
    mzComPtrT<mzITranslationRegistry> translations(engine);
    EXPECT_TRUE(translations.isValid());
    // A null object yields 1 instead of being dereferenced.
    EXPECT_EQ(queryTranslationRegistry(nullptr, translations), 1U) << "no object";
}

} // namespace
