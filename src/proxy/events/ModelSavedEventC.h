// UGNX::EventC, the base of the plug-in's NX events, and UGNX::ModelSavedEventC, the event
// "ModelSaved": while it is enabled, every part NX saves is sent to the subscribers as its
// default model representation.
#pragma once

#include "proxy/events/cadEventImplT.h"

#include "proxies/cadEventC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIIDS.h"

#include "uf_defs.h"

#include <array>
#include <cstdint>

namespace KivoCadProxies::UGNX {

/// An NX event; the name is the manager's (an event does not keep it). Scripts see the class
/// and identities of cadEventC.
class EventC : public cadEventImplT<cadEventC> {
public:
    explicit EventC(const mzComStringC& name);
};

/// Starts disabled. Enable registers NX's part-save callbacks for the reasons 2, 3 and 8 in that
/// order and keeps each handle NX gave (a refused registration is logged and kept as none); the
/// event is enabled when one registration succeeded, and answers 1 (0 when it already was, or
/// none succeeded). Disable removes every kept handle, 8, 3, 2 (1; 0 when it was not enabled).
/// A save of a valid part sends NotifySubscribers({"EventName": "ModelSaved",
/// "ModelRepresentation": the part's default representation}). Nothing raised in NX's callback
/// or in the destructor (which disables the event) leaves it: it is logged at 40000. Scripts
/// see the class "ModelSavedEventC" (parent "cadEventC") with the row "Invoke"(object): the
/// notification for the part of one of this module's documents, model definitions or
/// representations (anything else is the type-cast error), answering 1 when it was sent.
/// NX's thread and the thread of the catalogue's calls.
class ModelSavedEventC : public EventC {
public:
    ModelSavedEventC();
    ~ModelSavedEventC() override;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// The script method "Invoke".
    int32_t Invoke(mzIDispatchC object);
    /// Sends the notification for part when enabled and the part has a valid default
    /// representation; 1 when sent, else 0. Failures of the catalogue's call are thrown.
    int32_t notifySaved(tag_t part);

protected:
    bool onIsEnabled() override { return m_enabled; }
    int32_t onEnable() override;
    int32_t onDisable() override;

private:
    bool m_enabled = false;
    std::array<void*, 3> m_handles{}; // reasons 2, 3, 8; null where NX refused
};

/// The callback reasons the event registers, in registration order.
inline constexpr std::array<int, 3> kModelSavedReasons = {2, 3, 8};

/// Makes the registrar of the "ModelSavedEventC" script class (priority 80), once.
void makeModelSavedEventLoadObjects();

} // namespace KivoCadProxies::UGNX
