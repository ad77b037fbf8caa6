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

// Each interface type instantiates its own copy of this function, and with it a separate static
// registrar, so the type argument alone decides which registrar a call makes. No registrar is
// built until control reaches the call for its type. The caller therefore controls when and in
// what order they are made, which namespace-scope objects spread over several source files would
// not allow.
template <class I> void makeRegistrar() {
    // The registrar has to be static: an automatic object would be destroyed as soon as the
    // function returned. The language runs the constructor on the first pass only, also when
    // threads race, and tries again on the next call if it threw.
    static const proxyAutoRegisterT<I> registrar;
    (void)registrar;
}

// The classes' registrars in one table, in the order the server registers them.
template <class... I> void makeRegistrars() {
    (makeRegistrar<I>(), ...);
}

} // namespace

// An interface gets its registrar here only by being named in the list below; one that shares a
// header with another still needs its own entry.
void makeProxiesLoadObjects() {
    // The comma fold in makeRegistrars runs from left to right, so cadAttributeC's registrar is
    // constructed first and cadDocumentWindowC's last. Moving a name moves its registration; a
    // name listed twice reaches the same static and adds nothing.
    makeRegistrars<
        cadAttributeC, cadAttributeUtilsC, cadCommandC, cadCommandManagerC, cadConstantFactoryC,
        cadDialogC, cadDialogCallbackC, cadDialogManagerC, cadDistanceAnalysisC, cadDocumentC,
        cadEdgeC, cadUnknownEdgeC, cadLineEdgeC, cadArcEdgeC, cadEventC, cadEventManagerC,
        cadExportHistoryEntryC, cadExportManagerC, cadFaceC, cadUnknownFaceC, cadPlaneFaceC,
        cadCylinderFaceC, cadConeFaceC, cadFeatureDefinitionC, cadCsysFeatureDefinitionC,
        cadPlaneFeatureDefinitionC, cadAxisFeatureDefinitionC, cadComponentFeatureDefinitionC,
        cadImportFeatureDefinitionC, cadFeatureDefinitionGeometryC, cadGeometryC, cadGeometryItemC,
        cadManagerC, cadModelDefinitionC, cadModelRepresentationC, cadModelRepresentationGeometryC,
        cadNativeCheckinC, cadObjectC, cadObjectBuilderC, cadObjectFactoryC, cadOptionCallbackC,
        cadOptionManagerC, cadOptionsProviderC, cadProxyInfoC, cadScriptingRootC, cadSelectionC,
        cadSelectionContextC, cadSelectionContextFinishedC, cadSelectionFilterC,
        cadSelectionFilterCallbackC, cadSelectionManagerC, cadSelectionQueryC,
        cadSelectionQueryCallbackC, cadSelectionQueryFinishedC, cadSelectionWorkflowC,
        cadStartInfoC, cadVertexC, cadWindowC, cadApplicationWindowC, cadDocumentWindowC>();
}

} // namespace KivoCadProxies
