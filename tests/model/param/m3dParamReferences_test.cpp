// Tests of the identifier references between parametric entities: a single reference resolved
// by position for every form its leaf may take, the lists (duplicates, child order, negative
// indexes), the reverse lookups and the searches over an entity's lists.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dParamReferencesTest = metaTreeTestC;

// The leaf is read as a number, which is then used as a position. A missing or unreadable leaf
// reads 0 and so leads to the first vector, which makes the flag the only sign that nothing was
// stored.
TEST_F(m3dParamReferencesTest, aSingleReferenceResolvesByPositionOrNamesNothing) {
    struct caseS {
        const char* label;
        const char* leaf; // the feature instance's reference leaf, "" for none
        int32_t vector;   // the position resolved to, -1 for no node
        int32_t valid;    // metaValueValid afterwards
    };
    // The flag speaks of the leaf and not of the target: a reference of 2 to two vectors is a
    // stored number, so it reads as valid although no node is found. Callers have to check the
    // node as well.
    const caseS cases[] = {
        {"0", "PFEATUREVECTORREF(0)", 0, 1},
        {"1", "PFEATUREVECTORREF(1)", 1, 1},
        {"1.9 truncated", "PFEATUREVECTORREF(1.9)", 1, 1},
        {"past the end", "PFEATUREVECTORREF(2)", -1, 1},
        {"missing: the first vector", "", 0, 0},
        {"not a number: the first vector", "PFEATUREVECTORREF(\"x\")", 0, 0},
        {"negative: none", "PFEATUREVECTORREF(-1)", -1, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(
            std::string("PDOC(PFEATVECS(PFEATVEC() PFEATVEC()) PFEATIS(PFEATI(") + c.leaf + ")))");
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        m3dParamFeatureInstanceC instance = document.getFeatureInstance(0);
        // Looked up before the flag is set to 7, so that this lookup cannot disturb it and the
        // value checked afterwards comes from the call under test.
        const metaTreePtrT expected =
            c.vector < 0 ? 0 : document.getFeatureVector(c.vector).getNodeHandle();
        metaValueValid = 7;
        const metaTreePtrT resolved = instance.getFeatureVector().getNodeHandle();
        EXPECT_EQ(metaValueValid, c.valid) << c.label;
        EXPECT_EQ(resolved, expected) << c.label;
        // This also holds for the case without a leaf, because reading the reference creates an
        // empty one.
        EXPECT_TRUE(instance.hasChildNamed(text("PFEATUREVECTORREF"))) << c.label;
    }
}

// After the first read the leaf exists but holds nothing, and still answers 0 with found at 0.
// Writing then fills that same leaf with a number.
TEST_F(m3dParamReferencesTest, aMissingLeafIsLeftEmptyAndAWriteFillsIt) {
    metaObjectC tree =
        parsed("PDOC(PLOCS(PLOC() PLOC()) PANNOIS(PANNOI() PANNOI(PLOCATIONREF(\"x\"))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamAnnotationInstanceC first = document.getAnnotationInstance(0);
    int32_t found = 7;
    EXPECT_EQ(first.getLocationRef(&found), 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rendered(first.getNodeHandle()), "PANNOI(PLOCATIONREF())");
    first.setLocationRef(1);
    EXPECT_EQ(first.getLocationRef(&found), 1);
    EXPECT_EQ(found, 1);
    // Once 1 is stored, the reference leads to the second location, no longer to the default first
    // one.
    EXPECT_EQ(first.getLocation().getNodeHandle(), document.getLocation(1).getNodeHandle());
    m3dParamAnnotationInstanceC second = document.getAnnotationInstance(1);
    second.setLocationRef(1);
    EXPECT_EQ(rendered(second.getNodeHandle()), "PANNOI(PLOCATIONREF(\"x\"))")
        << "a leaf holding no number is not overwritten";
}

// Most references here name position 1 of a collection with two members, so one that was lost and
// read as 0, or was looked up in a shorter collection, would end at another node or at none.
TEST_F(m3dParamReferencesTest, everySingleReferenceResolvesInItsOwnCollection) {
    metaObjectC tree =
        parsed("PDOC(PANNOS(PANNO() PANNO(PRCCREF(0))) PATTACHS(PATTACH() PATTACH()) "
               "PATTRS(PATTR() PATTR()) PFEATS(PFEAT() PFEAT()) PMODELS(PMODEL() PMODEL()) "
               "PCLASSES(PCLASS() PCLASS()) PCLASSENTRIES(PCLASSENTRY(PCLASSREF(1)) PCLASSENTRY()) "
               "PCLASSVALUES(PCLASSVALUE() PCLASSVALUE()) PRCCS(RC() RC()) PLOCS(PLOC() PLOC()) "
               "PANNOIS(PANNOI(PANNOREF(1))) PATTACHIS(PATTACHI(PATTACHREF(1))) "
               "PATTRIS(PATTRI(PATTRIBUTEREF(1))) PFEATIS(PFEATI(PFEATUREREF(1) PLOCATIONREF(1))) "
               "PMODELIS(PMODELI(PMODELREF(1))) PCLASSENTRYIS(PCLASSENTRYI(PCLASSENTRYREF(1))) "
               "PCLASSVALUEIS(PCLASSVALUEI(PCLASSVALUEREF(1))))");
    m3dParamDocumentC d(tree.getNodeHandle(), 0);
    EXPECT_EQ(d.getAnnotationInstance(0).getAnnotation().getNodeHandle(),
              d.getAnnotation(1).getNodeHandle());
    EXPECT_EQ(d.getAttachmentInstance(0).getAttachment().getNodeHandle(),
              d.getAttachment(1).getNodeHandle());
    EXPECT_EQ(d.getAttributeInstance(0).getAttribute().getNodeHandle(),
              d.getAttribute(1).getNodeHandle());
    EXPECT_EQ(d.getFeatureInstance(0).getFeature().getNodeHandle(),
              d.getFeature(1).getNodeHandle());
    EXPECT_EQ(d.getFeatureInstance(0).getLocation().getNodeHandle(),
              d.getLocation(1).getNodeHandle());
    EXPECT_EQ(d.getModelInstance(0).getModel().getNodeHandle(), d.getModel(1).getNodeHandle());
    // References also chain: the entry instance names entry 1, while entry 0 names classification
    // 1. Each step is checked by itself.
    EXPECT_EQ(d.getClassificationEntry(0).getClassification().getNodeHandle(),
              d.getClassification(1).getNodeHandle());
    EXPECT_EQ(d.getClassificationEntryInstance(0).getClassificationEntry().getNodeHandle(),
              d.getClassificationEntry(1).getNodeHandle());
    EXPECT_EQ(d.getClassificationValueInstance(0).getClassificationValue().getNodeHandle(),
              d.getClassificationValue(1).getNodeHandle());
    EXPECT_EQ(d.getAnnotation(1).getRuntimeClass().getNodeHandle(),
              d.getRuntimeClass(0).getNodeHandle());
}

// The list has four children, and SKIP() takes up position 1 although it holds no number. Leaving
// it out of the count would shift the references behind it.
TEST_F(m3dParamReferencesTest, listsKeepDuplicatesAndCountEveryChildInOrder) {
    metaObjectC tree = parsed("PDOC(PATTRS(PATTR() PATTR() PATTR()) "
                              "PMODELS(PMODEL(PATTRREFS(2 SKIP() 1 -1))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelC model = document.getModel(0);
    EXPECT_EQ(model.getAttributeRefCount(), 4);
    struct caseS {
        int32_t index;
        int32_t attribute; // -1: no node
        int32_t valid;
    };
    // The two ends behave differently. Index 4 is past the end, reads 0 and so yields the first
    // attribute; index -1 yields no node. SKIP() at index 1 acts like a missing value, and the
    // stored -1 at index 3 names nothing. In these four cases the flag is 0.
    const caseS cases[] = {
        {0, 2, 1}, {1, 0, 0}, {2, 1, 1}, {3, -1, 0}, {4, 0, 0}, {-1, -1, 0},
    };
    for (const caseS& c : cases) {
        const metaTreePtrT expected =
            c.attribute < 0 ? 0 : document.getAttribute(c.attribute).getNodeHandle();
        // A value the calls do not produce, so each case shows that its own read has set the flag.
        metaValueValid = 7;
        EXPECT_EQ(model.getAttribute(c.index).getNodeHandle(), expected) << c.index;
        EXPECT_EQ(metaValueValid, c.valid) << c.index;
    }
    // Adding the same identifier twice stores it twice; a caller who wants it once has to look
    // first.
    EXPECT_EQ(model.addAttributeRef(1), 1);
    EXPECT_EQ(model.addAttributeRef(1), 1);
    EXPECT_EQ(rendered(model.getAttributeRefs().getNodeHandle()), "PATTRREFS(2 SKIP() 1 -1 1 1)");
    EXPECT_EQ(m3dParamModelC::keyword().toUtf8(), "PMODEL");
    EXPECT_EQ(m3dParamAttributeReferencesC::keyword().toUtf8(), "PATTRREFS");
    EXPECT_EQ(m3dParamRuntimeClassPropertyReferencesC::keyword().toUtf8(), "PRCCPREFS");

    // A model without a node has no tree to work on. Its count is 0, the append stores nothing,
    // and the read afterwards finds no attribute.
    m3dParamModelC bare;
    EXPECT_EQ(bare.getAttributeRefCount(), 0);
    EXPECT_EQ(bare.addAttributeRef(0), 1) << "an append answers 1 also when nothing is stored";
    EXPECT_EQ(bare.getAttribute(0).hasNode(), 0);
}

// The lookup walks the lists of the possible owners in document order and adds the owner for each
// element that matches. A caller who wants distinct owners has to remove the repeats.
TEST_F(m3dParamReferencesTest, reverseLookupsListAnOwnerOncePerElementNamingTheEntity) {
    metaObjectC tree =
        parsed("PDOC(PANNOS(PANNO() PANNO()) PANNOIS(PANNOI() PANNOI()) PATTACHIS(PATTACHI()) "
               "PMODELS(PMODEL(PANNOREFS(1 1)) PMODEL(PANNOREFS(0)) PMODEL(PANNOREFS(1))) "
               "PFEATS(PFEAT(PANNOREFS(0 1))) "
               "PFEATIS(PFEATI(PANNOIREFS(0)) PFEATI(PANNOIREFS(1 0))) "
               "PMODELIS(PMODELI(PANNOIREFS(1) PATTACHIREFS(0 0)) PMODELI(PATTACHIREFS(0))))");
    m3dParamDocumentC d(tree.getNodeHandle(), 0);
    // Reduces a list of any owner type to its node handles, so that lists can be compared with ==,
    // which checks the order and the repeats as well.
    auto handles = [](const auto& owners) {
        std::vector<metaTreePtrT> list;
        for (uint64_t i = 0; i < owners.count(); ++i) {
            list.push_back(owners.at(i).getNodeHandle());
        }
        return list;
    };
    using handlesT = std::vector<metaTreePtrT>;
    const metaTreePtrT m0 = d.getModel(0).getNodeHandle();
    const metaTreePtrT m2 = d.getModel(2).getNodeHandle();
    // Model 0 names annotation 1 twice and so appears twice, model 1 names annotation 0 instead,
    // and model 2 appears once at the end.
    EXPECT_EQ(handles(d.getAnnotation(1).getReferencingModels()), (handlesT{m0, m0, m2}));
    EXPECT_EQ(handles(d.getAnnotation(1).getReferencingFeatures()),
              (handlesT{d.getFeature(0).getNodeHandle()}));
    // The second feature instance lists 1 before 0 and is still found, so the whole list is
    // searched and not just its first element.
    EXPECT_EQ(handles(d.getAnnotationInstance(0).getReferencingFeatureInstances()),
              (handlesT{d.getFeatureInstance(0).getNodeHandle(),
                        d.getFeatureInstance(1).getNodeHandle()}));
    EXPECT_EQ(handles(d.getAnnotationInstance(1).getReferencingModelInstances()),
              (handlesT{d.getModelInstance(0).getNodeHandle()}));
    const metaTreePtrT i0 = d.getModelInstance(0).getNodeHandle();
    // The list PATTACHIREFS(0 0) puts the first model instance into the result twice, ahead of the
    // second one.
    EXPECT_EQ(handles(d.getAttachmentInstance(0).getReferencingModelInstances()),
              (handlesT{i0, i0, d.getModelInstance(1).getNodeHandle()}));
    EXPECT_TRUE(handles(m3dParamAnnotationC().getReferencingModels()).empty())
        << "an entity without node is named by nothing";
}

// The arguments are the location and the feature vector to look for, compared with the references
// stored in the instances that the annotation lists.
TEST_F(m3dParamReferencesTest, findAnnotationInstanceRefAnswersTheStoredIdentifier) {
    metaObjectC tree = parsed("PDOC(PANNOIS(PANNOI(PLOCATIONREF(0) PFEATUREVECTORREF(0)) "
                              "PANNOI(PLOCATIONREF(1) PFEATUREVECTORREF(2)) PANNOI(PLOCATIONREF(1) "
                              "PFEATUREVECTORREF(2))) "
                              "PANNOS(PANNO(PANNOIREFS(7 2 1))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamAnnotationC annotation = document.getAnnotation(0);
    // Instances 1 and 2 both match. The list 7 2 1 reaches 2 first, so the answer is 2: neither
    // its place in the list, which is 1, nor the lowest matching identifier.
    EXPECT_EQ(annotation.findAnnotationInstanceRef(1, 2), 2) << "the first match's identifier";
    // Instance 0 does hold this pair, but the annotation does not list it. Identifier 7 leads to
    // no instance, and its references must not be taken as the default 0 and 0.
    EXPECT_EQ(annotation.findAnnotationInstanceRef(0, 0), -1)
        << "identifier 7 names no instance and is passed over";
    EXPECT_EQ(annotation.findAnnotationInstanceRef(5, 5), -1);
}

// The values are compared as text, not as numbers, so "10.0" and " 10" do not match "10", although
// they mean the same number. Of the two equal entries at 3 and 4 the earlier one is returned.
TEST_F(m3dParamReferencesTest, findAttributeInstanceByValueComparesTheWholeTextExactly) {
    metaObjectC tree = parsed("PDOC(PATTRIS(PATTRI(VALUE(\"10.0\")) PATTRI(VALUE(\" 10\")) "
                              "PATTRI(VALUE(\"Ab\")) PATTRI(VALUE(\"10\")) PATTRI(VALUE(\"10\"))) "
                              "PMODELIS(PMODELI(PATTRIREFS(0 1 2 3 4))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelInstanceC instance = document.getModelInstance(0);
    EXPECT_EQ(instance.findAttributeInstanceByValue(text("10")).getNodeHandle(),
              document.getAttributeInstance(3).getNodeHandle());
    EXPECT_EQ(instance.findAttributeInstanceByValue(text("ab")).hasNode(), 0);
    // The text "1" is the beginning of stored values but equals none of them, so a match of the
    // beginning alone is not enough.
    EXPECT_EQ(instance.findAttributeInstanceByValue(text("1")).hasNode(), 0);
}

} // namespace
