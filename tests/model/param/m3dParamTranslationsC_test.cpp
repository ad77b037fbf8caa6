// Tests of the translations of an attribute value: the dictionary made by the first read, pairs
// kept in the order added, lookups by language that leave nothing behind but the missing parts
// of the pairs they pass, and children of other tags ignored.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dParamTranslationsCTest = metaTreeTestC;

TEST_F(m3dParamTranslationsCTest, aValueWithoutTranslationsGainsAnEmptyDictionary) {
    metaObjectC tree = parsed("PATTRI(VALUE(\"Stahl\"))");
    m3dParamAttributeInstanceC instance(tree.getNodeHandle(), 0);
    EXPECT_EQ(instance.getTranslationCount(), 0);
    // A missing translation reads as an empty text, so only metaValueValid, checked next, tells it
    // apart from a translation that is stored empty.
    EXPECT_EQ(instance.getTranslation(text("en")).toUtf8(), "");
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PATTRI(VALUE(\"Stahl\") PTRANSS())");
    // On a facade without a node addTranslation still returns 1, though nothing is stored, as the
    // count of 0 shows. The return value alone does not prove that a pair exists.
    m3dParamAttributeInstanceC none;
    EXPECT_EQ(none.addTranslation(text("en"), text("steel")), 1);
    EXPECT_EQ(none.getTranslationCount(), 0);
}

TEST_F(m3dParamTranslationsCTest, aLanguageAddedTwiceKeepsBothAndTheFirstIsFound) {
    metaObjectC tree = parsed("PATTRI(PTRANSS(PAIR(PLANG(\"en\") PTRANS(\"steel\"))))");
    m3dParamAttributeInstanceC instance(tree.getNodeHandle(), 0);
    EXPECT_EQ(instance.addTranslation(text("de"), text("Stahl")), 1);
    EXPECT_EQ(instance.addTranslation(text("de"), text("Eisen")), 1);
    // One pair was parsed and two were added. The second "de" neither replaces the first nor is
    // refused.
    EXPECT_EQ(instance.getTranslationCount(), 3);
    // The search runs in stored order and stops at the first match, so "Eisen" is kept in the
    // dictionary but not reached by language.
    EXPECT_EQ(instance.getTranslation(text("de")).toUtf8(), "Stahl");
    // Checked right after the lookup it belongs to, since the flag is global and the next read
    // overwrites it.
    EXPECT_EQ(metaValueValid, 1);
    EXPECT_EQ(instance.getTranslation(text("en")).toUtf8(), "steel");
    EXPECT_EQ(instance.getTranslation(text("DE")).toUtf8(), "") << "languages match exactly";
    EXPECT_EQ(rendered(instance.getTranslations().getNodeHandle()),
              "PTRANSS(PAIR(PLANG(\"en\") PTRANS(\"steel\")) PAIR(PLANG(\"de\") PTRANS(\"Stahl\")) "
              "PAIR(PLANG(\"de\") PTRANS(\"Eisen\")))");
    EXPECT_EQ(m3dParamTranslationsC::keyword().toUtf8(), "PTRANSS");
    EXPECT_EQ(m3dParamLanguageC::keyword().toUtf8(), "PLANG");
    EXPECT_EQ(m3dParamTranslationC::keyword().toUtf8(), "PTRANS");
}

TEST_F(m3dParamTranslationsCTest, aLookupCompletesThePairsItPassesAndLeavesNoKeyBehind) {
    // Three children, each testing one thing: LANGS has the right content under the wrong tag, the
    // first PAIR lacks its language, and the second PAIR matches "fr" but lacks its text.
    metaObjectC tree =
        parsed("PATTRI(PTRANSS(LANGS(PLANG(\"fr\") PTRANS(\"acier\")) PAIR(PTRANS(\"?\")) "
               "PAIR(PLANG(\"fr\"))))");
    m3dParamAttributeInstanceC instance(tree.getNodeHandle(), 0);
    // Taken after the tree is parsed, so that the difference measured at the end covers just the
    // nodes made by the calls in between.
    const int64_t before = liveNodes();
    // The lookup skips LANGS, gives the first PAIR an empty PLANG on reading its language, then
    // matches the second PAIR and gives it an empty PTRANS. The match therefore yields an empty
    // text and metaValueValid 0.
    EXPECT_EQ(instance.getTranslation(text("fr")).toUtf8(), "") << "the other child is no pair";
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(instance.getTranslationCount(), 2);
    EXPECT_EQ(rendered(instance.getTranslations().getNodeHandle()),
              "PTRANSS(LANGS(PLANG(\"fr\") PTRANS(\"acier\")) PAIR(PTRANS(\"?\") PLANG()) "
              "PAIR(PLANG(\"fr\") PTRANS()))");
    EXPECT_EQ(liveNodes(), before + 2) << "the two children made, no temporary key";
}

} // namespace
