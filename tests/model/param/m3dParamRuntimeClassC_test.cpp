// Tests of a parametric document's runtime classes: their properties through the identifier
// list, and the runtime class instance an annotation (or an annotation instance) makes of its
// runtime class, owned by the caller.

#include "model/param/m3dParamDocumentC.h"

#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// Two runtime classes: "Thread" with a text property and a numeric one (a lower-case s is not
// the text type), and "Plain" without properties.
const char kRuntimeClasses[] = R"(PDOC(
  PRCCS(RCLASS(PNAME("Thread") PRCCPREFS(0 1)) RCLASS(PNAME("Plain")))
  PRCCPS(RPROP(PNAME("Size") PTYPE("S") PVALUE("M6") PEXPR("e1"))
         RPROP(PNAME("Pitch") PTYPE("s") PVALUE("1.0")))
  PANNOS(PANNO() PANNO(PRCCREF(1)) PANNO(PRCCREF(2)) PANNO(PRCCREF(-1)))
  PANNOIS(PANNOI(PANNOREF(0)) PANNOI(PANNOREF(2)))))";

// Expected instance of class 0. The property with type "S" becomes a text record, while the one
// with "s" becomes a numeric record whose text "1.0" is read as the number 1.0. EXPR is written
// for both, and is empty where the definition has no PEXPR.
const char kThreadInstance[] = "RCCINS(NAME(\"Thread\") RCIPL(RCIPS(NAME(\"Size\") EXPR(\"e1\") "
                               "VALUE(\"M6\")) RCIPD(NAME(\"Pitch\") EXPR(\"\") VALUE(1.0))))";

using m3dParamRuntimeClassCTest = metaTreeTestC;

TEST_F(m3dParamRuntimeClassCTest, aRuntimeClassReachesItsPropertiesByIdentifier) {
    metaObjectC tree = parsed(kRuntimeClasses);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamRuntimeClassC thread = document.getRuntimeClass(0);
    EXPECT_EQ(thread.getName().toUtf8(), "Thread");
    ASSERT_EQ(thread.getPropertyCount(), 2);
    // Positions count within the class's own PRCCPREFS list, and the identifier found there
    // selects the property in the document's PRCCPS list.
    m3dParamRuntimeClassPropertyC threadProperty = thread.getProperty(0);
    EXPECT_EQ(threadProperty.getName().toUtf8(), "Size");
    EXPECT_EQ(threadProperty.getType().toUtf8(), "S");
    EXPECT_EQ(threadProperty.getExpression().toUtf8(), "e1");
    EXPECT_EQ(threadProperty.getValue().toUtf8(), "M6");
    // Starts at a value other than 0 or 1, so the 0 checked below must have been written by the
    // call.
    int32_t found = 7;
    EXPECT_EQ(thread.getProperty(1).getExpression(&found).toUtf8(), "");
    EXPECT_EQ(found, 0);
    // An index outside the list gives a facade without a node and clears the global
    // metaValueValid, which has to be checked before another read sets it again.
    EXPECT_EQ(thread.getProperty(-1).hasNode(), 0);
    EXPECT_EQ(metaValueValid, 0);
    // Identifier 1 is in the list already. Adding it again is accepted and appends a second entry,
    // turning (0 1) into (0 1 1).
    EXPECT_EQ(thread.addPropertyReference(1), 1);
    // Position 2 now holds identifier 1. Equal node handles show that the class refers to the
    // document's own property record and not to a copy of it.
    EXPECT_EQ(thread.getProperty(2).getNodeHandle(),
              document.getRuntimeClassProperty(1).getNodeHandle());
    EXPECT_EQ(rendered(thread.getPropertyReferences().getNodeHandle()), "PRCCPREFS(0 1 1)");
}

TEST_F(m3dParamRuntimeClassCTest, anAnnotationMapsItsRuntimeClassOntoAnOwnedInstance) {
    metaObjectC tree = parsed(kRuntimeClasses);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    struct caseS {
        const char* label;
        int32_t annotation;
        const char* instance;
    };
    // There are two classes, so references 2 and -1 match none. The result is then still an owned
    // RCCINS, but with an empty name and no property list, so a caller has to look at the name and
    // not at hasNode.
    const caseS cases[] = {
        {"no PRCCREF: the first class", 0, kThreadInstance},
        {"a class without properties", 1, "RCCINS(NAME(\"Plain\"))"},
        {"past the end", 2, "RCCINS(NAME(\"\"))"},
        {"negative", 3, "RCCINS(NAME(\"\"))"},
    };
    for (const caseS& c : cases) {
        // The annotation facade is a temporary that ends with this statement, while the instance
        // lives on and releases its node at the end of each pass.
        mRCClassInstanceC instance =
            document.getAnnotation(c.annotation).buildRuntimeClassInstance();
        EXPECT_TRUE(instance.owns()) << c.label;
        EXPECT_EQ(metaApi::getParent(instance.getNodeHandle()), 0u) << c.label;
        EXPECT_EQ(rendered(instance.getNodeHandle()), c.instance) << c.label;
    }
    // Two steps lead to the class: PANNOREF(0) selects annotation 0, which has no PRCCREF and so
    // takes class 0, "Thread".
    mRCClassInstanceC mapped = document.getAnnotationInstance(0).buildRuntimeClassInstance();
    EXPECT_EQ(rendered(mapped.getNodeHandle()), kThreadInstance) << "its annotation's class";
    // With false as the second argument the name is compared without case, so "pitch" finds
    // "Pitch".
    EXPECT_EQ(mapped.findProperty(mzComStringC("pitch"), false).hasNode(), 1);
    // PANNOREF(2) leads to annotation 2, whose PRCCREF(2) is past the last class. The temporary
    // instance lives until the whole expression ends, so its handle is still valid while it is
    // rendered.
    EXPECT_EQ(
        rendered(document.getAnnotationInstance(1).buildRuntimeClassInstance().getNodeHandle()),
        "RCCINS(NAME(\"\"))");
    // Every instance made is dropped here; the fixture's node check shows none is left alive.
}

TEST_F(m3dParamRuntimeClassCTest, aKeptInstanceBelongsToTheTreeItIsLinkedInto) {
    metaObjectC tree = parsed(kRuntimeClasses);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamAnnotationC annotation = document.getAnnotation(0);
    mRCClassInstanceC kept = annotation.buildRuntimeClassInstance();
    EXPECT_NE(annotation.attachNode(kept.getNodeHandle(), 0), 0u);
    // Once linked, the node is released together with the tree. Without this call the facade would
    // still count as its owner and release it a second time.
    kept.clearOwns();
    // The empty PRCCREF() comes from the build, which creates the missing reference when it reads
    // it. It stands before the instance because the instance was attached afterwards.
    EXPECT_EQ(rendered(annotation.getNodeHandle()),
              std::string("PANNO(PRCCREF() ") + kThreadInstance + ")");
}

} // namespace
