// Tests of the parametric document's collections and lookups: every collection counted, indexed
// and appended to over one table, the node of a collection made by its first read, the lookups
// by NAME and TYPE, the root model and the preferences.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The operations of one collection, reached through the document's own members.
struct collectionOpsS {
    const char* noun;
    std::function<metaTreePtrT(m3dParamDocumentC&)> collection;
    std::function<int32_t(m3dParamDocumentC&)> count;
    std::function<metaTreePtrT(m3dParamDocumentC&, int32_t)> at;
    std::function<int32_t(m3dParamDocumentC&, metaTreePtrT)> add;
};

std::vector<collectionOpsS> allCollections() {
    return {
#define PARAM_COLLECTION(noun, nouns, getter, collection, key, entity, reportsAppend)              \
    {#noun, [](m3dParamDocumentC& d) { return d.getter().getNodeHandle(); },                       \
     [](m3dParamDocumentC& d) { return d.get##noun##Count(); },                                    \
     [](m3dParamDocumentC& d, int32_t i) { return d.get##noun(i).getNodeHandle(); },               \
     [](m3dParamDocumentC& d, metaTreePtrT n) { return d.add##noun(entity(n, 0)); }},
#include "model/param/m3dParamCollections.def"
#undef PARAM_COLLECTION
    };
}

// The collection keywords, in the order of the document's operations.
const char* const kKeywords[] = {
    "PMODELS",       "PMODELIS",      "PATTRS",        "PATTRIS",       "PFEATS",
    "PFEATIS",       "PFEATVECS",     "PFEATVECDESCS", "PLOCS",         "PCLASSES",
    "PCLASSENTRIES", "PCLASSENTRYIS", "PCLASSVALUES",  "PCLASSVALUEIS", "PANNOS",
    "PANNOIS",       "PATTACHS",      "PATTACHIS",     "PRCCS",         "PRCCPS",
};

using m3dParamDocumentCTest = metaTreeTestC;

TEST_F(m3dParamDocumentCTest, aBareDocumentCountsNothingAndGainsEveryCollectionRead) {
    metaObjectC tree = parsed("PDOC()");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::vector<collectionOpsS> collections = allCollections();
    ASSERT_EQ(collections.size(), std::size(kKeywords));
    for (size_t i = 0; i < collections.size(); ++i) {
        const collectionOpsS& c = collections[i];
        EXPECT_EQ(c.count(document), 0) << c.noun;
        EXPECT_EQ(c.at(document, 0), 0u) << c.noun << ": at the count";
        EXPECT_EQ(c.at(document, -1), 0u) << c.noun;
        const metaTreePtrT node = document.object().childNamedAt(text(kKeywords[i]));
        EXPECT_NE(node, 0u) << c.noun << " has made " << kKeywords[i];
        EXPECT_EQ(c.collection(document), node) << c.noun;
    }
    EXPECT_EQ(document.object().childCount(), 20) << "one node per collection";
}

TEST_F(m3dParamDocumentCTest, addingAppendsTheVeryNodeAtTheNextPosition) {
    metaObjectC tree = parsed("PDOC(PMODELS(PPART() PASM()))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    for (const collectionOpsS& c : allCollections()) {
        const int32_t before = c.count(document);
        const metaTreePtrT free = metaApi::newNamedNode(text("ENTITY"));
        EXPECT_EQ(c.add(document, free), 1) << c.noun;
        EXPECT_EQ(c.count(document), before + 1) << c.noun;
        EXPECT_EQ(c.at(document, before), free) << c.noun << ": no copy";
        EXPECT_EQ(metaApi::getParent(free), c.collection(document)) << c.noun;
    }
}

TEST_F(m3dParamDocumentCTest, addingNothingReportsOnlyForAttachmentInstances) {
    metaObjectC tree = parsed("PDOC()");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    for (const collectionOpsS& c : allCollections()) {
        const int32_t expected = std::string(c.noun) == "AttachmentInstance" ? 0 : 1;
        EXPECT_EQ(c.add(document, 0), expected) << c.noun;
        EXPECT_EQ(c.count(document), 0) << c.noun;
    }
    m3dParamDocumentC empty;
    EXPECT_EQ(empty.addAttachmentInstance(m3dParamAttachmentInstanceC()), 0);
    EXPECT_EQ(empty.getModelCount(), 0);
    EXPECT_EQ(empty.getModel(0).hasNode(), 0);
}

TEST_F(m3dParamDocumentCTest, modelsAndClassificationsAreFoundByTheirExactName) {
    metaObjectC tree = parsed("PDOC(PMODELS(PMODEL() PPART(NAME(\"A\")) PASM(NAME(\"A\"))) "
                              "PCLASSES(PCLASS(NAME(\"qtr\"))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getModel(text("A")).getNodeHandle(), document.getModel(1).getNodeHandle())
        << "the first of two";
    EXPECT_EQ(document.getModel(text("a")).hasNode(), 0);
    EXPECT_EQ(rendered(document.getModels().getNodeHandle()),
              "PMODELS(PMODEL(NAME()) PPART(NAME(\"A\")) PASM(NAME(\"A\")))")
        << "a NAME left on each model passed";
    EXPECT_EQ(document.getClassification(text("qtr")).getNodeHandle(),
              document.getClassification(0).getNodeHandle());
    EXPECT_EQ(document.getClassification(text("QTR")).hasNode(), 0);
}

TEST_F(m3dParamDocumentCTest, theRootModelIsTheModelThePreferencesName) {
    struct caseS {
        const char* label;
        const char* document;
        int32_t model; // -1: none
    };
    const caseS cases[] = {
        {"named",
         "PDOC(PDOCPREFS(ROOTMODEL(\"Pin\")) PMODELS(PPART(NAME(\"Bolt\")) "
         "PPART(NAME(\"Pin\"))))",
         1},
        {"no ROOTMODEL: the first model without name",
         "PDOC(PMODELS(PPART(NAME(\"Bolt\")) PPART()))", 1},
        {"a name no model has",
         "PDOC(PDOCPREFS(ROOTMODEL(\"Nut\")) PMODELS(PPART(NAME(\"Bolt\"))))", -1},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.document);
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        const metaTreePtrT expected = c.model < 0 ? 0 : document.getModel(c.model).getNodeHandle();
        EXPECT_EQ(document.getRootModel().getNodeHandle(), expected) << c.label;
    }
}

TEST_F(m3dParamDocumentCTest, descriptorsAreFoundByTheirExactType) {
    metaObjectC tree = parsed("PDOC(PFEATVECDESCS(PFEATVECDESC() PFEATVECDESC(TYPE(\"hole\")) "
                              "PFEATVECDESC(TYPE(\"hole\"))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    EXPECT_EQ(document.getFeatureVectorDesc(text("hole")).getNodeHandle(),
              document.getFeatureVectorDesc(1).getNodeHandle());
    EXPECT_EQ(document.getFeatureVectorDesc(text("Hole")).hasNode(), 0);
}

TEST_F(m3dParamDocumentCTest, thePreferencesAreOneNodeWhicheverWayTheyAreRead) {
    metaObjectC tree =
        parsed("PDOC(PDOCPREFS(UNITBASE(0) ROOTMODEL(\"Pin\") SELECTEDINSTANCE(\"Pin-10\")))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamDocumentPreferencesC preferences = document.getParamPreferences();
    EXPECT_EQ(document.getPreferences().getNodeHandle(), preferences.getNodeHandle());
    EXPECT_EQ(preferences.getUnitBase(), 1.0) << "0 reads as 1";
    EXPECT_EQ(preferences.getRootModelName().toUtf8(), "Pin");
    EXPECT_EQ(preferences.getSelectedInstanceName().toUtf8(), "Pin-10");
    metaObjectC bare = parsed("PDOC()");
    m3dParamDocumentC bareDocument(bare.getNodeHandle(), 0);
    EXPECT_EQ(bareDocument.getParamPreferences().getUnitBase(), 1.0) << "none reads as 1";
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PDOC(PDOCPREFS(UNITBASE()))");
}

} // namespace
