// Tests of the creation options: settings found by key whatever its case, typed values with their
// defaults, the prefix scan, the values of one key, and the attribute map's first list.

#include "model/doc/mDocumentCreationOptionsC.h"

#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Copies the keys or values into plain strings, so that a whole list, its order and its duplicates
// are compared in one expectation.
std::vector<std::string> texts(const pageMemC<mzComStringC>& list) {
    std::vector<std::string> out;
    for (uint64_t i = 0; i < list.count(); ++i) {
        out.push_back(list.at(i).toUtf8());
    }
    return out;
}

// The options of the tree's root ("CREAOPTS" appended when missing).
mDocumentCreationOptionsC optionsOf(metaObjectC& owner) {
    // Looking up the options node appends it when it is missing, so the owner's tree may change
    // even if the caller only wants to read. The view itself doesn't own the node.
    return mDocumentCreationOptionsC(owner.childByKey(mDocumentCreationOptionsC::keyword()), 0);
}

using mDocumentCreationOptionSettingsCTest = metaTreeTestC;

TEST_F(mDocumentCreationOptionSettingsCTest, namesAreOneSettingWhateverTheirCase) {
    // Two settings share the key but hold different values, so the value read tells which of them
    // was found.
    metaObjectC tree =
        parsed("PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") "
               "VAL(\"D:/pool\")) CREAOPTSET(KEY(\"POOLPATH\") VAL(\"E:/other\")))))");
    mDocumentCreationOptionsC options = optionsOf(tree);
    for (const char* name : {"poolPath", "POOLPATH", "poolpath", "PoolPath"}) {
        EXPECT_EQ(mDocumentCreationOptionSettingsC::getSettingIn(options, text(name), 0)
                      .getValue()
                      .toUtf8(),
                  "D:/pool")
            << name << ": the first of two wins";
    }
    // Writing a key through the setter upper-cases it, so "FileName" reads back as "FILENAME". A
    // key that comes from parsed text keeps its spelling.
    mDocumentCreationOptionSettingC setting = options.getSettings().addSetting();
    setting.setKey(text("FileName"));
    EXPECT_EQ(setting.getKey().toUtf8(), "FILENAME");
}

// The stored keys are put in by parsing, not by setKey, so they keep mixed case and the lookup has
// to ignore case on both sides.
TEST_F(mDocumentCreationOptionSettingsCTest, keysWrittenInAnyCaseMatchTheNameAsked) {
    struct caseS {
        const char* stored; // the KEY as the model holds it
        const char* asked;  // the name a reader asks for
    };
    const caseS cases[] = {
        {"CreateAnnotations", "CreateAnnotations"},
        {"CreateAnnotations", "CREATEANNOTATIONS"},
        {"EnableMCD", "EnableMCD"},
        {"enablemcd", "EnableMCD"},
        {"ENABLEMCD", "EnableMCD"},
        {"PoolPath", "poolpath"},
    };
    for (const caseS& c : cases) {
        // The setting "OTHER" comes first with the value "0", so a lookup that merely took the
        // first setting would fail on the value.
        metaObjectC tree = parsed(
            std::string("CREAOPTSETS(CREAOPTSET(KEY(\"OTHER\") VAL(\"0\")) CREAOPTSET(KEY(\"") +
            c.stored + "\") VAL(\"1\")))");
        mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
        EXPECT_EQ(settings.getSetting(text(c.asked), 0).getValue().toUtf8(), "1")
            << c.stored << " asked as " << c.asked;
        // The lookup may create here, but must not. A setting made anew would have an upper-cased
        // key, which differs from stored spellings such as "PoolPath".
        EXPECT_EQ(settings.getSetting(text(c.asked), 1).getKey().toUtf8(), c.stored)
            << c.stored << ": found, not made anew";
        // For a key stored in upper case, the spelling can't reveal a duplicate; the count does.
        EXPECT_EQ(settings.settingCount(), 2) << c.stored;
    }
    // Only settings count: a node of another tag holding the same KEY is passed over.
    metaObjectC tree = parsed("CREAOPTSETS(creaoptset(KEY(\"EnableMCD\") VAL(\"0\"))"
                              " CREAOPTSET(KEY(\"EnableMCD\") VAL(\"1\")))");
    // The lower-case node comes first and holds "0", so reading "1" proves that tags, unlike keys,
    // compare with case.
    mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
    EXPECT_EQ(settings.getSetting(text("EnableMCD"), 0).getValue().toUtf8(), "1");
}

TEST_F(mDocumentCreationOptionSettingsCTest, aCreatingLookupAddsExactlyOneSetting) {
    metaObjectC tree = parsed("PART(CREAOPTS())");
    mDocumentCreationOptionsC options = optionsOf(tree);
    // With 0 as the last argument, a missing setting is only reported by a view without node.
    EXPECT_EQ(
        mDocumentCreationOptionSettingsC::getSettingIn(options, text("FileName"), 0).hasNode(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(CREAOPTS(CREAOPTSETS()))")
        << "a lookup without create adds only the settings node";
    // With 1 as the last argument, the missing setting is made. Its handle is kept to compare with
    // the next lookup.
    const metaTreePtrT made =
        mDocumentCreationOptionSettingsC::getSettingIn(options, text("FileName"), 1)
            .getNodeHandle();
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\")))))")
        << "KEY and no VAL";
    // The setting was made for "FileName" and is asked for as "filename": the creating lookup must
    // find the same node again.
    EXPECT_EQ(mDocumentCreationOptionSettingsC::getSettingIn(options, text("filename"), 1)
                  .getNodeHandle(),
              made);
    EXPECT_EQ(options.getSettings().settingCount(), 1) << "the second call adds nothing";
}

TEST_F(mDocumentCreationOptionSettingsCTest, readingADocumentWithoutOptionsLeavesEmptyOptions) {
    // Not even the options node exists. Getting the options appends CREAOPTS and the lookup
    // appends CREAOPTSETS below it, but no setting is made for "material".
    metaObjectC tree = parsed("PART()");
    mDocumentCreationOptionsC options = optionsOf(tree);
    EXPECT_EQ(mDocumentCreationOptionSettingsC::getSettingIn(options, text("material"), 0)
                  .getValue()
                  .toUtf8(),
              "");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(CREAOPTS(CREAOPTSETS()))");
    // The setting has no node to write to, so the value "x" is dropped and the read still gives
    // its default, 5.
    mDocumentCreationOptionSettingC none;
    none.setValue("x");
    EXPECT_EQ(none.getValueInt(5), 5) << "an empty setting reads defaults and ignores writes";
}

TEST_F(mDocumentCreationOptionSettingsCTest, typedValuesAndTheirDefaults) {
    // The default applies when the setting is missing or its VAL is missing, empty or not a text,
    // as in VAL(4). Any other text is read as a number from its start: "12ab" gives 12, " 7" gives
    // 7, and "abc" gives 0 rather than the default 5. 99999999999 doesn't fit 32 bits and gives 0.
    // As text, the value comes back unchanged, blanks included.
    struct caseS {
        const char* label;
        const char* setting; // "" for a missing setting
        int32_t asInt;       // getValueInt(5)
        const char* orModel; // getValueOr("Model")
    };
    // clang-format off
    const caseS cases[] = {
        {"missing",      "",                                        5,  "Model"},
        {"no VAL",       "CREAOPTSET(KEY(\"K\"))",                   5,  "Model"},
        {"empty VAL",    "CREAOPTSET(KEY(\"K\") VAL(\"\"))",         5,  "Model"},
        {"letters",      "CREAOPTSET(KEY(\"K\") VAL(\"abc\"))",      0,  "abc"},
        {"12ab",         "CREAOPTSET(KEY(\"K\") VAL(\"12ab\"))",     12, "12ab"},
        {"blank, 7",     "CREAOPTSET(KEY(\"K\") VAL(\" 7\"))",       7,  " 7"},
        {"one blank",    "CREAOPTSET(KEY(\"K\") VAL(\" \"))",        0,  " "},
        {"negative",     "CREAOPTSET(KEY(\"K\") VAL(\"-3\"))",       -3, "-3"},
        {"overflow",     "CREAOPTSET(KEY(\"K\") VAL(\"99999999999\"))", 0, "99999999999"},
        {"VAL a number", "CREAOPTSET(KEY(\"K\") VAL(4))",            5,  "Model"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // For the "missing" row this parses to an empty CREAOPTSETS, so the lookup finds no
        // setting. Each row has a tree of its own, so nothing carries over to the next.
        metaObjectC tree = parsed(std::string("CREAOPTSETS(") + c.setting + ")");
        mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
        // The key is stored as "K" and asked for as "k", so the rows rely on the lookup ignoring
        // case.
        EXPECT_EQ(settings.getSetting(text("k"), 0).getValueInt(5), c.asInt) << c.label;
        EXPECT_EQ(settings.getSetting(text("k"), 0).getValueOr(text("Model")).toUtf8(), c.orModel)
            << c.label;
    }
    // The unit after the number is passed over, as in "12ab" above. 2.5 has an exact binary form,
    // so comparing for equality is sound.
    metaObjectC tree = parsed("CREAOPTSETS(CREAOPTSET(KEY(\"D\") VAL(\"2.5mm\")))");
    mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
    EXPECT_EQ(settings.getSetting(text("d"), 0).getValueDouble(1.0), 2.5);
    EXPECT_EQ(settings.getSetting(text("e"), 0).getValueDouble(1.0), 1.0);
}

TEST_F(mDocumentCreationOptionSettingsCTest, prefixScanMatchesAtTheStartOnly) {
    // "XLAYER" holds the prefix but not at its start, "LAYER" occurs twice, and one setting has no
    // KEY; each tells a different scan apart.
    metaObjectC tree =
        parsed("CREAOPTSETS(CREAOPTSET(KEY(\"LAYER\") VAL(\"1\"))"
               " CREAOPTSET(KEY(\"XLAYER\")) CREAOPTSET(KEY(\"LAYER1\"))"
               " CREAOPTSET(VAL(\"no key\")) CREAOPTSET(KEY(\"LAYER\") VAL(\"2\")))");
    mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
    // The result follows the order of the settings and keeps the duplicate, so a caller that wants
    // distinct keys must filter them.
    EXPECT_EQ(texts(settings.getKeysStartingWith(text("layer"))),
              (std::vector<std::string>{"LAYER", "LAYER1", "LAYER"}));
    // The empty prefix matches every setting, and the one without KEY contributes an empty text.
    EXPECT_EQ(texts(settings.getKeysStartingWith(text(""))),
              (std::vector<std::string>{"LAYER", "XLAYER", "LAYER1", "", "LAYER"}));
    // Here the whole key must match, so LAYER1 is left out, though the prefix scan above takes it.
    EXPECT_EQ(texts(settings.getValues(text("Layer"))), (std::vector<std::string>{"1", "2"}))
        << "every value of the key, in order";
}

TEST_F(mDocumentCreationOptionSettingsCTest, prefixScanIntoAListComparesWithCase) {
    metaObjectC tree =
        parsed("CREAOPTSETS(CREAOPTSET(KEY(\"REFSET1\")) CREAOPTSET(KEY(\"RefSet2\"))"
               " CREAOPTSET(KEY(\"REFSET3\")))");
    mDocumentCreationOptionSettingsC settings(tree.getNodeHandle(), 0);
    pageMemC<mzComStringC> keys;
    // An entry already in the list shows that the call clears it first; if it appended instead,
    // "stale" would come first in the result.
    keys.append(text("stale"));
    settings.getKeysWithPrefix(text("refset"), &keys);
    EXPECT_EQ(texts(keys), (std::vector<std::string>{"REFSET1", "REFSET3"}))
        << "the prefix is upper-cased, the stored keys are not; the list is replaced";
}

TEST_F(mDocumentCreationOptionSettingsCTest, theAttributeListIsTheFirstPairsWhateverItsKey) {
    // The two lists differ in their content, A and P, so the rendering tells which pair was used.
    metaObjectC tree =
        parsed("CREAOPTS(CREAOPTATTRMAP(PAIR(CREAOPTATTRMAPKEY(\"ANY\") EXTATTRLIST(A))"
               " PAIR(CREAOPTATTRMAPKEY(\"PIPINGCHARACTERISTICS\") EXTATTRLIST(P))))");
    mDocumentCreationOptionsC options(tree.getNodeHandle(), 0);
    // No key is asked for: the list belongs to the pair at the first position, here "ANY". A list
    // of a later pair has to be fetched through the map by its key.
    EXPECT_EQ(rendered(options.getAttributeList().getNodeHandle()), "EXTATTRLIST(A)");
    EXPECT_EQ(rendered(options.getAttributeMap()
                           .findPair(text("PIPINGCHARACTERISTICS"))
                           .getValue()
                           .getNodeHandle()),
              "EXTATTRLIST(P)");
    // An unknown key gives a view without node; there is no falling back to the first pair as
    // above.
    EXPECT_EQ(options.getAttributeMap().findPair(text("NONE")).hasNode(), 0);

    // With no pair in the map there is nothing to hold a list, so the result has no node and the
    // tree stays as it was.
    metaObjectC empty = parsed("CREAOPTS(CREAOPTATTRMAP())");
    mDocumentCreationOptionsC noPairs(empty.getNodeHandle(), 0);
    EXPECT_EQ(noPairs.getAttributeList().hasNode(), 0);
    EXPECT_EQ(rendered(empty.getNodeHandle()), "CREAOPTS(CREAOPTATTRMAP())") << "nothing created";

    // The pair exists but has no EXTATTRLIST. In this case the read does change the tree, by
    // appending the list to the pair.
    metaObjectC bare = parsed("CREAOPTS(CREAOPTATTRMAP(PAIR(CREAOPTATTRMAPKEY(\"ANY\"))))");
    EXPECT_NE(mDocumentCreationOptionsC(bare.getNodeHandle(), 0).getAttributeList().hasNode(), 0)
        << "the first pair gains its list";
}

} // namespace
