// Wrappers of script model objects: what they send, how they take the script's answers
// (lenient for points and matrices, the converting reads for plain values, checked for
// objects), and the failure rule of their calls.

#include "proxies/cadDocumentVBST.h"
#include "proxies/cadEdgeVBST.h"
#include "proxies/cadFaceVBST.h"
#include "proxies/cadFeatureDefinitionVBST.h"
#include "proxies/cadModelDefinitionVBST.h"
#include "proxies/cadModelRepresentationVBST.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "scriptDouble.h"
#include "scriptErrors.h"

namespace proxiesTest {
namespace {

using testSupport::scriptDoubleC;
using modelWrappers = proxiesFixtureC;

template <class W> ProxyPtrT<W> over(const scriptDoubleC& script) {
    return ProxyPtrT<W>(new W(mzIDispatchC(script.object())));
}

using planeWrapperT = kcp::cadPlaneFeatureDefinitionVBST<kcp::cadPlaneFeatureDefinitionC>;
using arcWrapperT = kcp::cadArcEdgeVBST<kcp::cadArcEdgeC>;
using documentWrapperT = kcp::cadDocumentVBST<kcp::cadDocumentC>;

TEST_F(modelWrappers, pointsAndMatricesAreLenientPlainValuesStrict) {
    scriptDoubleC script;
    script.reply(u"GetNormal", 5)
        .reply(u"GetOffset", u"far")
        .reply(u"GetRadius", u"round")
        .reply(u"GetAngle1", u"12.5")
        .reply(u"IsModified", u"perhaps")
        .reply(u"GetDirection", 5)
        .reply(u"GetPosition", u"here")
        .reply(u"GetGroupNames", std::vector<kivocat::variantC>{u"G1", u"G2"});
    const auto plane = over<planeWrapperT>(script);
    const auto arc = over<arcWrapperT>(script);
    const auto document = over<documentWrapperT>(script);
    const auto axis =
        over<kcp::cadAxisFeatureDefinitionVBST<kcp::cadAxisFeatureDefinitionC>>(script);
    const auto csys =
        over<kcp::cadCsysFeatureDefinitionVBST<kcp::cadCsysFeatureDefinitionC>>(script);
    EXPECT_EQ(plane->GetNormal(), vec3d());
    EXPECT_EQ(axis->GetDirection(), vec3d());
    EXPECT_EQ(csys->GetPosition(), mat4x4d());
    EXPECT_EQ(arc->GetAngle1(), 12.5) << "a text that converts is taken";
    EXPECT_EQ(plane->GetGroupNames().count(), 2);
    struct caseS {
        const char* m_method;
        std::function<void()> m_call;
    };
    const caseS cases[] = {
        {"GetOffset", [&] { (void)plane->GetOffset(); }},
        {"GetRadius", [&] { (void)arc->GetRadius(); }},
        {"IsModified", [&] { (void)document->IsModified(); }},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(thrownBy(c.m_call),
                  std::string("Typeconversion|Error convert return value in method '") +
                      c.m_method + "'")
            << c.m_method;
    }
}

TEST_F(modelWrappers, failedCallsThrowThePendingErrorElseTheDispatchError) {
    scriptDoubleC script;
    script.fail(u"GetOffset", {7, u"Script", u"boom"});
    EXPECT_EQ(thrownBy([&] { (void)over<planeWrapperT>(script)->GetOffset(); }), "Script|boom");
    const ProxyPtrT<planeWrapperT> silent(new planeWrapperT(newSilentFailure()));
    EXPECT_EQ(thrownBy([&] { (void)silent->GetOffset(); }), "Scripting|DSP Exception|1");
    EXPECT_EQ(thrownBy([&] { (void)silent->GetNormal(); }), "Scripting|DSP Exception|1")
        << "a lenient result still needs a call that succeeds";
}

TEST_F(modelWrappers, meshesPassUnchangedAndOrientationsAreIntegers) {
    scriptDoubleC script;
    script.reply(u"GetMesh", kivocat::variantC());
    const auto face = over<kcp::cadUnknownFaceVBST<kcp::cadUnknownFaceC>>(script);
    mzComVariantC mesh(u"before");
    EXPECT_EQ(thrownBy([&] { mesh = face->GetMesh(); }), "nothing");
    EXPECT_TRUE(mesh.isEmpty());

    const ProxyPtrT<testCylinderFaceC> cylinder(new testCylinderFaceC);
    const callS orientation =
        callByName(cylinder->getScriptObject(), "GetOrientation", arrayOf({}));
    ASSERT_EQ(orientation.m_status, 0U) << describe(orientation.m_error);
    EXPECT_EQ(orientation.m_result.kind(), int32_t(mzVariantKindE::Int));
    EXPECT_EQ(orientation.m_result, mzComVariantC(2));
    const ProxyPtrT<testUnknownFaceC> native(new testUnknownFaceC);
    EXPECT_EQ(callByName(native->getScriptObject(), "GetMesh", arrayOf({})).m_result,
              mzComVariantC(u"mesh"));
}

TEST_F(modelWrappers, objectResultsOfTheModelWrapAreCheckedAgainstTheDeclaredInterface) {
    scriptDoubleC plainObject;
    plainObject.reply(u"GetObjectType", u"cadObjectC");
    const ProxyPtrT<testPlaneFeatureC> plane(new testPlaneFeatureC);
    scriptDoubleC script;
    script.reply(u"GetFeatureByName", plainObject.value())
        .reply(u"CreateAbsolutePlane",
               kivocat::variantC(static_cast<mzIUnknown*>(
                   static_cast<mzIDispatch*>(static_cast<proxyObjectC*>(plane.get())))))
        .reply(u"CreateAbsoluteAxis", plainObject.value())
        .reply(u"GetOwner", kivocat::variantC());
    const auto representation =
        over<kcp::cadModelRepresentationVBST<kcp::cadModelRepresentationC>>(script);
    EXPECT_EQ(thrownBy([&] { (void)representation->GetFeatureByName(mzComStringC(u"F")); }),
              "Proxies|Unknown Dispatch Type in 'GetFeatureByName'");
    EXPECT_EQ(thrownBy([&] {
                  (void)representation->CreateAbsoluteAxis(mzComStringC(u"A"), vec3d(), vec3d());
              }),
              "Proxies|Unknown Dispatch Type in 'CreateAbsoluteAxis'");
    EXPECT_EQ(representation->CreateAbsolutePlane(mzComStringC(u"P"), mat4x4d()).get(),
              plane.get());
    EXPECT_FALSE(representation->GetOwner()) << "no answer is no owner";
}

TEST_F(modelWrappers, argumentsTravelInTheirScriptForm) {
    std::vector<std::string> seen;
    const auto record = [&seen](kivocat::callS& call) {
        for (const kivocat::variantC& argument : call.args) {
            seen.push_back(argument.isEmpty() ? "empty"
                           : argument.kind() == kivocat::kindE::Arr
                               ? "array of " + std::to_string(argument.elements().size())
                           : argument.kind() != kivocat::kindE::Obj
                               ? kivocat::toUtf8(argument.render())
                           : argument.object() == nullptr ? "object holding none"
                                                          : "object");
        }
        return kivocat::variantC();
    };
    std::vector<kivocat::variantC> sentAttributes;
    scriptDoubleC script;
    script
        .replyWith(u"AddFamilyTableRepresentation",
                   [&](kivocat::callS& call) {
                       if (call.args.size() == 3) {
                           sentAttributes = call.args[1].elements();
                       }
                       return record(call);
                   })
        .replyWith(u"CreateCsysOffsetPlane", record)
        .replyWith(u"CreateAbsoluteCsys", record);
    const auto definition = over<kcp::cadModelDefinitionVBST<kcp::cadModelDefinitionC>>(script);
    kcp::attributeListT attributes;
    kcp::appendProxyList(attributes, ProxyPtrT<kcp::cadAttributeC>(new nativeAttributeC));
    kcp::appendProxyList(attributes, ProxyPtrT<kcp::cadAttributeC>());
    (void)definition->AddFamilyTableRepresentation(mzComStringC(u"B80"), attributes,
                                                   KivoComApi::DictionaryObj());
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen[1], "array of 2");
    EXPECT_EQ(seen[2], "object holding none") << "the empty dictionary";
    ASSERT_EQ(sentAttributes.size(), 2U);
    EXPECT_EQ(sentAttributes[0].kind(), kivocat::kindE::Obj);
    EXPECT_TRUE(sentAttributes[1].isEmpty()) << "a null entry travels as an empty value";
    seen.clear();

    const auto representation =
        over<kcp::cadModelRepresentationVBST<kcp::cadModelRepresentationC>>(script);
    (void)representation->CreateCsysOffsetPlane(
        mzComStringC(u"P"), ProxyPtrT<kcp::cadCsysFeatureDefinitionC>(), 2, 5.0);
    (void)representation->CreateAbsoluteCsys(mzComStringC(u"C"), mat4x4d::identity());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"\"P\"", "empty", "<i4 2>", "<r8 5>", "\"C\"", "object"}));
}

} // namespace
} // namespace proxiesTest
