// Tests of the part document's layout: its blocks and lists seen through the part and through
// the document base, what the getters append and the tests leave alone, the model type, the
// document lists, the expression references and the type keywords of the part's classes.

#include "model/m3d/m3dPartAttrC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/m3dPartConstructionItemsC.h"
#include "model/m3d/m3dPartDetailLevelEntryC.h"
#include "model/m3d/m3dPartDocPrefsC.h"
#include "model/m3d/m3dPartExprC.h"
#include "model/m3d/m3dToolDocumentsC.h"

#include "model/meta/metaTreeApi.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPartCTest = metaTreeTestC;

TEST_F(m3dPartCTest, theBlocksAreOneNodeSeenThroughThePartAndTheDocumentBase) {
    metaObjectC tree = parsed("PART(PARTATTR(DOCNAMEPRE(\"pre1\" \"pre2\")) "
                              "PARTPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)))");
    m3dPartC part(tree.getNodeHandle(), 0);
    EXPECT_EQ(part.getAttributes().getNodeHandle(), part.getPartAttributes().getNodeHandle());
    EXPECT_EQ(part.getPreferences().getNodeHandle(), part.getPartPreferences().getNodeHandle());
    EXPECT_EQ(m3dDocumentC(tree.getNodeHandle(), 0).getPreferences().getNodeHandle(),
              part.getPartPreferences().getNodeHandle())
        << "slot 12 of the base reaches the part";
    EXPECT_EQ(m3dDocumentC(tree.getNodeHandle(), 0).getAttributes().getNodeHandle(),
              part.getPartAttributes().getNodeHandle());
    EXPECT_EQ(m3dTestSupport::strings(part.getDocumentNamePrefixes()),
              (std::vector<std::string>{"pre1", "pre2"}));
    EXPECT_DOUBLE_EQ(part.getPartPreferences().getDesignUnitBase(), 25.4);
    EXPECT_DOUBLE_EQ(part.getPartPreferences().getUnitBase(), 1.0);
    EXPECT_TRUE(part.getAttributes().hasNode() != 0 && !part.getAttributes().owns())
        << "views never own";
}

TEST_F(m3dPartCTest, getAppendsOnceAndHasNeverCreates) {
    metaObjectC tree = parsed("PART()");
    m3dPartC part(tree.getNodeHandle(), 0);
    EXPECT_FALSE(part.hasToolDocuments());
    EXPECT_FALSE(part.hasConstructionItems());
    EXPECT_FALSE(part.hasGeomRepresentations());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PART()");

    EXPECT_TRUE(part.getDocumentNamePrefixes().count() == 0);
    EXPECT_EQ(part.getToolDocuments().count(), 0);
    EXPECT_EQ(part.getConstructionItems().count(), 0);
    (void)part.getGeomRepresentations();
    (void)part.getPartPreferences();
    (void)part.getExpressions().getExprRefs();
    (void)part.getPartAttributes();
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "PART(PARTATTR(DOCNAMEPRE()) TOOLDOCS() PARTCONSTITEMS() GEOMREPS() PARTPREFS() "
              "PARTEXPR(PARTEXPRREFS()))");
    EXPECT_TRUE(part.hasToolDocuments());
    EXPECT_TRUE(part.hasConstructionItems());

    m3dPartC empty;
    EXPECT_FALSE(empty.getToolDocuments().hasNode());
    EXPECT_EQ(empty.getDocumentNamePrefixes().count(), 0u);
}

TEST_F(m3dPartCTest, onlyExactlyNegIsANegativeModel) {
    struct caseS {
        const char* text;
        bool negative;
        const char* modelType;
    };
    const caseS cases[] = {
        {"PART(MTYP(NEG))", true, "NEG"},
        {"PART(MTYP(neg))", false, "neg"},
        {"PART(MTYP(NEGATIVE))", false, "NEGATIVE"},
        {"PART(MTYP(\"NEG\"))", false, ""},
        {"PART()", false, ""},
        {"ASSEMBLY(MTYP(NEG))", true, "NEG"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        m3dDocumentC document(tree.getNodeHandle(), 0);
        EXPECT_EQ(document.isNegative(), c.negative) << c.text;
        EXPECT_EQ(document.getModelType().toUtf8(), c.modelType) << c.text;
    }
    metaObjectC bare = parsed("PART()");
    (void)m3dDocumentC(bare.getNodeHandle(), 0).isNegative();
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PART(MTYP())") << "the read leaves MTYP behind";
}

TEST_F(m3dPartCTest, aPartListsOnlyItselfAndItsParentViewFindsIt) {
    metaObjectC tree = parsed("PART(NAME(\"P\") TOOLDOCS(TOOLDOC(PART(NAME(\"T\")))))");
    m3dDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(m3dTestSupport::namesOf(document.collectLeafDocuments()),
              (std::vector<std::string>{"P"}));
    EXPECT_EQ(m3dTestSupport::namesOf(document.collectAllDocuments()),
              (std::vector<std::string>{"P"}));
    EXPECT_EQ(m3dPartC().collectAllDocuments().count(), 0u);

    const metaObjectC tools(tree.childAtPosition(1), 0);
    EXPECT_EQ(m3dPartC::ofParentNode(tools).getNodeHandle(), tree.getNodeHandle());
    EXPECT_FALSE(m3dPartC::ofParentNode(tree).hasNode()) << "the root has no parent";
    EXPECT_FALSE(m3dPartC::ofParentNode(metaObjectC()).hasNode());
}

TEST_F(m3dPartCTest, findByTargetAnswersTheFirstReferenceToTheNode) {
    metaObjectC tree = parsed("PART(ITEMS(BASE(NAME(\"a\")) BASE(NAME(\"b\"))) "
                              "PARTEXPR(PARTEXPRREFS(PARTEXPRREF(EXPR(\"p1*2\")) "
                              "PARTEXPRREF(EXPR(\"p2\") PARTEXPRREFDEP(\"p1\" \"q\")) "
                              "PARTEXPRREF(EXPR(\"p3\")))))");
    m3dPartC part(tree.getNodeHandle(), 0);
    const metaTreePtrT a = m3dTestSupport::findNamed(tree.getNodeHandle(), "a");
    const metaTreePtrT b = m3dTestSupport::findNamed(tree.getNodeHandle(), "b");
    m3dPartExprRefsC references = part.getExpressions().getExprRefs();
    ASSERT_EQ(references.count(), 3);
    references.getExprRef(0).getReference().setTarget(a);
    references.getExprRef(1).getReference().setTarget(b);
    references.getExprRef(2).getReference().setTarget(b);

    m3dPartExprRefC found = references.findByTarget(b);
    ASSERT_TRUE(found.hasNode());
    EXPECT_EQ(found.getExpression().toUtf8(), "p2") << "the first of two references to b";
    EXPECT_EQ(m3dTestSupport::strings(found.getDependVars().allStrings()),
              (std::vector<std::string>{"p1", "q"}));
    EXPECT_EQ(references.findByTarget(a).getExpression().toUtf8(), "p1*2");
    EXPECT_FALSE(references.findByTarget(tree.getNodeHandle()).hasNode());
    EXPECT_FALSE(references.findByTarget(0).hasNode());
    EXPECT_FALSE(m3dPartExprRefsC().findByTarget(a).hasNode());

    metaObjectC none = parsed("PARTEXPRREFS()");
    EXPECT_FALSE(m3dPartExprRefsC(none.getNodeHandle(), 0).findByTarget(a).hasNode());
}

TEST_F(m3dPartCTest, eachClassWritesTheTagOfItsNodes) {
    struct caseS {
        const char* tag;
        mzComStringC& (*typeKeyword)(mzComStringC&);
    };
    const caseS cases[] = {
        {"PART", &m3dPartC::typeKeyword},
        {"PARTATTR", &m3dPartAttrC::typeKeyword},
        {"PARTPREFS", &m3dPartDocPrefsC::typeKeyword},
        {"PARTCONSTITEMS", &m3dPartConstructionItemsC::typeKeyword},
        {"PARTEXPRREF", &m3dPartExprRefC::typeKeyword},
        {"PARTLODENTS", &m3dPartDetailLevelEntriesC::typeKeyword},
        {"PARTLODENT", &m3dPartDetailLevelEntryC::typeKeyword},
        {"PARTLODEXCFEATLST", &m3dPartDetailLevelExcludeFeatureListC::typeKeyword},
    };
    for (const caseS& c : cases) {
        mzComStringC out("old text");
        EXPECT_EQ(&c.typeKeyword(out), &out) << c.tag;
        EXPECT_EQ(out.toUtf8(), c.tag);
    }
    const metaObjectPrototypeLeaseC asDocument = documentPrototypeForTag(m3dPartC::keyword());
    EXPECT_NE(dynamic_cast<m3dPartC*>(asDocument.as<m3dDocumentC>()), nullptr);
    const metaObjectPrototypeLeaseC asGeometry = geomOpPrototypeForTag(m3dPartC::keyword());
    EXPECT_NE(dynamic_cast<m3dPartC*>(asGeometry.as<m3dGeomOpBaseC>()), nullptr);
}

} // namespace
