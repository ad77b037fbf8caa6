// The NX event base and the "ModelSaved" event: NX's part-save callbacks, the notification, the
// script method "Invoke", class record and identities.

#include "proxy/events/ModelSavedEventC.h"

#include "proxy/model/Document.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"

#include "proxies/proxyConversions.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"

#include "uf.h"

namespace KivoCadProxies::UGNX {

namespace {

// NX's part-save callback: app data is the address of the saved part's tag.
int modelSavedCallback(int /*reason*/, const void* appData, void* userData) {
    try {
        const ProxyPtrT<ModelSavedEventC> event(static_cast<ModelSavedEventC*>(userData));
        (void)event->notifySaved(*static_cast<const tag_t*>(appData));
    } catch (...) {
        MZ_LOG_ERROR("ModelSaved: the notification of a saved part failed");
    }
    return 0;
}

// The part behind one of this module's documents, model definitions or representations; 0 for
// any other object.
tag_t partOfNativeObject(const mzIDispatchC& object) {
    if (auto* document = nativeProxy<Document>(object)) {
        return document->getTag();
    }
    if (auto* definition = nativeProxy<ModelDefinition>(object)) {
        return definition->getPartTag();
    }
    if (auto* representation = nativeProxy<ModelRepresentation>(object)) {
        return representation->strategy().tag();
    }
    return NULL_TAG;
}

// The event's trace lines name the source and the routines that register and remove NX's
// callbacks as the plug-in's logs have always named them.
constexpr const char* kEventSourceFile = "libs/proxy/online/events/prxModelSavedEvent";
constexpr const char* kRegisterSignature =
    "void __cdecl KivoCadProxies::UGNX::ModelSavedEventC::RegisterCallbacks(void)";
constexpr const char* kUnregisterSignature =
    "void __cdecl KivoCadProxies::UGNX::ModelSavedEventC::UnregisterCallbacks(void)";

void traceCallbacks(const char* signature, int32_t line, const char* text) {
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, kEventSourceFile, signature, line,
                   mzComStringC(text));
    }
}

void addEntry(const mzIDispatchC& dictionary, const char16_t* key, const mzComVariantC& value) {
    mzComVariantArrayC arguments;
    (void)arguments.append(mzComVariantC(key));
    (void)arguments.append(value);
    mzComVariantC ignored;
    mzComPtrT<mzIException> error;
    (void)dictionary.invokeInto(mzComStringC(u"Add"), arguments, &ignored, &error);
}

} // namespace

EventC::EventC(const mzComStringC& /*name*/) {}

ModelSavedEventC::ModelSavedEventC() : EventC(mzComStringC(u"ModelSaved")) {}

ModelSavedEventC::~ModelSavedEventC() {
    try {
        (void)onDisable();
    } catch (...) {
        MZ_LOG_ERROR("ModelSaved: the NX callbacks could not be removed");
    }
}

int32_t ModelSavedEventC::onEnable() {
    if (m_enabled) {
        return 0;
    }
    traceCallbacks(kRegisterSignature, __LINE__, "Registering ModelSavedEventC callbacks");
    for (size_t i = 0; i < kModelSavedReasons.size(); ++i) {
        void* handle = nullptr;
        if (UF_add_callback_function(kModelSavedReasons[i], &modelSavedCallback, this, &handle) ==
            0) {
            m_handles[i] = handle;
        } else {
            m_handles[i] = nullptr;
            MZ_LOG_ERROR(mzComStringC("ModelSaved: NX refused the part-save callback of reason ") +
                         mzComStringC::number(kModelSavedReasons[i]));
        }
    }
    m_enabled = m_handles[0] != nullptr || m_handles[1] != nullptr || m_handles[2] != nullptr;
    return m_enabled ? 1 : 0;
}

int32_t ModelSavedEventC::onDisable() {
    if (!m_enabled) {
        return 0;
    }
    traceCallbacks(kUnregisterSignature, __LINE__, "Deregistering ModelSavedEventC callbacks");
    for (size_t i = m_handles.size(); i-- > 0;) {
        if (m_handles[i] != nullptr && UF_remove_callback_function(m_handles[i]) != 0) {
            MZ_LOG_ERROR(mzComStringC("ModelSaved: NX could not remove the callback of reason ") +
                         mzComStringC::number(kModelSavedReasons[i]));
        }
        m_handles[i] = nullptr;
    }
    m_enabled = false;
    return 1;
}

int32_t ModelSavedEventC::notifySaved(tag_t part) {
    if (!m_enabled) {
        return 0;
    }
    const ProxyPtrT<ModelDefinition> definition(new ModelDefinition(part));
    if (!definition->IsValid()) {
        return 0;
    }
    const ProxyPtrT<cadModelRepresentationC> representation =
        definition->GetDefaultRepresentation();
    if (!representation || !representation->IsValid()) {
        return 0;
    }
    const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    addEntry(dictionary, u"EventName", mzComVariantC(u"ModelSaved"));
    addEntry(dictionary, u"ModelRepresentation", objectToVariant(representation));
    (void)NotifySubscribers(dictionary);
    return 1;
}

int32_t ModelSavedEventC::Invoke(mzIDispatchC object) {
    const tag_t part = partOfNativeObject(object);
    if (part == NULL_TAG) {
        throwTypeCastError();
    }
    return notifySaved(part);
}

const proxyClassInfo* ModelSavedEventC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&ModelSavedEventC::Invoke>("Invoke"),
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("ModelSavedEventC", proxyParents<cadEventC>(), kMethods);
    return &record;
}

uint32_t ModelSavedEventC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == proxyClassIdentity<ModelSavedEventC>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return EventC::QueryInterface(iid, out);
}

void makeModelSavedEventLoadObjects() {
    static const proxyAutoRegisterT<ModelSavedEventC> registrar;
    (void)registrar;
}

} // namespace KivoCadProxies::UGNX
