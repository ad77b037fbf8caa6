// Tests of the Teamcenter object as catalogue scripts call it: every entry by name, kind and
// argument count, the per-object item type, the sticky last error, the encoded-name error, the
// tool objects it fills, and the PDM-server call without Teamcenter.
#include "vormlib/teamcenter/prxNxManagerC.h"

#include "runtime/com/proxyClassInfo.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_ugmgr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "teamcenterFixture.h"

namespace {

using vormlibTest::answerOf;
using vormlibTest::argumentS;
using vormlibTest::itemsOf;

// The calling thread's last script error as "source|description|code".
std::string lastScriptError() {
    const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
    // A thread without an error gives the empty text, which stays apart from an error whose fields
    // are empty: that one reads "||0".
    if (!error.isValid()) {
        return "";
    }
    mzComTextC source;
    mzComTextC description;
    int32_t code = 0;
    (void)error->source(source);
    (void)error->description(description);
    (void)error->code(code);
    return mzComTextToLatin1(source) + "|" + mzComTextToLatin1(description) + "|" +
           std::to_string(code);
}

class prxNxManagerCTest : public vormlibTest::teamcenterTestC {
protected:
    // Makes the item 000123 with the revisions A and B, where only A is given the dataset lod. The
    // expected answers rest on this: the next revision is C, and asking for lod under B gives -2.
    void SetUp() override {
        teamcenterTestC::SetUp();
        nxstandin::testctl::makePdmItem("000123", "A", {{"TITLE", "Bracket"}}, {"lod"});
        // Revision B of the item, made from a seed part as a new revision would be.
        NXOpen::BasePart* seed = newPart("seed.prt");
        // Save hands back a status object that the caller owns, so it is deleted at once.
        delete seed->Save(false, false);
        tag_t made = NULL_TAG;
        ASSERT_EQ(UF_UGMGR_new_part_from_template("@DB/000123/B", "Item", file("seed.prt").c_str(),
                                                  &made),
                  0);
        // The first folder is named in full by the one-argument ImportFolder; the second is found
        // from the pair "nxuser" and "Work", which is joined below Home.
        nxstandin::testctl::makeFolder("Projects/P1");
        nxstandin::testctl::makeFolder("Home/nxuser/Work");
        m_object = prxNxManagerC::newInstance();
        ASSERT_TRUE(m_object.isValid());
    }

    mzIDispatchC m_object;
};

// The rows run in order on one object, and some depend on their place: AutoLock is read as 0
// before it is set to 1, and LastError is read before the failing rows, since the text of a
// failure would stay.
TEST_F(prxNxManagerCTest, everyEntryIsFoundByNameKindAndArgumentCount) {
    // The 5 is the number the InvokePDMServer row expects as its answer; the text does not appear
    // in the script's return value.
    nxstandin::script::pdmServer(5, "answer");
    // The expected text has the form answerOf gives, so quotes tell a text from a number: "C" in
    // quotes is a string, 1 without them an integer. The row assignpartnumber is in lower case
    // because the lookup ignores case.
    struct caseS {
        const char* name;
        uint32_t kind;
        std::vector<argumentS> arguments;
        std::string expected;
    };
    // clang-format off
    const std::vector<caseS> cases = {
        {"AutoLock",              kProxyGet,  {},                                 "0"},
        {"AutoLock",              kProxyPut,  {1},                                "1"},
        {"AutoLock",              kProxyCall, {0},                                "0"},
        {"isTeamcenterActive",    kProxyCall, {},                                 "1"},
        {"LastError",             kProxyGet,  {},                                 "\"\""},
        {"DefaultItemType",       kProxyCall, {"Item"},                           "1"},
        {"AssignPartRevision",    kProxyCall, {"000123"},                         "\"C\""},
        {"EncodePartName",        kProxyCall, {"000123", "A"},                    "\"@DB/000123/A\""},
        {"ImportFolder",          kProxyCall, {"Projects/P1"},                    "1"},
        {"ImportFolder",          kProxyCall, {"nxuser", "Work"},                 "1"},
        {"DoesItemExist",         kProxyCall, {"@DB/000123/A"},                   "1"},
        {"DoesItemExist",         kProxyCall, {"000123", "B"},                    "1"},
        {"DoesItemExist",         kProxyCall, {"000123", "A", "lod"},             "1"},
        {"DoesItemExist",         kProxyCall, {"000123", "B", "lod"},             "-2"},
        {"ItemRevisions",         kProxyCall, {"000123"},                         "<object>"},
        {"DecodePartName",        kProxyCall, {"@DB/000123/A"},                   "\"000123\""},
        {"DecodePartRevision",    kProxyCall, {"@DB/000123/A"},                   "\"A\""},
        {"DecodePartDatasetName", kProxyCall, {"@DB/000123/A/altrep/lod"},        "<object>"},
        {"InvokePDMServer",       kProxyCall, {7, "input"},                       "5"},
        {"assignpartnumber",      kProxyCall, {},                                 "\"0000101\""},
        // No entry of that kind or count.
        {"LastError",             kProxyPut,  {"x"},                              "error 4"},
        {"DoesItemExist",         kProxyCall, {"a", "b", "c", "d"},               "error 4"},
        {"ImportFolder",          kProxyCall, {},                                 "error 4"},
        // An argument that does not convert: the script layer's type-cast error.
        {"InvokePDMServer",       kProxyCall, {"seven", "input"},                 "error 1"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(answerOf(m_object, c.name, c.kind, c.arguments), c.expected)
            << c.name << " " << c.kind << " " << c.arguments.size();
    }
    // Both ImportFolder calls that succeed set the default folder, so the later one, with two
    // arguments, decides what is left here.
    EXPECT_EQ(nxstandin::inspect::pdm().defaultFolder, "Home/nxuser/Work");
    const nxstandin::inspect::pdmInfoC pdm = nxstandin::inspect::pdm();
    // Two rows name InvokePDMServer, but one call arrives: "seven" does not convert to a number,
    // and that row fails before anything is sent.
    ASSERT_EQ(pdm.serverCalls.size(), 1u);
    EXPECT_EQ(pdm.serverCalls[0].function, 7);
    EXPECT_EQ(pdm.serverCalls[0].input, "input");
    // Memory that NX hands out with its answers has to be freed by the caller; a count above 0
    // here is a leak.
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(prxNxManagerCTest, theClassRecordHoldsTheNineteenEntriesInOrder) {
    const proxyClassInfo* record = prxNxManagerC::staticClassInfo();
    EXPECT_STREQ(record->m_className, "prxNxManagerC");
    ASSERT_NE(record->m_parents, nullptr);
    EXPECT_EQ(record->m_parents[0], proxyObjectC::staticClassInfo());
    std::vector<std::string> rows;
    // The table carries no length; the loop relies on the closing row that isEndRow recognises.
    for (const proxyMethodEntry* row = record->m_methods; !isEndRow(*row); ++row) {
        // A row reads name/kind/count. AutoLock/2/0 is the property read, AutoLock/4/1 the
        // property write and AutoLock/1/1 the method call, so one name may stand in several rows.
        rows.push_back(std::string(row->m_name) + "/" + std::to_string(row->m_kind) + "/" +
                       std::to_string(row->m_argumentCount));
    }
    const std::vector<std::string> expected = {
        "AutoLock/2/0",           "AutoLock/4/1",           "AutoLock/1/1",
        "isTeamcenterActive/1/0", "LastError/2/0",          "DefaultItemType/1/1",
        "AssignPartNumber/1/0",   "AssignPartRevision/1/1", "EncodePartName/1/2",
        "ImportFolder/1/1",       "ImportFolder/1/2",       "DoesItemExist/1/1",
        "DoesItemExist/1/2",      "DoesItemExist/1/3",      "ItemRevisions/1/1",
        "DecodePartName/1/1",     "DecodePartRevision/1/1", "DecodePartDatasetName/1/1",
        "InvokePDMServer/1/2",
    };
    // Comparing the whole lists catches a changed order as well as a missing or an added row.
    EXPECT_EQ(rows, expected);
}

TEST_F(prxNxManagerCTest, eachObjectHasItsOwnItemType) {
    ASSERT_EQ(answerOf(m_object, "DefaultItemType", kProxyCall, {"Special"}), "1");
    const mzIDispatchC later = prxNxManagerC::newInstance();
    // The interface pointer is cast down in two steps, through proxyObjectC to the class itself. A
    // static_cast checks nothing at run time; it holds here because newInstance made both objects.
    auto* first = static_cast<prxNxManagerC*>(static_cast<proxyObjectC*>(m_object.get()));
    auto* second = static_cast<prxNxManagerC*>(static_cast<proxyObjectC*>(later.get()));
    EXPECT_NE(first, second);
    EXPECT_EQ(first->defaultItemType().toUtf8(), "Special");
    EXPECT_EQ(second->defaultItemType().toUtf8(), "") << "a new object starts without one";
    // A number comes back although this object has no item type. The second call gives 0000102
    // with no part made in between, so asking for a number already uses it up.
    const std::string one = answerOf(later, "AssignPartNumber", kProxyCall);
    const std::string two = answerOf(later, "AssignPartNumber", kProxyCall);
    EXPECT_EQ(one, "\"0000101\"");
    EXPECT_EQ(two, "\"0000102\"") << "two calls, two numbers";
}

TEST_F(prxNxManagerCTest, theLastErrorIsSharedAndStaysAfterLaterSuccesses) {
    // The failure applies to one call of the named NX function. The first AssignPartRevision
    // therefore gives an empty text and the same call later gives C, while the error text of the
    // first is still readable.
    nxstandin::testctl::failNext("UF_UGMGR_assign_part_rev", 990705);
    EXPECT_EQ(answerOf(m_object, "AssignPartRevision", kProxyCall, {"000123"}), "\"\"");
    const std::string failure = "\"Teamcenter database file is not valid\"";
    EXPECT_EQ(answerOf(m_object, "LastError", kProxyGet), failure);
    EXPECT_EQ(answerOf(m_object, "AssignPartRevision", kProxyCall, {"000123"}), "\"C\"");
    EXPECT_EQ(answerOf(m_object, "ImportFolder", kProxyCall, {"Projects/P1"}), "1");
    const mzIDispatchC other = prxNxManagerC::newInstance();
    EXPECT_EQ(answerOf(other, "LastError", kProxyGet), failure) << "one text for every object";

    // Now the other object fails and m_object reads the text, so the sharing works in both
    // directions and a new failure replaces the old text. The message names the last step of the
    // path, P9 out of Projects/P9.
    EXPECT_EQ(answerOf(other, "ImportFolder", kProxyCall, {"Projects/P9"}), "0");
    EXPECT_EQ(answerOf(m_object, "LastError", kProxyGet),
              "\"Der folgende Teamcenter Ordner existiert nicht: P9.\"");
}

TEST_F(prxNxManagerCTest, encodeFailsWithAScriptErrorOfItsOwn) {
    nxstandin::testctl::failNext("UF_UGMGR_encode_part_filename", 990705);
    // With position 0, rfind tests the start of the text: it gives 0 if the answer begins with
    // "error" and npos if not. AssignPartRevision answers a failure with an empty text, but this
    // entry makes the call itself fail.
    EXPECT_NE(answerOf(m_object, "EncodePartName", kProxyCall, {"000123", "A"}).rfind("error", 0),
              std::string::npos);
    // The source is getEncodedPartName, not the name EncodePartName that the script called.
    EXPECT_EQ(lastScriptError(), "getEncodedPartName|Teamcenter database file is not valid|1");
    EXPECT_EQ(answerOf(m_object, "LastError", kProxyGet),
              "\"Teamcenter database file is not valid\"");
}

TEST_F(prxNxManagerCTest, theToolObjectsHoldWhatNxAnswered) {
    // One variant takes the results of several calls in turn, so a call has to replace the object
    // of the one before. A leftover would show as A and B in the list of the unknown item.
    mzComVariantC result;
    ASSERT_EQ(mzIDispatchC::invokeByName(m_object, mzComStringC("ItemRevisions"), kProxyCall,
                                         vormlibTest::argumentsOf({"000123"}), result),
              0);
    mzComPtrT<mzIUnknown> revisions;
    ASSERT_EQ(result.getObject(&revisions), 0U);
    EXPECT_EQ(itemsOf(mzIDispatchC(revisions)), (std::vector<std::string>{"\"A\"", "\"B\""}));

    // An unknown item is no failure for the script: the call returns 0 and gives a collection
    // whose Count is 0, so a script can loop over it as usual.
    ASSERT_EQ(mzIDispatchC::invokeByName(m_object, mzComStringC("ItemRevisions"), kProxyCall,
                                         vormlibTest::argumentsOf({"000999"}), result),
              0);
    ASSERT_EQ(result.getObject(&revisions), 0U);
    EXPECT_TRUE(itemsOf(mzIDispatchC(revisions)).empty()) << "no such item";

    struct caseS {
        const char* name;
        std::vector<std::string> items;
    };
    // Three outcomes are kept apart: a name with a dataset fills both entries, a name without one
    // still makes both entries but leaves them empty, and a name that cannot be decoded gives a
    // dictionary without entries.
    const caseS cases[] = {
        {"@DB/000123/A/altrep/lod", {"\"altrep\"", "\"lod\""}},
        {"@DB/000123/A", {"\"\"", "\"\""}},
        {"x", {}},
    };
    for (const caseS& c : cases) {
        ASSERT_EQ(mzIDispatchC::invokeByName(m_object, mzComStringC("DecodePartDatasetName"),
                                             kProxyCall, vormlibTest::argumentsOf({c.name}),
                                             result),
                  0)
            << c.name;
        mzComPtrT<mzIUnknown> dictionary;
        ASSERT_EQ(result.getObject(&dictionary), 0U) << c.name;
        const mzIDispatchC held(dictionary);
        EXPECT_EQ(itemsOf(held), c.items) << c.name;
        // Mode 1 is text comparison, in which upper and lower case are equal; the lookup of
        // DATASETNAME relies on it.
        EXPECT_EQ(answerOf(held, "CompareMode", kProxyGet), "1") << c.name;
        // Without entries there is no items[1] to compare with, and reading it would go past the
        // end of the vector.
        if (!c.items.empty()) {
            EXPECT_EQ(answerOf(held, "Item", kProxyCall, {"DATASETNAME"}), c.items[1])
                << c.name << ": keys compare as text";
        }
    }
    // The empty text alone does not say that decoding failed; a script learns that from LastError.
    EXPECT_EQ(answerOf(m_object, "DecodePartName", kProxyCall, {"x"}), "\"\"");
    EXPECT_EQ(answerOf(m_object, "LastError", kProxyGet), "\"invalid encoded name\"");
}

TEST_F(prxNxManagerCTest, thePdmServerIsNotCalledWithoutTeamcenter) {
    nxstandin::testctl::setTeamcenterActive(false);
    // The refusal is a plain answer of 0 with the reason in LastError, not a script error.
    EXPECT_EQ(answerOf(m_object, "InvokePDMServer", kProxyCall, {3, "secret text"}), "0");
    EXPECT_EQ(answerOf(m_object, "LastError", kProxyGet), "\"Teamcenter is not active\"");
    EXPECT_EQ(answerOf(m_object, "isTeamcenterActive", kProxyCall), "0");
    nxstandin::testctl::setTeamcenterActive(true);
    EXPECT_TRUE(nxstandin::inspect::pdm().serverCalls.empty()) << "nothing sent";
    // The input text must not reach the log, even for a call that was refused.
    for (const vormlibTest::lineS& line : lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
    bool logged = false;
    for (const vormlibTest::lineS& line : lines()) {
        // The log line gives the function number and the length in place of the input: "secret
        // text" has 6 + 1 + 4 = 11 characters.
        logged = logged || line.text == "InvokePDMServer: function 3, input length 11";
    }
    EXPECT_TRUE(logged);
}

} // namespace
