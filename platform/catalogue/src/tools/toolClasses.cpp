// The table of the catalogue's tool classes, in registration order.

#include "internal/metaObjects.h"
#include "internal/periphery.h"
#include "internal/scriptManager.h"
#include "internal/services.h"
#include "internal/tools.h"

namespace kivocat::internal {

// Pairs each class name with the function that makes its object, and builds the list anew on each
// call. Only the addresses of the makers are stored, so reading the table creates no tool object.
// A further class needs a maker that fits classMakerT and a row here, placed where it should come
// in the registration order.
std::vector<std::pair<std::u16string, classMakerT>> toolClasses() {
    // clang-format off
    return {
        {u"scripting.dictionary",  &makeDictionary},
        {u"qtrtools.array",        &makeArrayTool},
        {u"qtrtools.pathname",     &makePathname},
        {u"qtrtools.geoformatmgr", &makeGeoFormatManager},
        {u"dllhost64.application", &makeObjectHost},
        {u"qtrtools.process",      &makeProcessTool},
        {u"qtrtools.exception",    &makeExceptionTool},
        {u"qtrtools.matrix4x4",    &makeMatrixTool},
        {u"qtrtools.config",       &makeConfigTool},
        {u"qtrtools.metaobjectfactory", &makeMetaObjectFactory},
        {u"seamless.application",  &makeSeamlessApplication},
        {u"progress.factory",      &makeProgressFactory},
        {u"iface.cadinstanceref",  &makeInstanceRef},
        {u"qtrtools.scriptmanager", &makeScriptManager},
        {u"qtrtools.remotecadconn", &makeRemoteCadConnection},
        {u"Ledgerion.application", &makeLedgerion},
    };
    // clang-format on
}

} // namespace kivocat::internal
