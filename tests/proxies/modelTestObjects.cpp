// The recording operations of the native test representation and the test coordinate system.

#include "modelTestObjects.h"

namespace KivoCadProxies::modelTest {

ProxyPtrT<kcp::cadAxisFeatureDefinitionC>
testRepresentationC::CreateAbsoluteAxis(mzComStringC name, vec3d point, vec3d) {
    m_calls += "CreateAbsoluteAxis(" + name.toUtf8() + ")";
    m_point = point;
    return {};
}

ProxyPtrT<kcp::cadPlaneFeatureDefinitionC>
testRepresentationC::CreateCsysOffsetPlane(mzComStringC, ProxyPtrT<kcp::cadCsysFeatureDefinitionC>,
                                           int32_t axisNr, double) {
    m_axisNr = axisNr;
    return m_plane;
}

ProxyPtrT<kcp::cadPlaneFeatureDefinitionC>
testRepresentationC::CreateAbsolutePlane(mzComStringC, mat4x4d position) {
    m_position = position;
    return m_plane;
}

int32_t testRepresentationC::ExportToFile(mzComStringC, mzComStringC, mzIDispatchC parameters) {
    m_calls += "ExportToFile";
    m_hadParameters = parameters.isValid();
    return 1;
}

kcp::proxyListT<kcp::cadObjectC>
testRepresentationC::CreateCsysOffsetMetaFeatures(ProxyPtrT<kcp::cadCsysFeatureDefinitionC>,
                                                  mzComVariantC) {
    kcp::proxyListT<kcp::cadObjectC> made;
    kcp::appendProxyList(made, m_made);
    kcp::appendProxyList(made, ProxyPtrT<kcp::cadObjectC>());
    kcp::appendProxyList(made, m_made);
    return made;
}

ProxyPtrT<kcp::cadFeatureDefinitionC> testRepresentationC::GetFeatureByName(mzComStringC name) {
    if (name == mzComStringC(u"fail")) {
        throw kcp::cadExceptionC(7, mzComStringC(u"FeatureSource"),
                                 mzComStringC(u"no such feature"));
    }
    return {};
}

mat4x4d testCsysFeatureC::GetPosition() {
    mat4x4d position;
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            position.m[r][c] = 4.0 * r + c + 0.5;
        }
    }
    return position;
}

} // namespace KivoCadProxies::modelTest
