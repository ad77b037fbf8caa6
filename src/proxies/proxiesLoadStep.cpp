// The registrars of the scripting interface core.

#include "proxies/proxiesLoadStep.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadAttributeUtilsC.h"
#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerC.h"
#include "proxies/cadConstantFactoryC.h"
#include "proxies/cadDialogC.h"
#include "proxies/cadDialogCallbackC.h"
#include "proxies/cadDialogManagerC.h"
#include "proxies/cadDistanceAnalysisC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEdgeC.h"
#include "proxies/cadEventC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExportHistoryEntryC.h"
#include "proxies/cadExportManagerC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/cadManagerC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadNativeCheckinC.h"
#include "proxies/cadObjectC.h"
#include "proxies/cadObjectFactoryC.h"
#include "proxies/cadOptionCallbackC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadOptionsProviderC.h"
#include "proxies/cadProxyInfoC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"
#include "proxies/cadStartInfoC.h"
#include "proxies/cadWindowC.h"

#include "runtime/com/proxyAutoRegisterT.h"

namespace KivoCadProxies {

namespace {

template <class I> void makeRegistrar() {
    static const proxyAutoRegisterT<I> registrar;
    (void)registrar;
}

// The interfaces of documents, models, features, geometry and topology.
void makeModelObjectRegistrars() {
    makeRegistrar<cadDocumentC>();
    makeRegistrar<cadModelDefinitionC>();
    makeRegistrar<cadModelRepresentationC>();
    makeRegistrar<cadFeatureDefinitionC>();
    makeRegistrar<cadAxisFeatureDefinitionC>();
    makeRegistrar<cadComponentFeatureDefinitionC>();
    makeRegistrar<cadCsysFeatureDefinitionC>();
    makeRegistrar<cadImportFeatureDefinitionC>();
    makeRegistrar<cadPlaneFeatureDefinitionC>();
    makeRegistrar<cadGeometryC>();
    makeRegistrar<cadFeatureDefinitionGeometryC>();
    makeRegistrar<cadModelRepresentationGeometryC>();
    makeRegistrar<cadGeometryItemC>();
    makeRegistrar<cadVertexC>();
    makeRegistrar<cadEdgeC>();
    makeRegistrar<cadLineEdgeC>();
    makeRegistrar<cadArcEdgeC>();
    makeRegistrar<cadUnknownEdgeC>();
    makeRegistrar<cadFaceC>();
    makeRegistrar<cadPlaneFaceC>();
    makeRegistrar<cadCylinderFaceC>();
    makeRegistrar<cadConeFaceC>();
    makeRegistrar<cadUnknownFaceC>();
}

// The interfaces of interactive selection.
void makeSelectionRegistrars() {
    makeRegistrar<cadSelectionC>();
    makeRegistrar<cadSelectionManagerC>();
    makeRegistrar<cadSelectionFilterC>();
    makeRegistrar<cadSelectionFilterCallbackC>();
    makeRegistrar<cadDistanceAnalysisC>();
    makeRegistrar<cadSelectionContextC>();
    makeRegistrar<cadSelectionContextFinishedC>();
    makeRegistrar<cadSelectionQueryC>();
    makeRegistrar<cadSelectionQueryCallbackC>();
    makeRegistrar<cadSelectionQueryFinishedC>();
    makeRegistrar<cadSelectionWorkflowC>();
}

} // namespace

void makeProxiesLoadObjects() {
    makeRegistrar<cadObjectC>();
    makeRegistrar<cadAttributeC>();
    makeRegistrar<cadAttributeUtilsC>();
    makeRegistrar<cadCommandC>();
    makeRegistrar<cadCommandManagerC>();
    makeRegistrar<cadConstantFactoryC>();
    makeRegistrar<cadDialogManagerC>();
    makeRegistrar<cadDialogC>();
    makeRegistrar<cadDialogCallbackC>();
    makeRegistrar<cadEventC>();
    makeRegistrar<cadEventManagerC>();
    makeRegistrar<cadManagerC>();
    makeRegistrar<cadExportHistoryEntryC>();
    makeRegistrar<cadExportManagerC>();
    makeModelObjectRegistrars();
    makeSelectionRegistrars();
    makeRegistrar<cadScriptingRootC>();
    makeRegistrar<cadObjectBuilderC>();
    makeRegistrar<cadObjectFactoryC>();
    makeRegistrar<cadApplicationWindowC>();
    makeRegistrar<cadDocumentWindowC>();
    makeRegistrar<cadWindowC>();
    makeRegistrar<cadOptionCallbackC>();
    makeRegistrar<cadOptionManagerC>();
    makeRegistrar<cadOptionsProviderC>();
    makeRegistrar<cadNativeCheckinC>();
    makeRegistrar<cadProxyInfoC>();
    makeRegistrar<cadStartInfoC>();
}

} // namespace KivoCadProxies
