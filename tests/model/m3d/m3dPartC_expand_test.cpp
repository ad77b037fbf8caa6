// Tests of the rewrites a part runs over its features: the inversion of its solid operations for
// a negative model, its items replaced by their alternate histories, and the expansion handed on
// to the documents of its tool documents.

#include "model/m3d/m3dPartC.h"

#include "model/features/m3dPartItemsC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPartCExpandTest = metaTreeTestC;

TEST_F(m3dPartCExpandTest, invertingSwapsBaseAndCutAndTwiceIsTheIdentity) {
    const std::string text =
        "PART(ITEMS(BASE(NAME(\"b\") HISTORY(BASE())) CUT(NAME(\"c\") HISTORY(CUT())) "
        "BLEND(NAME(\"x\") HISTORY(BASE(NAME(\"h\")) CUT()))))";
    metaObjectC tree = parsed(text);
    m3dDocumentC document(tree.getNodeHandle(), 0);
    document.invertSolidOperations();
    const metaTreePtrT items =
        metaObjectC(tree.getNodeHandle(), 0).childNamedAt(mzComStringC("ITEMS"));
    EXPECT_EQ(m3dTestSupport::childTags(items), (std::vector<std::string>{"CUT", "BASE", "BLEND"}));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(ITEMS(CUT(NAME(\"b\") HISTORY(BASE())) BASE(NAME(\"c\") HISTORY(CUT())) "
              "BLEND(NAME(\"x\") HISTORY(CUT(NAME(\"h\")) BASE()))))")
        << "contents stay; only the history of a feature that is neither is entered";
    document.invertSolidOperations();
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);

    metaObjectC bare = parsed("PART()");
    m3dDocumentC(bare.getNodeHandle(), 0).invertSolidOperations();
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PART(ITEMS())");
}

// What a negative member keeps of its part: every item with an alternate history is replaced by
// it, the alternates inserted are visited too, and an item without one stays.
TEST_F(m3dPartCExpandTest, partItemAlternatesReplaceTheItemsThatHaveThem) {
    metaObjectC tree =
        parsed("PART(NAME(\"neg\") ITEMS(DRILLING(NAME(\"d\") HISTORY(DRILLING(NAME(\"e\") "
               "HISTORY(CUT(NAME(\"c\")))))) BASE(NAME(\"b\"))))");
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.applyPartItemAlternates(), 1);
    const metaTreePtrT items =
        metaObjectC(tree.getNodeHandle(), 0).childNamedAt(mzComStringC("ITEMS"));
    EXPECT_EQ(m3dTestSupport::childTags(items), (std::vector<std::string>{"CUT", "BASE"}))
        << "the drilling's alternate drilling replaced by its own alternate in turn";

    metaObjectC bare = parsed("PART()");
    EXPECT_EQ(m3dDocumentC(bare.getNodeHandle(), 0).applyPartItemAlternates(), 1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PART(ITEMS())");
}

TEST_F(m3dPartCExpandTest, recursiveExpansionVisitsTheToolDocumentsButDraftedExtrudesNever) {
    struct caseS {
        const char* label;
        void (*expand)(m3dDocumentC&, bool);
        bool visitsTools;
    };
    const caseS cases[] = {
        {"patterns", [](m3dDocumentC& d, bool r) { d.expandPatterns(r); }, true},
        {"body features", [](m3dDocumentC& d, bool r) { d.expandBodyFeatures(r); }, true},
        {"sweeps", [](m3dDocumentC& d, bool r) { d.expandSweeps(r); }, true},
        {"drafted extrudes", [](m3dDocumentC& d, bool r) { d.expandDraftedExtrudes(r); }, false},
    };
    for (const caseS& c : cases) {
        for (const bool recursive : {false, true}) {
            metaObjectC tree = parsed("PART(TOOLDOCS(TOOLDOC(PART(NAME(\"T\") "
                                      "TOOLDOCS(TOOLDOC(PART(NAME(\"U\")))))) TOOLDOC()))");
            m3dDocumentC document(tree.getNodeHandle(), 0);
            c.expand(document, recursive);
            // Each part the expansion reached gained its ITEMS (and, going on, its TOOLDOCS).
            const bool reached = recursive && c.visitsTools;
            const std::string inner =
                reached ? "PART(NAME(\"U\") ITEMS() TOOLDOCS())" : "PART(NAME(\"U\"))";
            const std::string tool =
                reached ? "PART(NAME(\"T\") TOOLDOCS(TOOLDOC(" + inner + ")) ITEMS())"
                        : "PART(NAME(\"T\") TOOLDOCS(TOOLDOC(" + inner + ")))";
            EXPECT_EQ(rendered(tree.getNodeHandle()),
                      "PART(TOOLDOCS(TOOLDOC(" + tool + ") TOOLDOC()) ITEMS())")
                << c.label << (recursive ? ", recursive" : "");
        }
    }
}

// The part's pattern expansion puts the copies of its patterns in their place and, going on,
// those of its tool documents' patterns.
TEST_F(m3dPartCExpandTest, expandingPatternsPutsTheirCopiesInTheirPlace) {
    const std::string tool = "TOOLDOCS(TOOLDOC(PART(ITEMS(BASE(NAME(\"t\")) "
                             "FEATPATTERN(NAME(\"q\") FPBASEFEAT(NAME(\"t\")) "
                             "HISTORY(BASE(NAME(\"t1\"))))))))";
    const std::string text = "PART(ITEMS(BASE(NAME(\"b\")) FEATPATTERN(NAME(\"p\") "
                             "FPBASEFEAT(NAME(\"b\")) HISTORY(BASE(NAME(\"b1\"))))) " +
                             tool + ")";
    for (const bool recursive : {false, true}) {
        metaObjectC tree = parsed(text);
        m3dDocumentC(tree.getNodeHandle(), 0).expandPatterns(recursive);
        const std::string expandedTool = "TOOLDOCS(TOOLDOC(PART(ITEMS(BASE(NAME(\"t\")) "
                                         "BASE(NAME(\"t1\"))) TOOLDOCS())))";
        EXPECT_EQ(rendered(tree.getNodeHandle()),
                  "PART(ITEMS(BASE(NAME(\"b\")) BASE(NAME(\"b1\"))) " +
                      (recursive ? expandedTool : tool) + ")")
            << (recursive ? "recursive" : "this part only");
    }
}

// The part's expansions of its body features and drafted extrudes rewrite its own item list.
TEST_F(m3dPartCExpandTest, expandingBodyFeaturesAndDraftedExtrudesRewritesTheItems) {
    metaObjectC tree = parsed("PART(ITEMS(SKETCH(NAME(\"S\")) BASE(NAME(\"b\") TYP(EXTRUDE) "
                              "USED(\"S\") PARAM(10 0 1) EXTDFTANGLE(0))))");
    m3dDocumentC(tree.getNodeHandle(), 0).expandBodyFeatures(false);
    const std::string moved = "1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 -10.0 1.0";
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(ITEMS(PLANE(NAME(\"S_CPY\") MAT(" + moved +
                  ") TYP(ABS_PLANE)) "
                  "SKETCH(NAME(\"S\") MAT(" +
                  moved +
                  ") "
                  "SKETCHON(PLANE(\"S_CPY\"))) BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"S\") "
                  "PARAM(20.0 0.0 0.0) EXTDFTANGLE(0))))");

    metaObjectC drafted = parsed("PART(ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE) EXTDFTANGLE(3) "
                                 "USED(\"\") HISTORY(CUT(NAME(\"x\") USED(\"\"))))))");
    m3dDocumentC(drafted.getNodeHandle(), 0).expandDraftedExtrudes(false);
    EXPECT_EQ(rendered(drafted.getNodeHandle()),
              "PART(ITEMS(CUT(NAME(\"x_ALT_b\") USED(\"\"))) PARTLOD())")
        << "the level of detail of the part is read, and made when missing";
}

TEST_F(m3dPartCExpandTest, recursiveExpansionAppendsTheToolListToAPartWithoutOne) {
    metaObjectC tree = parsed("PART()");
    m3dDocumentC(tree.getNodeHandle(), 0).expandPatterns(true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(ITEMS() TOOLDOCS())");
}

} // namespace
