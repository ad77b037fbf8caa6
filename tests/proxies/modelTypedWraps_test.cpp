// The typed wraps of the model-object interfaces: native objects come back themselves without a
// question, script objects become the wrapper their answers name (compared with case), and
// what each wrap does with answers it does not know.

#include "proxies/cadDocumentVBST.h"
#include "proxies/cadEdgeVBST.h"
#include "proxies/cadFaceVBST.h"
#include "proxies/cadFeatureDefinitionVBST.h"
#include "proxies/cadGeometryItemVBST.h"
#include "proxies/cadGeometryVBST.h"
#include "proxies/cadModelDefinitionVBST.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "scriptDouble.h"

namespace proxiesTest {
namespace {

using testSupport::scriptDoubleC;
using modelTypedWraps = proxiesFixtureC;

mzIDispatchC doubleDispatchOf(const scriptDoubleC& script) {
    return mzIDispatchC(script.object());
}

// What a wrap gave: "null", "itself" (the native object given), "<record> over the script" for
// a wrapper, or what it threw.
template <class I>
std::string outcomeOf(const std::function<ProxyPtrT<I>()>& wrap, const void* native,
                      const mzIDispatch* script) {
    try {
        const ProxyPtrT<I> made = wrap();
        if (!made) {
            return "null";
        }
        if (static_cast<const void*>(made.get()) == native) {
            return "itself";
        }
        const mzIDispatchC behind = made->getScriptObject();
        return std::string(made->classInfo()->m_className) +
               (behind.get() == script ? " over the script" : " over another object");
    } catch (const kcp::cadExceptionC& error) {
        return "cadExceptionC|" + utf8(error.getDescription());
    }
}

TEST_F(modelTypedWraps, documentsAreNativeOrScriptObjectsOfTheirExactType) {
    const ProxyPtrT<testDocumentC> document(new testDocumentC);
    const ProxyPtrT<modelDefinitionBaseC> definition(new modelDefinitionBaseC);
    scriptDoubleC script;
    script.reply(u"GetObjectType", u"cadDocumentC");
    const auto wrapDocument = [](const mzComVariantC& value) {
        return std::function<ProxyPtrT<kcp::cadDocumentC>()>(
            [value] { return kcp::variantToDocument(value); });
    };
    EXPECT_EQ(outcomeOf(wrapDocument(kcp::objectToVariant(document)), document.get(), nullptr),
              "itself");
    EXPECT_EQ(document->m_typeQuestions, 0) << "a native document is asked nothing";
    EXPECT_EQ(outcomeOf(wrapDocument(kcp::objectToVariant(definition)), nullptr, nullptr),
              "cadExceptionC|Unknown Dispatch Type");
    EXPECT_EQ(definition->m_typeQuestions, 1) << "a native of another interface is asked its type";
    EXPECT_EQ(outcomeOf(wrapDocument(mzComVariantC()), nullptr, nullptr), "null");
    EXPECT_EQ(outcomeOf(wrapDocument(mzComVariantC(5)), nullptr, nullptr), "null");

    const mzComVariantC value = kcp::dispatchToVariant(doubleDispatchOf(script));
    const ProxyPtrT<kcp::cadDocumentC> first = kcp::variantToDocument(value);
    const ProxyPtrT<kcp::cadDocumentC> second = kcp::variantToDocument(value);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "a new wrapper on every wrap";
    EXPECT_EQ(first->getScriptObject().get(), script.object());
    EXPECT_EQ(script.callsOf(u"GetObjectType"), 2);
    EXPECT_EQ(utf8(first->GetObjectType()), "cadDocumentC") << "the wrapper asks the script";
    EXPECT_EQ(script.callsOf(u"GetObjectType"), 3);

    scriptDoubleC definitionScript;
    definitionScript.reply(u"GetObjectType", u"something else");
    const ProxyPtrT<kcp::cadModelDefinitionC> wrapped(
        new kcp::cadModelDefinitionVBST<kcp::cadModelDefinitionC>(
            doubleDispatchOf(definitionScript)));
    EXPECT_EQ(utf8(wrapped->GetObjectType()), "cadModelDefinitionC");
    EXPECT_EQ(definitionScript.calls(), 0) << "the model definition's wrapper answers itself";
}

TEST_F(modelTypedWraps, featuresAreWrappedByObjectTypeThenFeatureType) {
    struct caseS {
        const char16_t* m_objectType;
        const char16_t* m_featureType;
        const char* m_outcome;
    };
    const caseS cases[] = {
        {u"cadFeatureDefinitionC", u"cadPlaneFeatureDefinitionC",
         "cadPlaneFeatureDefinitionC over the script"},
        {u"cadFeatureDefinitionC", u"cadUnknownFeatureDefinitionC",
         "cadFeatureDefinitionC over the script"},
        {u"cadFeatureDefinitionC", u"cadComponentFeatureDefinitionC",
         "cadComponentFeatureDefinitionC over the script"},
        {u"cadFeatureDefinitionC", u"cadImportFeatureDefinitionC",
         "cadImportFeatureDefinitionC over the script"},
        {u"cadfeaturedefinitionc", u"cadPlaneFeatureDefinitionC",
         "cadExceptionC|Unknown Dispatch Type"},
        {u"cadFeatureDefinitionC", u"cadFeatureDefinitionC", "cadExceptionC|Unknown Feature Type"},
        {u"cadFeatureDefinitionC", u"cadplanefeaturedefinitionc",
         "cadExceptionC|Unknown Feature Type"},
    };
    for (const caseS& c : cases) {
        scriptDoubleC script;
        script.reply(u"GetObjectType", c.m_objectType).reply(u"GetFeatureType", c.m_featureType);
        const std::string outcome = outcomeOf<kcp::cadFeatureDefinitionC>(
            [&] {
                return kcp::wrapScriptObject<kcp::cadFeatureDefinitionC>(doubleDispatchOf(script));
            },
            nullptr, script.object());
        EXPECT_EQ(outcome, c.m_outcome) << kivocat::toUtf8(c.m_featureType);
    }

    scriptDoubleC plane;
    plane.reply(u"GetObjectType", u"cadFeatureDefinitionC")
        .reply(u"GetFeatureType", u"cadPlaneFeatureDefinitionC")
        .reply(u"GetNormal", kivocat::variantC());
    const ProxyPtrT<kcp::cadFeatureDefinitionC> wrapped =
        kcp::wrapScriptObject<kcp::cadFeatureDefinitionC>(doubleDispatchOf(plane));
    EXPECT_EQ(plane.callsOf(u"GetObjectType"), 2) << "the kind's wrap asks again";
    EXPECT_EQ(plane.callsOf(u"GetFeatureType"), 2);
    const mzIDispatchC onWrapper(static_cast<proxyObjectC*>(wrapped.get()));
    for (const char* name : {"GetNormal", "GetFeatureType"}) {
        const callS call = callByName(onWrapper, name, arrayOf({}));
        EXPECT_EQ(call.m_status, 0U) << name << ": " << describe(call.m_error);
    }

    scriptDoubleC unknown;
    unknown.reply(u"GetObjectType", u"cadFeatureDefinitionC")
        .reply(u"GetFeatureType", u"cadUnknownFeatureDefinitionC")
        .reply(u"GetOffset", 1.5);
    const ProxyPtrT<kcp::cadFeatureDefinitionC> plain =
        kcp::wrapScriptObject<kcp::cadFeatureDefinitionC>(doubleDispatchOf(unknown));
    const callS offset =
        callByName(mzIDispatchC(static_cast<proxyObjectC*>(plain.get())), "GetOffset", arrayOf({}));
    EXPECT_EQ(offset.m_status, 4U) << "a feature of no special kind has no offset";
}

TEST_F(modelTypedWraps, nativeFeaturesAreReturnedOrCheckedAgainstTheKind) {
    const ProxyPtrT<testPlaneFeatureC> plane(new testPlaneFeatureC);
    const ProxyPtrT<testAxisFeatureC> axis(new testAxisFeatureC);
    EXPECT_EQ(outcomeOf<kcp::cadFeatureDefinitionC>(
                  [&] { return kcp::variantToFeatureDefinition(kcp::objectToVariant(plane)); },
                  plane.get(), nullptr),
              "itself");
    EXPECT_EQ(plane->m_typeQuestions, 0);
    EXPECT_EQ(outcomeOf<kcp::cadCsysFeatureDefinitionC>(
                  [&] { return kcp::variantToCsysFeatureDefinition(kcp::objectToVariant(axis)); },
                  nullptr, nullptr),
              "cadExceptionC|Unknown Feature Type");
}

TEST_F(modelTypedWraps, collectionsAreWrappedByTheirGeometryTypeWithoutError) {
    struct caseS {
        const char* m_label;
        std::function<void(scriptDoubleC&)> m_answer;
        const char* m_outcome;
    };
    const caseS cases[] = {
        {"1", [](scriptDoubleC& s) { s.reply(u"GetGeometryType", 1); },
         "cadModelRepresentationGeometryC over the script"},
        {"2", [](scriptDoubleC& s) { s.reply(u"GetGeometryType", 2); },
         "cadFeatureDefinitionGeometryC over the script"},
        {"3", [](scriptDoubleC& s) { s.reply(u"GetGeometryType", 3); },
         "cadGeometryC over the script"},
        {"a text", [](scriptDoubleC& s) { s.reply(u"GetGeometryType", u"two"); },
         "cadGeometryC over the script"},
        {"a failing call",
         [](scriptDoubleC& s) {
             s.fail(u"GetGeometryType", {3, u"Script", u"no"});
         },
         "cadGeometryC over the script"},
    };
    for (const caseS& c : cases) {
        scriptDoubleC script;
        c.m_answer(script);
        EXPECT_EQ(
            outcomeOf<kcp::cadGeometryC>(
                [&] { return kcp::wrapScriptObject<kcp::cadGeometryC>(doubleDispatchOf(script)); },
                nullptr, script.object()),
            c.m_outcome)
            << c.m_label;
    }
    scriptDoubleC featureGeometry;
    featureGeometry.reply(u"GetGeometryType", 2)
        .reply(u"GetEdges", std::vector<kivocat::variantC>{});
    const ProxyPtrT<kcp::cadGeometryC> wrapped =
        kcp::wrapScriptObject<kcp::cadGeometryC>(doubleDispatchOf(featureGeometry));
    const mzIDispatchC onWrapper(static_cast<proxyObjectC*>(wrapped.get()));
    EXPECT_EQ(callByName(onWrapper, "GetEdges", arrayOf({})).m_status, 0U);
    EXPECT_EQ(callByName(onWrapper, "GetGeometryType", arrayOf({})).m_result, mzComVariantC(2));
    EXPECT_EQ(featureGeometry.callsOf(u"GetGeometryType"), 2) << "the wrapper asks the script";
}

TEST_F(modelTypedWraps, itemsGoToTheirKindOrToNull) {
    struct caseS {
        const char16_t* m_itemType;
        const char16_t* m_kind; // the answer to the kind's question, if asked
        const char* m_outcome;
        int m_questions;
    };
    const caseS cases[] = {
        {u"cadEdgeC", u"cadArcEdgeC", "cadArcEdgeC over the script", 2},
        {u"cadEdgeC", u"cadarcedgec", "cadUnknownEdgeC over the script", 2},
        {u"cadFaceC", u"cadConeFaceC", "cadConeFaceC over the script", 2},
        {u"cadFaceC", u"cadPlaneFace", "cadUnknownFaceC over the script", 2},
        {u"cadVertexC", u"", "cadVertexC over the script", 1},
        {u"cadVertex", u"", "null", 1},
        {u"CADVERTEXC", u"", "null", 1},
    };
    for (const caseS& c : cases) {
        scriptDoubleC script;
        script.reply(u"GetGeometryItemType", c.m_itemType)
            .reply(u"GetEdgeType", c.m_kind)
            .reply(u"GetFaceType", c.m_kind);
        EXPECT_EQ(outcomeOf<kcp::cadGeometryItemC>(
                      [&] {
                          return kcp::variantToGeometryItem(
                              kcp::dispatchToVariant(doubleDispatchOf(script)));
                      },
                      nullptr, script.object()),
                  c.m_outcome)
            << kivocat::toUtf8(c.m_itemType);
        EXPECT_EQ(script.calls(), c.m_questions) << kivocat::toUtf8(c.m_itemType);
    }
}

TEST_F(modelTypedWraps, kindFrontEndsWrapWhatTheyAreGivenWithoutAQuestion) {
    using wrapT = std::function<ProxyPtrT<kcp::cadGeometryItemC>(const mzComVariantC&)>;
    struct caseS {
        const char* m_label;
        wrapT m_wrap;
        const char* m_record;
        const char16_t* m_forwarded; // a method of the kind, called by name on the wrapper
    };
    const caseS cases[] = {
        {"a vertex over a script face",
         [](const mzComVariantC& v) {
             return ProxyPtrT<kcp::cadGeometryItemC>(kcp::variantToVertex(v));
         },
         "cadVertexC", u"GetX"},
        {"a line edge over a script arc",
         [](const mzComVariantC& v) {
             return ProxyPtrT<kcp::cadGeometryItemC>(kcp::variantToLineEdge(v));
         },
         "cadLineEdgeC", u"GetEndPoint1"},
        {"a cone face over a script cylinder",
         [](const mzComVariantC& v) {
             return ProxyPtrT<kcp::cadGeometryItemC>(kcp::variantToConeFace(v));
         },
         "cadConeFaceC", u"GetAngle"},
        {"an unknown edge forwards the edge's vertices",
         [](const mzComVariantC& v) {
             return ProxyPtrT<kcp::cadGeometryItemC>(kcp::variantToUnknownEdge(v));
         },
         "cadUnknownEdgeC", u"GetVertices"},
    };
    for (const caseS& c : cases) {
        scriptDoubleC script;
        script.reply(u"GetGeometryItemType", u"cadFaceC")
            .reply(u"GetEdgeType", u"cadArcEdgeC")
            .reply(u"GetFaceType", u"cadCylinderFaceC")
            .reply(u"GetX", 1.5)
            .reply(u"GetEndPoint1", kivocat::variantC())
            .reply(u"GetAngle", 0.5)
            .reply(u"GetVertices", std::vector<kivocat::variantC>{});
        const ProxyPtrT<kcp::cadGeometryItemC> wrapped =
            c.m_wrap(kcp::dispatchToVariant(doubleDispatchOf(script)));
        ASSERT_TRUE(wrapped) << c.m_label;
        EXPECT_EQ(std::string(wrapped->classInfo()->m_className), c.m_record) << c.m_label;
        EXPECT_EQ(wrapped->getScriptObject().get(), script.object()) << c.m_label;
        EXPECT_EQ(script.calls(), 0) << c.m_label << ": nothing asked";
        const callS call = callByName(mzIDispatchC(static_cast<proxyObjectC*>(wrapped.get())),
                                      kivocat::toUtf8(c.m_forwarded).c_str(), arrayOf({}));
        EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
        EXPECT_EQ(script.callsOf(c.m_forwarded), 1) << c.m_label << ": forwarded by name";
    }
    EXPECT_FALSE(kcp::variantToVertex(mzComVariantC()));
    EXPECT_FALSE(kcp::variantToGeometryItem(mzComVariantC()));

    scriptDoubleC vertex;
    vertex.reply(u"GetObjectType", u"cadGeometryItemC");
    EXPECT_EQ(utf8(kcp::variantToVertex(kcp::dispatchToVariant(doubleDispatchOf(vertex)))
                       ->GetObjectType()),
              "cadGeometryItemC");
    EXPECT_EQ(vertex.callsOf(u"GetObjectType"), 1) << "a vertex wrapper asks the script its type";
}

TEST_F(modelTypedWraps, nativeTopologyComesBackItselfOrWrappedAsTheAskedKind) {
    const ProxyPtrT<testVertexC> vertex(new testVertexC);
    const ProxyPtrT<testDocumentC> document(new testDocumentC);
    const ProxyPtrT<testUnknownFaceC> face(new testUnknownFaceC);
    const ProxyPtrT<testArcEdgeC> arc(new testArcEdgeC);
    EXPECT_EQ(outcomeOf<kcp::cadGeometryItemC>(
                  [&] { return kcp::variantToGeometryItem(kcp::objectToVariant(vertex)); },
                  vertex.get(), nullptr),
              "itself");
    EXPECT_EQ(outcomeOf<kcp::cadGeometryItemC>(
                  [&] { return kcp::variantToGeometryItem(kcp::objectToVariant(document)); },
                  nullptr, nullptr),
              "null");
    EXPECT_EQ(
        outcomeOf<kcp::cadEdgeC>([&] { return kcp::variantToEdge(kcp::objectToVariant(arc)); },
                                 arc.get(), nullptr),
        "itself");
    EXPECT_EQ(
        outcomeOf<kcp::cadEdgeC>([&] { return kcp::variantToEdge(kcp::objectToVariant(face)); },
                                 nullptr, face->getScriptObject().get()),
        "cadUnknownEdgeC over the script");
    EXPECT_EQ(
        outcomeOf<kcp::cadFaceC>([&] { return kcp::variantToFace(kcp::objectToVariant(face)); },
                                 face.get(), nullptr),
        "itself");
    EXPECT_EQ(outcomeOf<kcp::cadUnknownFaceC>(
                  [&] { return kcp::variantToUnknownFace(kcp::objectToVariant(face)); }, nullptr,
                  face->getScriptObject().get()),
              "cadUnknownFaceC over the script");
    const ProxyPtrT<kcp::cadUnknownFaceC> overNative =
        kcp::variantToUnknownFace(kcp::objectToVariant(face));
    EXPECT_EQ(utf8(overNative->GetFaceType()), "cadUnknownFaceC") << "asked of the face by name";
}

} // namespace
} // namespace proxiesTest
