// cadNativeCheckinC, the plug-in's front for the catalogue's native check-in service: bound to a
// CAD system or a scripting root, given a document and some names, told to execute, and asked
// for its error texts afterwards.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyConversions.h"
#include "proxies/proxyInterfaceT.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

/// A concrete script object over one catalogue object built as "iface.cadnativecheckin" through
/// the object factory when it is made (a Build that fails throws out of the constructor; one
/// that answers no object leaves the member empty, and then every operation fails with the
/// runtime's "Call on NULL object"). Every operation forwards by its own name and reads the
/// answer strictly; failures throw by the failure rule of script calls. Each use makes its own
/// object, drives one check-in and releases it. Bound to its creator thread.
class cadNativeCheckinC : public proxyInterfaceT<cadNativeCheckinC, proxyObjectC> {
public:
    cadNativeCheckinC();

    static const proxyClassInfo* staticClassInfo();

    int32_t BindToCad(mzComStringC name);
    /// Sends the root's script object (the empty value for null).
    int32_t BindToScriptingRoot(ProxyPtrT<cadScriptingRootC> root);
    /// Sends the document's script object (the empty value for null: the service is still
    /// called).
    int32_t SetCadDocument(ProxyPtrT<cadDocumentC> document);
    mzComStringC GetCadDocumentName();
    int32_t SetCadDocumentName(mzComStringC name);
    mzComStringC GetModelDefinitionName();
    int32_t SetModelDefinitionName(mzComStringC name);
    mzComStringC GetOutputFileName();
    int32_t SetOutputFileName(mzComStringC name);
    mzComStringC GetTemporaryFilesDirectory();
    int32_t SetTemporaryFilesDirectory(mzComStringC directory);
    /// The answer must be an object; anything else is the conversion error.
    mzIDispatchC GetCustomParameters();
    int32_t SetCustomParameters(mzIDispatchC parameters);
    mzComVariantArrayC GetErrors();
    /// Sends the flag as the integer 0 or 1; the answer is read as an integer (0: failed).
    int32_t Execute(bool flag);

    /// For native callers: the texts of GetErrors in array order.
    textListT GetErrorTexts();

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
