// Tests of the rewrites a part runs over its features: the inversion of its solid operations for
// a negative model, and the expansion handed on to the documents of its tool documents.

#include "model/m3d/m3dPartC.h"

#include "model/features/m3dPartItemsC.h"

#include "kivoCoreTestAccess.h"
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

TEST_F(m3dPartCExpandTest, theRewritesThatAreNotBuiltSaySoAndChangeNothing) {
    struct rewriteCaseS {
        const char* label;
        void (*expand)(m3dDocumentC&);
        const char* line;
    };
    const rewriteCaseS cases[] = {
        {"body features", [](m3dDocumentC& d) { d.expandBodyFeatures(false); },
         "m3dPartItemsC::expandBodyFeatures: rewriting extrudes and revolves (selection 1) is not "
         "built yet; the features stay as they are"},
        {"drafted extrudes", [](m3dDocumentC& d) { d.expandDraftedExtrudes(false); },
         "m3dPartItemsC::expandDraftedExtrudes: replacing drafted extrudes is not built yet; the "
         "features stay as they are"},
    };
    for (const rewriteCaseS& c : cases) {
        const std::string text = "PART(ITEMS(BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(10)) "
                                 "SWEEP(NAME(\"s\"))))";
        metaObjectC tree = parsed(text);
        const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 10000);
        const kivoCoreTestAccess::logCaptureC capture;
        m3dDocumentC document(tree.getNodeHandle(), 0);
        c.expand(document);
        EXPECT_EQ(rendered(tree.getNodeHandle()), text) << c.label;
        EXPECT_EQ(capture.texts(), (std::vector<std::string>{c.line})) << c.label;
    }
}

TEST_F(m3dPartCExpandTest, recursiveExpansionAppendsTheToolListToAPartWithoutOne) {
    metaObjectC tree = parsed("PART()");
    m3dDocumentC(tree.getNodeHandle(), 0).expandPatterns(true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART(ITEMS() TOOLDOCS())");
}

} // namespace
