// The NX root's documents: the active one, the existing and loaded tests, the list, the one of a
// name, the plain open, closing one or all, and the end of the session.

#include "proxy/ScriptingRoot.h"

#include "proxy/internal/rootDocuments.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/nxDocumentSeam.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugpart.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "os/osWindow.h"
#include "uf_ui.h"

#include <cstdint>
#include <string>

namespace KivoCadProxies::UGNX {

namespace {

// The part the tag names: the part itself, a component's prototype part, else null.
NXOpen::BasePart* partOrPrototype(tag_t tag) {
    // A null object fails both casts below, so a tag without an object ends in the null answer.
    NXOpen::TaggedObject* object = NXOpen::NXObjectManager::Get(tag);
    if (auto* part = dynamic_cast<NXOpen::BasePart*>(object)) {
        return part;
    }
    if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        // The prototype is cast as well: one that is null or is no part gives null instead of a
        // wrongly typed pointer.
        return dynamic_cast<NXOpen::BasePart*>(component->Prototype());
    }
    return nullptr;
}

// Compares the exact leaf text and answers the first match in the order of the part collection.
// Under Teamcenter the shortcut for separators is off, so a name containing a slash is compared
// with every loaded part.
NXOpen::BasePart* partWithLeafName(const mzComStringC& leafName) {
    if (isTCActive() == 0 && (leafName.contains('/') || leafName.contains('\\'))) {
        // The leaf of a part outside Teamcenter is its file name without folder: a path names
        // no part's leaf, and asking every loaded part for each path a build of n parts asks
        // would cost n * n.
        return nullptr;
    }
    for (NXOpen::BasePart* part : *sessionParts()) {
        if (NXStr2Str(part->Leaf()) == leafName) {
            return part;
        }
    }
    return nullptr;
}

// Looks for the leaf first and asks NX's own lookup only when that finds nothing. Outside
// Teamcenter "C:/work/a.prt" skips the leaf search and goes straight to FindObject, while "a" can
// match a loaded part's leaf. Nothing is opened from disk here.
ProxyPtrT<cadDocumentC> documentByName(const mzComStringC& documentName) {
    const documentSeamS seam = requireDocumentSeam("GetDocumentByName");
    NXOpen::BasePart* part = partWithLeafName(documentName);
    std::string nxMessage;
    if (part == nullptr) {
        try {
            part = sessionParts()->FindObject(Str2NXStr(documentName));
        } catch (const NXOpen::NXException& error) {
            // Copied into a string that outlives the exception, because the text is needed after
            // the handler has ended.
            nxMessage = error.Message();
        }
    }
    if (part == nullptr) {
        // The NX message is empty when FindObject answered null without throwing; the failure is
        // still reported, with the name alone.
        throw cadExceptionC(mzComStringC("Opening Document \"") + documentName + "\" FAILED. " +
                            utf8ToString(nxMessage.c_str()));
    }
    return seam.m_newDocument(part->Tag());
}

// Loaded parts only, in the collection's order; a session without parts gives an empty list.
proxyListT<cadDocumentC> allDocuments() {
    const documentSeamS seam = requireDocumentSeam("GetDocuments");
    proxyListT<cadDocumentC> documents;
    for (const NXOpen::BasePart* part : *sessionParts()) {
        appendProxyList(documents, seam.m_newDocument(part->Tag()));
    }
    return documents;
}

// No work part is a null document here, not a failure; onGetActiveDocumentName turns that null
// into an error.
ProxyPtrT<cadDocumentC> activeDocument() {
    const documentSeamS seam = requireDocumentSeam("GetActiveDocument");
    const NXOpen::BasePart* work = sessionParts()->BaseWork();
    return work != nullptr ? seam.m_newDocument(work->Tag()) : ProxyPtrT<cadDocumentC>();
}

ProxyPtrT<cadDocumentC> openedDocument(const mzComStringC& fileName) {
    // Required before the open, so an empty seam fails without leaving a newly loaded part behind
    // in the session.
    const documentSeamS seam = requireDocumentSeam("OpenDocument");
    return seam.m_newDocument(openPartOrThrow(fileName));
}

// The checks build on each other: the null test comes before the document is used, a null tag
// marks a document that is not the seam's, and only a valid document's tag is resolved. For a
// component's tag the answer is its prototype part, so that part is what gets closed.
NXOpen::BasePart* documentPartToClose(const documentSeamS& seam,
                                      const ProxyPtrT<cadDocumentC>& document) {
    if (!document) {
        throw cadExceptionC(mzComStringC(u"Closing Document FAILED. Cannot handle NULL reference"));
    }
    const tag_t tag = seam.m_partOf(document);
    if (tag == NULL_TAG) {
        throw cadExceptionC(mzComStringC("Closing Document FAILED: ") + document->GetFileName() +
                            " Given document proxy doesn't match the CAD-system.");
    }
    if (!document->IsValid()) {
        throw cadExceptionC(mzComStringC(u"Closing Document FAILED. Given document is still "
                                         u"referenced or has been deleted elsewhere."));
    }
    NXOpen::BasePart* part = partOrPrototype(tag);
    if (part == nullptr) {
        throw cadExceptionC(mzComStringC("Closing Document FAILED: ") + document->GetFileName());
    }
    return part;
}

int32_t closeDocument(const ProxyPtrT<cadDocumentC>& document) {
    const documentSeamS seam = requireDocumentSeam("CloseDocument");
    // Resolved before the application switch, so a refused document leaves NX's current
    // application as it was.
    NXOpen::BasePart* part = documentPartToClose(seam, document);
    // An interactive session leaves its current application before the part goes; a batch session
    // skips the switch.
    if (!NXOpen::Session::GetSession()->IsBatch()) {
        NXOpen::Session::GetSession()->ApplicationSwitchImmediate("UG_APP_NOPART");
    }
    // The catalogue asks for the close: modified parts go too, without asking anyone.
    part->Close(true, true);
    return 1;
}

int32_t closeAllDocuments() {
    try {
        // With no part loaded CloseAll is not called, and the operation succeeds at once.
        if (!sessionParts()->ToArray().empty()) {
            sessionParts()->CloseAll(true);
        }
    } catch (const NXOpen::NXException& error) {
        // Passes NX's text on as the exception type the other failures of these operations use.
        throw cadExceptionC(utf8ToString(error.Message()));
    }
    return 1;
}

int32_t terminateSession() {
    // The catalogue is the trusted peer of this link: its explicit command ends the session.
    MZ_LOG_INFO("Terminate: closing every part and NX's main window at the catalogue's request");
    // Comes before the close message; when it throws, nothing is posted and NX keeps running.
    sessionParts()->CloseAll(true);
    const auto mainWindow = reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent());
    // Posted, not sent: the call returns without waiting for the window to handle the message, so
    // the hook can still answer its caller. A failed post is only logged.
    if (!osPostMessage(mainWindow, kOsMessageClose, 0, 0)) {
        MZ_LOG_ERROR("Terminate: the close message could not be posted to NX's main window");
    }
    return 1;
}

} // namespace

// Also called by the open with options. It answers a copy of the seam, which the caller uses for
// the rest of its operation.
documentSeamS requireDocumentSeam(const char* operation) {
    const documentSeamS seam = documentSeam();
    if (!seam.isFilled()) {
        throwRootOperationNotBuilt(operation);
    }
    return seam;
}

// The tag starts as NULL_TAG, so an open that never sets it counts as failed. Both conditions must
// hold: a count of 0 fails even with a tag, and a count of 1 fails without one.
tag_t openPartOrThrow(const mzComStringC& fileName) {
    tag_t tag = NULL_TAG;
    const int32_t count = condOpenPart(fileName, mzComStringC(), metaTreePtrT{}, tag);
    if (tag == NULL_TAG || count < 1) {
        throw cadExceptionC(mzComStringC("Opening Document \"") + fileName + "\" FAILED!\n");
    }
    return tag;
}

// Needs no document, only the work part's presence, so it answers even while the seam is empty.
bool ScriptingRoot::onHasActiveDocument() {
    return KV_TRACED_HOOK("onHasActiveDocument()", sessionParts()->BaseWork() != nullptr);
}

ProxyPtrT<cadDocumentC> ScriptingRoot::onGetActiveDocument() {
    return KV_TRACED_HOOK("onGetActiveDocument()", activeDocument());
}

mzComStringC ScriptingRoot::onGetActiveDocumentName() {
    // The macro takes an expression, so the several statements stand in a lambda that is called on
    // the spot.
    return KV_TRACED_HOOK("onGetActiveDocumentName()", [&]() -> mzComStringC {
        const ProxyPtrT<cadDocumentC> document = GetActiveDocument();
        if (!document) {
            throw cadExceptionC(mzComStringC(u"No Active Document Set"));
        }
        return document->GetName();
    }());
}

bool ScriptingRoot::onIsDocumentExisting(mzComStringC fileName) {
    // Only the answer 1 means the file exists; any other value counts as absent. The Teamcenter
    // state is passed along with the name.
    return KV_TRACED_HOOK("onIsDocumentExisting(filename)",
                          ugFileExists(fileName, isTCActive()) == 1);
}

bool ScriptingRoot::onIsDocumentOpened(mzComStringC fileName) {
    return KV_TRACED_HOOK("onIsDocumentOpened(filename)", isPartLoaded(fileName));
}

proxyListT<cadDocumentC> ScriptingRoot::onGetDocuments() {
    return KV_TRACED_HOOK("onGetDocuments()", allDocuments());
}

ProxyPtrT<cadDocumentC> ScriptingRoot::onGetDocumentByName(mzComStringC documentName) {
    return KV_TRACED_HOOK("onGetDocumentByName(docName)", documentByName(documentName));
}

// The plain form hands the name to the part open as it is; target folders, imports and neutral
// model files belong to the overload with options.
ProxyPtrT<cadDocumentC> ScriptingRoot::onOpenDocument(mzComStringC fileName) {
    return KV_TRACED_HOOK("onOpenDocument(mFileName)", openedDocument(fileName));
}

int32_t ScriptingRoot::onCloseDocument(ProxyPtrT<cadDocumentC> document) {
    return KV_TRACED_HOOK("onCloseDocument(document)", closeDocument(document));
}

int32_t ScriptingRoot::onCloseAllDocuments() {
    return KV_TRACED_HOOK("onCloseAllDocuments()", closeAllDocuments());
}

int32_t ScriptingRoot::onTerminate() {
    return KV_TRACED_HOOK("onTerminate()", terminateSession());
}

} // namespace KivoCadProxies::UGNX
