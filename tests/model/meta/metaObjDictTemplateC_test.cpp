// Tests of the dictionaries: pairs added in order, lookups by key façade and by text that find
// the first equal key (case-sensitive), children that are no pairs, and missing key and value
// children created on the way.

#include "model/meta/metaObjDictTemplateC.h"

#include "model/meta/metaObjStrC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

class languageC : public metaObjStrC {
public:
    languageC() = default;
    languageC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PLANG"); }
};

class translationC : public metaObjStrC {
public:
    translationC() = default;
    translationC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("PTRANS"); }
};

using dictionaryT = metaObjDictTemplateC<languageC, translationC>;
using metaObjDictTemplateCTest = metaTreeTestC;

TEST_F(metaObjDictTemplateCTest, findsTheFirstPairWithAnEqualKey) {
    metaObjectC tree = parsed("PTRANSS(PAIR(PLANG(\"de\") PTRANS(\"Schraube\")) "
                              "OTHER(PLANG(\"en\")) PAIR(PLANG(\"en\") PTRANS(\"screw\")))");
    dictionaryT dictionary(tree.getNodeHandle(), 0);
    EXPECT_EQ(dictionary.countPairs(), 2) << "a child of another keyword is no pair";
    EXPECT_EQ(dictionary.findPair(text("en")).getValue().getString().toUtf8(), "screw");
    EXPECT_EQ(dictionary.findPair(text("EN")).hasNode(), 0) << "keys compare case-sensitively";

    auto added = dictionary.addPair();
    added.getKey().setString(text("de"));
    added.getValue().setString(text("Bolzen"));
    EXPECT_EQ(dictionary.countPairs(), 3) << "a second pair for a key is kept";
    EXPECT_EQ(dictionary.findPair(text("de")).getValue().getString().toUtf8(), "Schraube");
    EXPECT_EQ(dictionary.at(2).getNodeHandle(), added.getNodeHandle());

    const int64_t live = liveNodes();
    languageC key(metaApi::newNamedNode(languageC::keyword()), 1);
    key.setString(text("en"));
    EXPECT_EQ(dictionary.findPair(key).getNodeHandle(), dictionary.at(1).getNodeHandle());
    (void)dictionary.findPair(text("fr"));
    EXPECT_EQ(liveNodes(), live + 2) << "only this test's own key is alive; text keys are gone";
}

TEST_F(metaObjDictTemplateCTest, missingKeysAndValuesAreCreatedOnTheWay) {
    metaObjectC tree = parsed("PTRANSS(PAIR(PTRANS(\"x\")))");
    const dictionaryT dictionary(tree.getNodeHandle(), 0);
    EXPECT_EQ(dictionary.findPair(text("de")).hasNode(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PTRANSS(PAIR(PTRANS(\"x\") PLANG()))");

    auto pair = dictionary.at(0);
    pair.getKey().setString(text("de"));
    EXPECT_EQ(dictionary.findPair(text("de")).getNodeHandle(), pair.getNodeHandle());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PTRANSS(PAIR(PTRANS(\"x\") PLANG(\"de\")))");

    EXPECT_TRUE(dictionaryT::pairT::isPair(pair));
    EXPECT_FALSE(dictionaryT::pairT::isPair(tree.getNodeHandle()));
    EXPECT_FALSE(dictionaryT::pairT::isPair(metaObjectC()));

    dictionaryT none;
    EXPECT_EQ(none.countPairs(), 0);
    EXPECT_EQ(none.addPair().hasNode(), 0);
    EXPECT_EQ(none.findPair(text("de")).hasNode(), 0);
}

} // namespace
