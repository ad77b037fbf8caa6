// Tests of models, model instances and attributes on the example pin family: the root model and
// the selected instance, the idents, names, values and types the part-family builder reads, the
// type codes and the searches by name.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"
#include "paramFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Works for models and model instances alike through their common base. The parameter is a
// non-const reference, so a caller has to pass a named object and not the result of a getter
// directly.
std::string nameOf(m3dGeomOpBaseC& entity) {
    mzComStringC name;
    return entity.getName(name).toUtf8();
}

using m3dParamModelCTest = metaTreeTestC;

// Follows the links from the document to the root model, its instances and their attributes.
// Entities reached in two ways are compared by node handle, because equal names would not prove
// that both ways end at the same node.
TEST_F(m3dParamModelCTest, thePinFamilyReadsAsTheFamilyBuilderWalksIt) {
    metaObjectC tree = parsed(paramFixtures::kPinFamily);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelC root = document.getRootModel();
    EXPECT_EQ(nameOf(root), "Pin");
    m3dParamModelInstanceC selected = document.getSelectedInstance();
    EXPECT_EQ(nameOf(selected), "Pin-10-20");
    EXPECT_EQ(selected.getNodeHandle(), document.getModelInstance(0).getNodeHandle());
    EXPECT_EQ(root.getFirstInstanceIdent().toUtf8(), "P-1020");

    // Both arrays are indexed by the position of the model instance, and the loop runs to the
    // document's count, so an instance added to the fixture needs an entry in each.
    const char* const idents[] = {"P-1020", "P-1030", "P-1640"};
    const char* const lengths[] = {"20", "30", "40"};
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = document.getModelInstance(i);
        EXPECT_EQ(instance.getIdent().toUtf8(), idents[i]);
        EXPECT_EQ(metaValueValid, 1);
        EXPECT_EQ(instance.getModel().getNodeHandle(), root.getNodeHandle());
        // Fatal, because the attribute instances at 0 and 1 are read right after it.
        ASSERT_EQ(instance.getAttributeInstanceRefCount(), 2);
        m3dParamAttributeInstanceC length = instance.getAttributeInstance(1);
        EXPECT_EQ(length.getName().toUtf8(), "LENGTH");
        EXPECT_EQ(length.getValue().toUtf8(), lengths[i]);
        // The value is stored as text and converted on reading; the formula gives 20, 30 and 40
        // for the three instances, in step with the texts above.
        EXPECT_EQ(length.getDoubleValue(), 20.0 + 10.0 * i);
        EXPECT_TRUE(length.isDoubleType());
        EXPECT_TRUE(instance.getAttributeInstance(0).isTextType());
        EXPECT_EQ(instance.findAttributeInstanceByName(text("LENGTH")).getNodeHandle(),
                  length.getNodeHandle());
    }
    EXPECT_TRUE(document.getAttribute(1).isDoubleType());
    // Type code 1 is the one for which isDoubleType holds.
    EXPECT_EQ(document.getAttribute(1).getType(), 1);

    m3dParamModelInstanceC first = document.getModelInstance(0);
    EXPECT_EQ(first.findAttributeInstanceByName(text("length")).hasNode(), 0) << "case counts";
    // The document offers the same search with the owner as first argument: a model instance gives
    // its attribute instances, a model its attributes or its model instances. The owner limits the
    // search to its own lists.
    EXPECT_EQ(document.getAttributeInstance(first, text("MIDENT")).getNodeHandle(),
              document.getAttributeInstance(0).getNodeHandle());
    EXPECT_EQ(document.getAttribute(root, text("LENGTH")).getNodeHandle(),
              document.getAttribute(1).getNodeHandle());
    EXPECT_EQ(document.getModelInstance(root, text("Pin-16-40")).getNodeHandle(),
              document.getModelInstance(2).getNodeHandle());
    EXPECT_EQ(document.getModelInstance(root, text("pin-16-40")).hasNode(), 0);
    m3dParamAttributeC midentAttribute = document.getAttribute(0);
    // Here the search goes by the attribute definition instead of its name, and finds the
    // attribute instance that refers to it.
    EXPECT_EQ(first.findAttributeInstance(midentAttribute).getNodeHandle(),
              document.getAttributeInstance(0).getNodeHandle());
}

// Codes 5 to 8 repeat the meaning of 0 to 3, so TYPE 6 acts as 1, a double. Codes 4 and 9 satisfy
// none of the four predicates, so code that branches on them needs a path for no match.
TEST_F(m3dParamModelCTest, typeCodesFiveToEightActAsZeroToThreeAndOthersAsNone) {
    // The predicates in the order text, double, integer, boolean.
    const std::vector<std::vector<bool>> expected = {
        {true, false, false, false}, {false, true, false, false},  {false, false, true, false},
        {false, false, false, true}, {false, false, false, false}, {true, false, false, false},
        {false, true, false, false}, {false, false, true, false},  {false, false, false, true},
        {false, false, false, false}};
    // The code is also the index into the expected rows, so the table must have one row for each
    // of the ten codes.
    for (int32_t type = 0; type < 10; ++type) {
        metaObjectC tree = parsed("PDOC(PATTRS(PATTR(TYPE(" + std::to_string(type) +
                                  "))) PATTRIS(PATTRI(PATTRIBUTEREF(0))))");
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        m3dParamAttributeC attribute = document.getAttribute(0);
        m3dParamAttributeInstanceC instance = document.getAttributeInstance(0);
        const std::vector<bool> definition = {attribute.isTextType(), attribute.isDoubleType(),
                                              attribute.isIntegerType(), attribute.isBooleanType()};
        // An attribute instance stores no type here; its predicates follow PATTRIBUTEREF to the
        // definition and must answer the same.
        const std::vector<bool> use = {instance.isTextType(), instance.isDoubleType(),
                                       instance.isIntegerType(), instance.isBooleanType()};
        EXPECT_EQ(definition, expected[type]) << "TYPE " << type;
        EXPECT_EQ(use, expected[type]) << "TYPE " << type << " through an instance";
    }
}

// A missing reference reads as 0 and so means the first attribute, while a reference past the end
// means none. The first instance therefore takes the name A, the second has nothing to take a name
// or type from.
TEST_F(m3dParamModelCTest, anInstanceOfNoAttributeReadsEmptyAndTextTyped) {
    metaObjectC tree = parsed("PDOC(PATTRS(PATTR(NAME(\"A\") TYPE(2))) "
                              "PATTRIS(PATTRI(VALUE(\"7\")) PATTRI(PATTRIBUTEREF(3))) "
                              "PMODELS(PMODEL()) PMODELIS(PMODELI(PATTRIREFS(1))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamAttributeInstanceC unnamed = document.getAttributeInstance(0);
    EXPECT_EQ(unnamed.getName().toUtf8(), "A") << "no reference: the first attribute";
    EXPECT_EQ(metaValueValid, 1);
    EXPECT_EQ(unnamed.getIntValue(), 7);
    // The text "7" counts as true, so a true value need not be written as 1.
    EXPECT_TRUE(unnamed.getBoolValue());
    m3dParamAttributeInstanceC dangling = document.getAttributeInstance(1);
    EXPECT_EQ(dangling.getName().toUtf8(), "");
    // The type falls back to 0, which is also the code for text. That is why the predicate below
    // answers true, and the flag alone tells that no type was read.
    EXPECT_EQ(dangling.getType(), 0);
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_TRUE(dangling.isTextType());
    EXPECT_FALSE(dangling.isIntegerType());
    // Starts at a value the call would not produce, so the 0 below proves that found was written.
    int32_t found = 7;
    EXPECT_EQ(dangling.getValue(&found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(dangling.getBoolValue());
    m3dParamModelInstanceC instance = document.getModelInstance(0);
    EXPECT_EQ(instance.getIdent().toUtf8(), "") << "no MIDENT";
    EXPECT_EQ(document.getModel(0).getFirstInstanceIdent().toUtf8(), "") << "no instances";
    // Reading the first instance's ident has added an empty PMODELIREFS to the model, so such
    // reads can change the tree and its rendered text.
    EXPECT_EQ(rendered(document.getModels().getNodeHandle()), "PMODELS(PMODEL(PMODELIREFS()))");
}

// Each model instance is asked which attribute instance it finds for the attribute, and it is
// listed if the answer is this one. The first holds it twice but is asked once. The second lists 1
// before 0, and as both refer to attribute 0 its search stops at 1.
TEST_F(m3dParamModelCTest, anAttributeInstanceBelongsToTheInstancesThatFindItFirst) {
    metaObjectC tree = parsed(
        "PDOC(PATTRS(PATTR(NAME(\"A\"))) PATTRIS(PATTRI(PATTRIBUTEREF(0)) "
        "PATTRI(PATTRIBUTEREF(0))) "
        "PMODELIS(PMODELI(PATTRIREFS(0 0)) PMODELI(PATTRIREFS(1 0)) PMODELI(PATTRIREFS(0))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const pageMemC<m3dParamModelInstanceC> holders =
        document.getAttributeInstance(0).getModelInstances();
    ASSERT_EQ(holders.count(), 2u) << "listed once; the second instance finds its other first";
    EXPECT_EQ(holders.at(0).getNodeHandle(), document.getModelInstance(0).getNodeHandle());
    EXPECT_EQ(holders.at(1).getNodeHandle(), document.getModelInstance(2).getNodeHandle());
}

TEST_F(m3dParamModelCTest, withoutSelectionOrRootModelNoInstanceIsSelected) {
    // In the first document no model has the name given as the root model. In the second the root
    // is found, but the selection x differs in case from the instance name X. Neither falls back
    // to the first instance.
    const char* const documents[] = {
        "PDOC(PDOCPREFS(ROOTMODEL(\"Nut\")) PMODELS(PMODEL(NAME(\"Pin\") PMODELIREFS(0))) "
        "PMODELIS(PMODELI(NAME(\"\"))))",
        "PDOC(PDOCPREFS(ROOTMODEL(\"Pin\") SELECTEDINSTANCE(\"x\")) "
        "PMODELS(PMODEL(NAME(\"Pin\") PMODELIREFS(0))) PMODELIS(PMODELI(NAME(\"X\"))))",
    };
    // The loop variable hides the helper function text inside the loop.
    for (const char* text : documents) {
        metaObjectC tree = parsed(text);
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        EXPECT_EQ(document.getSelectedInstance().hasNode(), 0) << text;
    }
}

} // namespace
