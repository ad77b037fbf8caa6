// Native objects of the model-object interfaces for the tests: a base that answers the object
// operations, every interface's operations answering empty values (made from its table), and
// small classes that record what they were called with or answer what a test sets.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include <cstdint>
#include <string>
#include <utility>

// In the interfaces' namespace, where the names of their tables are found.
namespace KivoCadProxies::modelTest {

namespace kcp = KivoCadProxies;

template <class... T> void ignoreArguments(const T&...) {}

/// An operation of a table answering its result type's empty value.
#define KV_TEST_DEFAULT_X(R, Name, PARAMS, ARGS, VIA)                                              \
    R Name PARAMS override {                                                                       \
        ignoreArguments ARGS;                                                                      \
        return R{};                                                                                \
    }
#define KV_TEST_DEFAULT_S(R, Name, PARAMS, ARGS, VIA, STUB)                                        \
    KV_TEST_DEFAULT_X(R, Name, PARAMS, ARGS, VIA)

/// The object operations of a native model object of interface I, whose type is type.
template <class I> class nativeModelT : public I {
public:
    explicit nativeModelT(const char16_t* type) : m_type(type) {}

    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<kcp::cadScriptingRootC> GetScriptingRoot() override { return {}; }
    mzComStringC GetObjectType() override {
        ++m_typeQuestions;
        return mzComStringC(m_type);
    }
    bool IsValid() override { return true; }
    mzComStringC GetName() override { return mzComStringC(u"native"); }
    mzComVariantArrayC GetAttributes() override { return {}; }
    mzComVariantArrayC GetAttributesFilteredByFlags(int32_t, int32_t, int32_t) override {
        return {};
    }
    mzComVariantArrayC GetAttributesFilteredByName(mzComStringC) override { return {}; }
    ProxyPtrT<kcp::cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC,
                                               mzIDispatchC) override {
        return {};
    }
    ProxyPtrT<kcp::cadAttributeC> AddAttribute(mzComStringC, int32_t, int32_t,
                                               mzComVariantC) override {
        return {};
    }

    /// How often GetObjectType was asked, natively or by a script.
    int m_typeQuestions = 0;

private:
    const char16_t* m_type;
};

/// A native object of interface I answering type to GetObjectType and empty values to the
/// operations of the tables given.
#define KV_TEST_NATIVE(NAME, I, TYPE, ...)                                                         \
    class NAME : public nativeModelT<I> {                                                          \
    public:                                                                                        \
        NAME() : nativeModelT<I>(TYPE) {}                                                          \
        __VA_ARGS__                                                                                \
    };
#define KV_TEST_ROWS(ROWS) ROWS(KV_TEST_DEFAULT_X, KV_TEST_DEFAULT_S)

KV_TEST_NATIVE(documentBaseC, kcp::cadDocumentC, u"cadDocumentC", KV_TEST_ROWS(CAD_DOCUMENT_ROWS))
KV_TEST_NATIVE(modelDefinitionBaseC, kcp::cadModelDefinitionC, u"cadModelDefinitionC",
               KV_TEST_ROWS(CAD_MODEL_DEFINITION_ROWS))
KV_TEST_NATIVE(representationBaseC, kcp::cadModelRepresentationC, u"cadModelRepresentationC",
               KV_TEST_ROWS(CAD_MODEL_REPRESENTATION_ROWS))
KV_TEST_NATIVE(planeFeatureBaseC, kcp::cadPlaneFeatureDefinitionC, u"cadFeatureDefinitionC",
               KV_TEST_ROWS(CAD_FEATURE_DEFINITION_ROWS)
                   KV_TEST_ROWS(CAD_PLANE_FEATURE_DEFINITION_ROWS))
KV_TEST_NATIVE(axisFeatureBaseC, kcp::cadAxisFeatureDefinitionC, u"cadFeatureDefinitionC",
               KV_TEST_ROWS(CAD_FEATURE_DEFINITION_ROWS)
                   KV_TEST_ROWS(CAD_AXIS_FEATURE_DEFINITION_ROWS))
KV_TEST_NATIVE(csysFeatureBaseC, kcp::cadCsysFeatureDefinitionC, u"cadFeatureDefinitionC",
               KV_TEST_ROWS(CAD_FEATURE_DEFINITION_ROWS)
                   KV_TEST_ROWS(CAD_CSYS_FEATURE_DEFINITION_ROWS))
KV_TEST_NATIVE(featureGeometryBaseC, kcp::cadFeatureDefinitionGeometryC, u"cadGeometryC",
               KV_TEST_ROWS(CAD_GEOMETRY_ROWS))
KV_TEST_NATIVE(vertexBaseC, kcp::cadVertexC, u"cadGeometryItemC",
               KV_TEST_ROWS(CAD_GEOMETRY_ITEM_ROWS) KV_TEST_ROWS(CAD_VERTEX_ROWS))
KV_TEST_NATIVE(arcEdgeBaseC, kcp::cadArcEdgeC, u"cadGeometryItemC",
               KV_TEST_ROWS(CAD_GEOMETRY_ITEM_ROWS) KV_TEST_ROWS(CAD_EDGE_ROWS)
                   KV_TEST_ROWS(CAD_ARC_EDGE_ROWS))
KV_TEST_NATIVE(faceBaseC, kcp::cadFaceC, u"cadGeometryItemC",
               KV_TEST_ROWS(CAD_GEOMETRY_ITEM_ROWS) KV_TEST_ROWS(CAD_FACE_ROWS))
KV_TEST_NATIVE(cylinderFaceBaseC, kcp::cadCylinderFaceC, u"cadGeometryItemC",
               KV_TEST_ROWS(CAD_GEOMETRY_ITEM_ROWS) KV_TEST_ROWS(CAD_FACE_ROWS)
                   KV_TEST_ROWS(CAD_CYLINDER_FACE_ROWS))

/// A document whose model definition lookup records the name and answers m_definition; its
/// file name is "native.prt".
class testDocumentC : public documentBaseC {
public:
    mzComStringC GetFileName() override { return mzComStringC(u"native.prt"); }
    ProxyPtrT<kcp::cadModelDefinitionC> GetModelDefinitionByName(mzComStringC name) override {
        m_asked = name.toUtf8();
        return m_definition;
    }
    int32_t SaveAs(mzComStringC name) override { return static_cast<int32_t>(name.length()); }

    std::string m_asked;
    ProxyPtrT<kcp::cadModelDefinitionC> m_definition;
};

/// A model definition that records the family member it is asked to add.
class testModelDefinitionC : public modelDefinitionBaseC {
public:
    ProxyPtrT<kcp::cadModelRepresentationC>
    AddFamilyTableRepresentation(mzComStringC name, kcp::attributeListT attributes,
                                 KivoComApi::DictionaryObj values) override {
        m_member = name.toUtf8();
        m_attributes = std::move(attributes);
        m_hadDictionary = !values.isEmpty();
        return {};
    }

    std::string m_member;
    kcp::attributeListT m_attributes;
    bool m_hadDictionary = false;
};

/// A representation that records the arguments of its datum and export operations and answers
/// what a test sets.
class testRepresentationC : public representationBaseC {
public:
    ProxyPtrT<kcp::cadAxisFeatureDefinitionC> CreateAbsoluteAxis(mzComStringC name, vec3d point,
                                                                 vec3d direction) override;
    ProxyPtrT<kcp::cadPlaneFeatureDefinitionC>
    CreateCsysOffsetPlane(mzComStringC name, ProxyPtrT<kcp::cadCsysFeatureDefinitionC> csys,
                          int32_t axisNr, double offset) override;
    ProxyPtrT<kcp::cadPlaneFeatureDefinitionC> CreateAbsolutePlane(mzComStringC name,
                                                                   mat4x4d position) override;
    int32_t ExportToFile(mzComStringC filename, mzComStringC format,
                         mzIDispatchC parameters) override;
    kcp::proxyListT<kcp::cadObjectC>
    CreateCsysOffsetMetaFeatures(ProxyPtrT<kcp::cadCsysFeatureDefinitionC> csys,
                                 mzComVariantC value) override;
    /// "fail" throws cadExceptionC {7, "FeatureSource", "no such feature"}.
    ProxyPtrT<kcp::cadFeatureDefinitionC> GetFeatureByName(mzComStringC name) override;

    std::string m_calls;
    vec3d m_point{-1.0};
    int32_t m_axisNr = -99;
    mat4x4d m_position{-1.0};
    bool m_hadParameters = false;
    ProxyPtrT<kcp::cadPlaneFeatureDefinitionC> m_plane;
    ProxyPtrT<kcp::cadObjectC> m_made;
};

/// A plane answering its feature type and a normal (0, 0, 1).
class testPlaneFeatureC : public planeFeatureBaseC {
public:
    mzComStringC GetFeatureType() override { return mzComStringC(u"cadPlaneFeatureDefinitionC"); }
    vec3d GetNormal() override { return {0.0, 0.0, 1.0}; }
};
class testAxisFeatureC : public axisFeatureBaseC {
public:
    mzComStringC GetFeatureType() override { return mzComStringC(u"cadAxisFeatureDefinitionC"); }
};
/// A coordinate system whose position has sixteen distinct elements.
class testCsysFeatureC : public csysFeatureBaseC {
public:
    mzComStringC GetFeatureType() override { return mzComStringC(u"cadCsysFeatureDefinitionC"); }
    mat4x4d GetPosition() override;
};

/// A feature geometry whose edges are the list a test sets.
class testFeatureGeometryC : public featureGeometryBaseC {
public:
    kcp::proxyListT<kcp::cadEdgeC> GetEdges() override { return kcp::copyProxyList(m_edges); }
    kcp::proxyListT<kcp::cadEdgeC> m_edges;
};

class testVertexC : public vertexBaseC {
public:
    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadVertexC"); }
};
class testArcEdgeC : public arcEdgeBaseC {
public:
    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadEdgeC"); }
    mzComStringC GetEdgeType() override { return mzComStringC(u"cadArcEdgeC"); }
    vec3d GetAxis1() override { return {1.0, -2.5, 1e300}; }
    double GetRadius() override { return 2.5; }
};
/// A face of no special kind: implements cadFaceC and names itself "cadUnknownFaceC".
class testUnknownFaceC : public faceBaseC {
public:
    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadFaceC"); }
    mzComStringC GetFaceType() override { return mzComStringC(u"cadUnknownFaceC"); }
    mzComVariantC GetMesh() override { return mzComVariantC(u"mesh"); }
};
class testCylinderFaceC : public cylinderFaceBaseC {
public:
    mzComStringC GetFaceType() override { return mzComStringC(u"cadCylinderFaceC"); }
    int32_t GetOrientation() override { return 2; }
};

} // namespace KivoCadProxies::modelTest

namespace proxiesTest {

namespace kcp = KivoCadProxies;
using KivoCadProxies::modelTest::arcEdgeBaseC;
using KivoCadProxies::modelTest::axisFeatureBaseC;
using KivoCadProxies::modelTest::csysFeatureBaseC;
using KivoCadProxies::modelTest::cylinderFaceBaseC;
using KivoCadProxies::modelTest::documentBaseC;
using KivoCadProxies::modelTest::faceBaseC;
using KivoCadProxies::modelTest::featureGeometryBaseC;
using KivoCadProxies::modelTest::modelDefinitionBaseC;
using KivoCadProxies::modelTest::planeFeatureBaseC;
using KivoCadProxies::modelTest::representationBaseC;
using KivoCadProxies::modelTest::testArcEdgeC;
using KivoCadProxies::modelTest::testAxisFeatureC;
using KivoCadProxies::modelTest::testCsysFeatureC;
using KivoCadProxies::modelTest::testCylinderFaceC;
using KivoCadProxies::modelTest::testDocumentC;
using KivoCadProxies::modelTest::testFeatureGeometryC;
using KivoCadProxies::modelTest::testModelDefinitionC;
using KivoCadProxies::modelTest::testPlaneFeatureC;
using KivoCadProxies::modelTest::testRepresentationC;
using KivoCadProxies::modelTest::testUnknownFaceC;
using KivoCadProxies::modelTest::testVertexC;
using KivoCadProxies::modelTest::vertexBaseC;

} // namespace proxiesTest
