// The drop target of a window and its format records.

#include "host/win/KivoDropHandlerC.h"

#include "runtime/com/traceFrameC.h"

#include "os/osDragDrop.h"

#include <atomic>
#include <memory>
#include <vector>

namespace KivoCadWin {

/// The drop target put on the window. The last Release disables it and frees its formats.
class KivoDropHandlerImplC final : public osIDropTarget {
public:
    // The count starts at 1, and that reference belongs to the KivoDropHandlerC that made the
    // object; its destructor gives it back.
    KivoDropHandlerImplC(KivoDropHandlerC* owner, osWindowHandle window)
        : m_owner(owner), m_window(window) {}

    osHResult QueryInterface(const osGuidS& iid, void** out) override {
        if (out == nullptr) {
            return kOsPointer;
        }
        if (iid != kOsIidIUnknown && iid != kOsIidIDropTarget) {
            *out = nullptr;
            return kOsNoInterface;
        }
        AddRef();
        *out = static_cast<osIDropTarget*>(this);
        return kOsOk;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        // The decremented value is kept in a local because the member is gone after delete. As the
        // count is atomic, one caller alone sees it reach 0.
        const uint32_t left = --m_count;
        if (left == 0) {
            (void)disable();
            m_formats.clear();
            delete this;
        }
        return left;
    }

    osHResult DragEnter(osIDataObject* data, uint32_t keyState, osPointS point,
                        uint32_t* effect) override;
    osHResult DragOver(uint32_t keyState, osPointS point, uint32_t* effect) override;
    osHResult DragLeave() override;
    osHResult Drop(osIDataObject* data, uint32_t keyState, osPointS point,
                   uint32_t* effect) override;

    bool enable();
    bool disable();
    bool registerFormat(const mzComStringC& name);
    bool unregisterFormat(const mzComStringC& name);
    void forgetOwner() { m_owner = nullptr; }

private:
    // Private, so the object cannot live on the stack or be deleted from outside; its end comes
    // through Release.
    ~KivoDropHandlerImplC() = default;

    // One registered format: its name, number and request, and the medium of a drop.
    struct formatHandlerS {
        mzComStringC m_name;
        uint32_t m_clipboardFormat = 0;
        osFormatEtcS m_format;
        osStgMediumS m_medium;
        bool m_locked = false;
        const void* m_data = nullptr;
    };

    const void* dataOf(formatHandlerS& record, osIDataObject* data);
    static void releaseData(formatHandlerS& record);

    KivoDropHandlerC* m_owner;
    std::atomic<uint32_t> m_count{1};
    osWindowHandle m_window;
    // Holds a reference of its own, obtained by QueryInterface in enable and given back in
    // disable. Null means that a drag not accepted here has nowhere to go.
    osIDropTarget* m_previous = nullptr;
    bool m_enabled = false;
    // The records are held by pointer so that they keep their addresses when the vector grows;
    // m_current relies on this.
    std::vector<std::unique_ptr<formatHandlerS>> m_formats;
    // The format accepted for the running drag, pointing into m_formats without owning it. Null
    // sends the drag's calls to the previous target.
    formatHandlerS* m_current = nullptr;
};

bool KivoDropHandlerImplC::enable() {
    if (m_enabled) {
        return true;
    }
    // The system keeps a window's drop target as a window property, which is how the existing one
    // is found. An atom of 0 means that the property name is unknown, so there is no target to
    // look up.
    const uint16_t atom = osGlobalFindAtom(kOsDropTargetProperty);
    auto* registered = static_cast<osIUnknown*>(atom != 0 ? osGetProp(m_window, atom) : nullptr);
    if (registered != nullptr) {
        void* previous = nullptr;
        // The reference must be taken before the revoke below, which drops the system's own and
        // could end the old target. The revoke itself is needed because a window accepts one
        // registered target at a time.
        if (registered->QueryInterface(kOsIidIDropTarget, &previous) == kOsOk) {
            m_previous = static_cast<osIDropTarget*>(previous);
        }
        (void)osRevokeDragDrop(m_window);
    }
    (void)osRegisterDragDrop(m_window, this); // not checked, as the enable answers true
    m_enabled = true;
    return true;
}

bool KivoDropHandlerImplC::disable() {
    if (!m_enabled) {
        return true;
    }
    // The old target returns after a successful revoke, since the window would refuse a second
    // registration. The registration takes its own reference, so the one held since enable is
    // released.
    if (osRevokeDragDrop(m_window) == kOsOk && m_previous != nullptr) {
        (void)osRegisterDragDrop(m_window, m_previous);
        m_previous->Release();
        m_previous = nullptr;
    }
    m_enabled = false;
    return true;
}

bool KivoDropHandlerImplC::registerFormat(const mzComStringC& name) {
    for (const auto& record : m_formats) {
        if (record->m_name == name) {
            return false;
        }
    }
    auto record = std::make_unique<formatHandlerS>();
    record->m_name = name;
    // The system gives the same number for the same name in every process, which lets source and
    // target agree on a format. Registered numbers lie between 0xC000 and 0xFFFF, so the cast to
    // 16 bits loses nothing.
    record->m_clipboardFormat = osRegisterClipboardFormat(name.toStdWString());
    record->m_format.m_format = static_cast<uint16_t>(record->m_clipboardFormat);
    record->m_medium.m_tymed = kOsTymedHGlobal;
    m_formats.push_back(std::move(record));
    return true;
}

bool KivoDropHandlerImplC::unregisterFormat(const mzComStringC& name) {
    for (auto it = m_formats.begin(); it != m_formats.end(); ++it) {
        if ((*it)->m_name == name) {
            // A drag may be using this record; clearing the pointer before the erase keeps later
            // drag calls from reading freed memory.
            if (m_current == it->get()) {
                m_current = nullptr;
            }
            m_formats.erase(it);
            return true;
        }
    }
    return false;
}

osHResult KivoDropHandlerImplC::DragEnter(osIDataObject* data, uint32_t keyState, osPointS point,
                                          uint32_t* effect) {
    // The first match wins, so the order of registration is the order of preference when the data
    // offers several formats. QueryGetData merely asks; the data is fetched in Drop.
    for (const auto& record : m_formats) {
        if (data != nullptr && data->QueryGetData(&record->m_format) == kOsOk) {
            *effect = kOsDropEffectCopy;
            m_current = record.get();
            return kOsOk;
        }
    }
    return m_previous != nullptr ? m_previous->DragEnter(data, keyState, point, effect) : kOsFalse;
}

osHResult KivoDropHandlerImplC::DragOver(uint32_t keyState, osPointS point, uint32_t* effect) {
    // This call brings no data object, so the choice made in DragEnter is reused.
    if (m_current != nullptr) {
        *effect = kOsDropEffectCopy;
        return kOsOk;
    }
    return m_previous != nullptr ? m_previous->DragOver(keyState, point, effect) : kOsFalse;
}

osHResult KivoDropHandlerImplC::DragLeave() {
    if (m_current != nullptr) {
        m_current = nullptr;
        return kOsOk;
    }
    return m_previous != nullptr ? m_previous->DragLeave() : kOsFalse;
}

osHResult KivoDropHandlerImplC::Drop(osIDataObject* data, uint32_t keyState, osPointS point,
                                     uint32_t* effect) {
    if (m_current == nullptr) {
        return m_previous != nullptr ? m_previous->Drop(data, keyState, point, effect) : kOsFalse;
    }
    formatHandlerS& record = *m_current;
    const mzComStringC name = record.m_name;
    // May be null when the data could not be fetched or locked; onDrop is still called and has to
    // cope with that.
    const void* memory = dataOf(record, data);
    const bool accepted = m_owner != nullptr && m_owner->onDrop(name, memory);
    // Must follow onDrop, because it unlocks and frees the memory passed there. A derived class
    // that needs the data later has to copy it.
    releaseData(record);
    m_current = nullptr;
    return accepted ? kOsOk : kOsFalse;
}

const void* KivoDropHandlerImplC::dataOf(formatHandlerS& record, osIDataObject* data) {
    if (record.m_locked) {
        return record.m_data;
    }
    // The order of the tests matters: the medium's handle means something only after GetData has
    // succeeded.
    if (data == nullptr || data->GetData(&record.m_format, &record.m_medium) != kOsOk ||
        record.m_medium.m_global == 0) {
        return nullptr;
    }
    record.m_data = osGlobalLock(record.m_medium.m_global);
    // A failed lock leaves the flag false, so releaseData skips the unlock but still releases the
    // medium.
    record.m_locked = record.m_data != nullptr;
    return record.m_data;
}

void KivoDropHandlerImplC::releaseData(formatHandlerS& record) {
    if (record.m_locked) {
        (void)osGlobalUnlock(record.m_medium.m_global);
    }
    // The block has to be unlocked before the medium is released. The medium type is then set
    // again so that the record is ready for another drop.
    osReleaseStgMedium(&record.m_medium);
    record.m_medium.m_tymed = kOsTymedHGlobal;
    record.m_locked = false;
    record.m_data = nullptr;
}

KivoDropHandlerC::KivoDropHandlerC(osWindowHandle window)
    : m_impl(new KivoDropHandlerImplC(this, window)) {
    MZ_TRACE_FRAME("KivoDropHandlerC::KivoDropHandlerC");
}

// The order counts: the target comes off the window first, then loses its owner, and Release comes
// last because it may delete the target.
KivoDropHandlerC::~KivoDropHandlerC() {
    MZ_TRACE_FRAME("KivoDropHandlerC::~KivoDropHandlerC");
    (void)m_impl->disable();
    m_impl->forgetOwner(); // a drop that reaches a target the system still holds finds no owner
    m_impl->Release();
}

bool KivoDropHandlerC::enable() {
    return MZ_TRACED_FRAME("KivoDropHandlerC::enable()", m_impl->enable());
}

bool KivoDropHandlerC::disable() {
    return MZ_TRACED_FRAME("KivoDropHandlerC::disable()", m_impl->disable());
}

bool KivoDropHandlerC::registerFormatHandler(const mzComStringC& formatName) {
    return MZ_TRACED_FRAME("KivoDropHandlerC::registerFormatHandler(formatName)",
                           m_impl->registerFormat(formatName));
}

bool KivoDropHandlerC::unregisterFormatHandler(const mzComStringC& formatName) {
    return MZ_TRACED_FRAME("KivoDropHandlerC::unregisterFormatHandler(formatName)",
                           m_impl->unregisterFormat(formatName));
}

} // namespace KivoCadWin
