// Tests of the rewrites a part runs over its features: the inversion of its solid operations for
// a negative model, and the expansion handed on to the documents of its tool documents.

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

TEST_F(m3dPartCExpandTest, expandingPatternsAnswersWhetherTheListHeldOne) {
    struct caseS {
        const char* items;
        int32_t answer;
    };
    const caseS cases[] = {
        {"ITEMS()", 0},
        {"ITEMS(BASE(NAME(\"b\")) 5 FEATPATTERNS())", 0},
        {"ITEMS(BASE(NAME(\"b\")) FEATPATTERN(NAME(\"p\")))", 1},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.items);
        EXPECT_EQ(m3dPartItemsC(tree.getNodeHandle(), 0).expandPatterns(), c.answer) << c.items;
    }
}

TEST_F(m3dPartCExpandTest, recursiveExpansionAppendsTheToolListToAPartWithoutOne) {
    metaObjectC tree = parsed("PART()");
    m3dDocumentC(tree.getNodeHandle(), 0).expandPatterns(true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(ITEMS() TOOLDOCS())");
}

} // namespace
