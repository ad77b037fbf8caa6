// Tests of the classification of parametric models: the export of a model instance's
// classification into document classification records (infos merged by exact name, one id info
// per entry instance, the variables of its value instances), reading the records back, the
// searches by classification, class id and value id, and the reverse lookups.

#include "model/param/m3dParamDocumentC.h"

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/doc/mDocClassifyInfoC.h"
#include "model/doc/mDocClassifyListC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Entries C1 and C2 belong to two classifications both named "qtr", C3 to one named "QTR";
// C1's instance has two value instances, the others none.
const char kClassified[] = R"(PDOC(
  PCLASSES(PCLASS(NAME("qtr")) PCLASS(NAME("qtr")) PCLASS(NAME("QTR")))
  PCLASSENTRIES(PCLASSENTRY(CLASSID("C1") PCLASSREF(0) PCLASSVALUEREFS(0 1))
                PCLASSENTRY(CLASSID("C2") PCLASSREF(1))
                PCLASSENTRY(CLASSID("C3") PCLASSREF(2)))
  PCLASSVALUES(PCLASSVALUE(VALUEID("V1") VALUENAME("Length"))
               PCLASSVALUE(VALUEID("V2") VALUENAME("Mass")))
  PCLASSENTRYIS(PCLASSENTRYI(INSTANCEID("I1") PCLASSENTRYREF(0) PCLASSVALUEIREFS(0 1))
                PCLASSENTRYI(INSTANCEID("I2") PCLASSENTRYREF(1))
                PCLASSENTRYI(INSTANCEID("I3") PCLASSENTRYREF(2)))
  PCLASSVALUEIS(PCLASSVALUEI(PCLASSVALUEREF(0) VALUE("20") UNIT("mm"))
                PCLASSVALUEI(PCLASSVALUEREF(1) VALUE("3") UNIT("g")))
  PMODELS(PMODEL(PCLASSENTRYREFS(0 1 2 0)))
  PMODELIS(PMODELI(PMODELREF(0) PCLASSENTRYIREFS(0 1 2)) PMODELI())))";

using m3dParamClassificationTest = metaTreeTestC;

TEST_F(m3dParamClassificationTest, anInstanceExportsItsClassificationAsRecords) {
    metaObjectC tree = parsed(kClassified);
    // The document works on the nodes that tree owns. It is declared after tree and so is
    // destroyed before the nodes go.
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    mDocClassifyListC list = document.getModelInstance(0).getDocClassifyList();
    EXPECT_TRUE(list.owns()) << "the answer owns the free list";
    // Each index of PCLASSENTRYIREFS(0 1 2) is followed to its entry and on to the classification.
    // I1 leads to C1 and the first "qtr", I2 to C2 and the second "qtr"; the names are equal, so
    // both end up in one info. I3 leads to "QTR", which differs in case and gets its own. C2 and
    // C3 have no value instances but still carry an empty variable list.
    EXPECT_EQ(rendered(list.getNodeHandle()),
              "DOCCLASSIFYLIST(DOCCLASSIFYINFO(NAME(\"qtr\") DOCCLASSIFYIDLIST("
              "DOCCLASSIFYIDINFO(CLASSID(\"C1\") INSTID(\"I1\") DOCCLASSIFYVARLIST("
              "DOCCLASSIFYVARINFO(VARID(\"V1\") VARNAME(\"Length\") VALUE(\"20\") UNIT(\"mm\")) "
              "DOCCLASSIFYVARINFO(VARID(\"V2\") VARNAME(\"Mass\") VALUE(\"3\") UNIT(\"g\")))) "
              "DOCCLASSIFYIDINFO(CLASSID(\"C2\") INSTID(\"I2\") DOCCLASSIFYVARLIST()))) "
              "DOCCLASSIFYINFO(NAME(\"QTR\") DOCCLASSIFYIDLIST("
              "DOCCLASSIFYIDINFO(CLASSID(\"C3\") INSTID(\"I3\") DOCCLASSIFYVARLIST()))))");

    // Read back as the CAD side reads a document's classification.
    mDocClassifyInfoC qtr = list.getByName(text("qtr"));
    ASSERT_NE(qtr.hasNode(), 0);
    pageMemC<mDocClassifyIdInfoC> members = qtr.getIdInfosFor(text("C1"));
    ASSERT_EQ(members.count(), 1u);
    // The "?" equals neither expected value, so an answer of "20" or "3" can only come from the
    // record. One value is asked for by variable name, the other by variable id.
    EXPECT_EQ(members.at(0).getVariableValue(text("Length"), text("?")).toUtf8(), "20");
    EXPECT_EQ(members.at(0).getVariableValueById(text("V2"), text("?")).toUtf8(), "3");
    EXPECT_EQ(qtr.getIdInfosFor(text("C2")).count(), 1u);
    EXPECT_EQ(list.getByName(text("QTR")).getIdInfosFor(text("C3")).count(), 1u);
}

TEST_F(m3dParamClassificationTest, anUnclassifiedInstanceExportsAnEmptyList) {
    metaObjectC tree = parsed(kClassified);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    // The second PMODELI of the text has no children at all, not even a reference list.
    m3dParamModelInstanceC instance = document.getModelInstance(1);
    EXPECT_EQ(rendered(instance.getDocClassifyList().getNodeHandle()), "DOCCLASSIFYLIST()");
    // The instance was parsed as PMODELI(), so the export has left an empty reference list in the
    // tree. Asking for the classification is not a pure read of the document.
    EXPECT_EQ(rendered(instance.getNodeHandle()), "PMODELI(PCLASSENTRYIREFS())");
    mDocClassifyListC none;
    // A list without a node is left as it is: filling does not make one for it.
    instance.fillDocClassifyList(none);
    EXPECT_EQ(none.hasNode(), 0);
}

TEST_F(m3dParamClassificationTest, aKeptExportBelongsToTheTreeItIsLinkedInto) {
    metaObjectC tree = parsed(kClassified);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    // Repeated so that an export which kept nodes back would show up in the fixture's count.
    for (int32_t round = 0; round < 3; ++round) {
        document.getModelInstance(0).getDocClassifyList(); // dropped: released at once
    }
    mDocClassifyListC kept = document.getModelInstance(0).getDocClassifyList();
    // Links the exported nodes below the document's node. The façade still owns them at this
    // point, so the next call has to follow.
    EXPECT_NE(document.object().attachNode(kept.getNodeHandle(), 0), 0u);
    // Ends the façade's ownership now that the tree holds the nodes. Without this both would
    // release the same list, the façade at the end of the test and the tree with its root.
    kept.clearOwns();
    EXPECT_TRUE(document.object().hasChildNamed(mDocClassifyListC::keyword()));
    // The fixture's node check at the end shows that nothing else is left alive.
}

TEST_F(m3dParamClassificationTest, searchesTellClassificationsApartByNode) {
    metaObjectC tree = parsed(kClassified);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelC model = document.getModel(0);
    // The first of the two classifications named "qtr". C1 refers to it, while C2 refers to the
    // second one.
    m3dParamClassificationC first = document.getClassification(0);
    const metaTreePtrT c2 = document.getClassificationEntry(1).getNodeHandle();
    EXPECT_EQ(model.findClassificationEntry(first, text("C2")).hasNode(), 0)
        << "C2 belongs to the other classification named qtr";
    EXPECT_EQ(
        model.findClassificationEntry(document.getClassification(1), text("C2")).getNodeHandle(),
        c2);
    // Searching by class id alone looks at no classification, so C2 is found whichever "qtr" it
    // belongs to. The id is compared with its case, as the search for "c2" shows.
    EXPECT_EQ(model.findClassificationEntryByClassId(text("C2")).getNodeHandle(), c2);
    EXPECT_EQ(document.getClassificationEntry(model, text("C2")).getNodeHandle(), c2);
    EXPECT_EQ(model.findClassificationEntryByClassId(text("c2")).hasNode(), 0);

    m3dParamModelInstanceC instance = document.getModelInstance(0);
    const metaTreePtrT i1 = document.getClassificationEntryInstance(0).getNodeHandle();
    EXPECT_EQ(instance.findClassificationEntryInstance(text("qtr"), text("C1")).getNodeHandle(),
              i1);
    EXPECT_EQ(instance.findClassificationEntryInstance(first, text("C1")).getNodeHandle(), i1);
    // A name stands for the first classification that bears it. C2's instance is in this model
    // instance, but its classification is the second "qtr", so the search by name misses it.
    EXPECT_EQ(instance.findClassificationEntryInstance(text("qtr"), text("C2")).hasNode(), 0);
    // Given the entry itself, no name has to be resolved: entry 2 is C3, and the instance that
    // refers to it is I3.
    EXPECT_EQ(instance.findClassificationEntryInstance(document.getClassificationEntry(2))
                  .getNodeHandle(),
              document.getClassificationEntryInstance(2).getNodeHandle());

    EXPECT_EQ(
        document.getClassificationEntry(0).findClassificationValueById(text("V2")).getNodeHandle(),
        document.getClassificationValue(1).getNodeHandle());
    // An instance of a value carries no id of its own. The search has to go through
    // PCLASSVALUEREF(1) to the value with the id V2 and then answer the instance, not the value.
    EXPECT_EQ(document.getClassificationEntryInstance(0)
                  .findClassificationValueInstanceById(text("V2"))
                  .getNodeHandle(),
              document.getClassificationValueInstance(1).getNodeHandle());
    // V1 exists in the document, but C2 lists no value references, and the search stays within the
    // entry's own.
    EXPECT_EQ(document.getClassificationEntry(1).findClassificationValueById(text("V1")).hasNode(),
              0);
}

TEST_F(m3dParamClassificationTest, reverseLookupsListOwnersOncePerNamingElement) {
    metaObjectC tree = parsed(kClassified);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    pageMemC<m3dParamModelC> models;
    // PCLASSENTRYREFS(0 1 2 0) names entry 0 at its first and last place, and each naming adds the
    // model once more. A caller that wants distinct models has to drop the repeats itself.
    document.getClassificationEntry(0).getReferencingModels(models);
    ASSERT_EQ(models.count(), 2u) << "the model lists the entry twice";
    EXPECT_EQ(models.at(1).getNodeHandle(), document.getModel(0).getNodeHandle());
    pageMemC<m3dParamModelInstanceC> instances;
    // Only the first PMODELI names instance 2; the second has no references and must not appear.
    document.getClassificationEntryInstance(2).getReferencingModelInstances(instances);
    ASSERT_EQ(instances.count(), 1u);
    EXPECT_EQ(instances.at(0).getNodeHandle(), document.getModelInstance(0).getNodeHandle());
    pageMemC<m3dParamClassificationEntryInstanceC> entries;
    // Value instance 1 is named by PCLASSVALUEIREFS(0 1) of I1 alone, so the one owner is entry
    // instance 0.
    document.getClassificationValueInstance(1).getReferencingClassificationEntryInstances(entries);
    ASSERT_EQ(entries.count(), 1u);
    EXPECT_EQ(entries.at(0).getNodeHandle(),
              document.getClassificationEntryInstance(0).getNodeHandle());
    // Reuses the array that still holds the two hits from above. Entry 2 is named once, so the
    // count is 1; adding to the old content would give 3.
    document.getClassificationEntry(2).getReferencingModels(models);
    EXPECT_EQ(models.count(), 1u) << "the result is cleared first";
}

} // namespace
