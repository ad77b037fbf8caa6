// The pending NX commands (see pendingCommands.h) with their declared names.

#include "proxy/commands/pendingCommands.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies::UGNX {

namespace {

// Makes command objects that carry a name with its declared parameters and results but refuse to
// run. The three factory functions at the end combine a name with the tables here and pass them to
// newPending; the resulting object can be cloned, and executing it logs an error and throws.
constexpr const char16_t* kDisplayParameters[] = {u"CadDocument",
                                                  u"CadDocumentFileName",
                                                  u"CadModelDefinition",
                                                  u"CadModelDefinitionName",
                                                  u"CadModelRepresentation",
                                                  u"CadModelRepresentationName",
                                                  u"NewWindow"};
// The same names in the same order as in the constructor of ReplaceComponentCommand; a change to
// one list has to be made in the other if both are to accept the same parameters.
constexpr const char16_t* kReplaceParameters[] = {u"MetaDocument",
                                                  u"Components",
                                                  u"Replacement",
                                                  u"ReplacementFileName",
                                                  u"ReplacementModelDefinition",
                                                  u"ReplacementModelDefinitionName",
                                                  u"ReplacementModelRepresentation",
                                                  u"ReplacementModelRepresentationName"};
constexpr const char16_t* kReplaceResults[] = {u"Errors"};
// Matches the parameter list of PlaceDocumentCommand in names and order.
constexpr const char16_t* kPlaceParameters[] = {u"MetaDocument",
                                                u"CadDocument",
                                                u"CadDocumentFileName",
                                                u"CadModelDefinition",
                                                u"CadModelDefinitionName",
                                                u"CadModelRepresentation",
                                                u"CadModelRepresentationName"};

// The new object goes straight into the smart pointer, so no caller handles a raw pointer.
ProxyPtrT<cadCommandC> newPending(const pendingCommandS& names) {
    return ProxyPtrT<cadCommandC>(new pendingCommandC(names));
}

} // namespace

// The base gets the name and the two lists one by one, while the whole set is also kept in m_names
// for onClone and for the text of the refusal.
pendingCommandC::pendingCommandC(const pendingCommandS& names)
    : Command(names.m_name, names.m_parameters, names.m_results), m_names(names) {}

// The clone is made from the declared names alone; no parameter values are handed over here.
ProxyPtrT<cadCommandC> pendingCommandC::onClone() {
    return newPending(m_names);
}

uint32_t pendingCommandC::onExecute() {
    // For "DisplayDocument" this gives "Not built: DisplayDocument", used for both the log entry
    // and the exception.
    const mzComStringC text = mzComStringC(u"Not built: ") + mzComStringC(m_names.m_name);
    MZ_LOG_ERROR(text);
    throw cadExceptionC(-1, mzComStringC(u"NX"), text);
}

ProxyPtrT<cadCommandC> newDisplayDocumentCommand() {
    // The empty braces declare a command without results, in contrast to "ReplaceComponents",
    // which declares "Errors".
    return newPending({u"DisplayDocument", kDisplayParameters, {}});
}

ProxyPtrT<cadCommandC> newReplaceComponentsCommand() {
    return newPending({u"ReplaceComponents", kReplaceParameters, kReplaceResults});
}

ProxyPtrT<cadCommandC> newPlaceDocumentCommand() {
    return newPending({u"PlaceDocument", kPlaceParameters, {}});
}

} // namespace KivoCadProxies::UGNX
