// Method resolution of script-visible objects: called names as the method maps compare them,
// the per-class method maps and their cache, and the two-pass search for the row that takes a
// call.

#include "runtime/com/internal/proxyObjectCPrivate.h"

#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyObjectC.h"
#include "runtime/com/stringFallbackImplC.h"

#include "kivocore/mzIByteReceiver.h"

#include <utility>

namespace {

char16_t foldedUnit(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? char16_t(unit - u'a' + u'A') : unit;
}

// Receives a text's units straight into a folded name. It lives on the stack for one export,
// so its count is not kept.
class foldingReceiverC final : public mzIWCharReceiver {
public:
    explicit foldingReceiverC(proxyMemberNameC& out) : m_out(out) {}

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (!(iid == mzComIIDs::mzIWCharReceiver) && !(iid == mzComIIDs::mzIUnknown)) {
            return 1;
        }
        mzComCellAssign(out, this);
        return 0;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t append(const char16_t* data, int32_t length) override {
        if (length < 0 || (data == nullptr && length > 0)) {
            return 1;
        }
        for (int32_t i = 0; i < length; ++i) {
            m_out.append(data[i]);
        }
        return 0;
    }

private:
    proxyMemberNameC& m_out;
};

} // namespace

// ---- names -------------------------------------------------------------------------------

proxyMemberNameC::proxyMemberNameC(const mzComStringC& name) {
    if (name.handle() == 0) {
        return;
    }
    foldingReceiverC receiver(*this);
    if (getStringService()->toUtf16(name.handle(), &receiver) != 0) {
        clear();
    }
}

proxyMemberNameC::proxyMemberNameC(const char* rowName) {
    for (const char* c = rowName != nullptr ? rowName : ""; *c != '\0'; ++c) {
        append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
}

void proxyMemberNameC::append(char16_t unit) {
    const char16_t folded = foldedUnit(unit);
    if (!m_long.empty()) {
        m_long.push_back(folded);
    } else if (m_length < kInlineUnits) {
        m_inline[m_length++] = folded;
    } else {
        m_long.reserve(2 * kInlineUnits);
        m_long.assign(m_inline, m_length);
        m_long.push_back(folded);
    }
}

void proxyMemberNameC::clear() {
    m_length = 0;
    m_long.clear();
}

// ---- method maps -----------------------------------------------------------------------------

proxyMethodMapC::proxyMethodMapC(const proxyClassInfo* record) {
    addRows(record);
}

void proxyMethodMapC::addRows(const proxyClassInfo* record) {
    for (const proxyMethodEntry* row = record->m_methods; row != nullptr && !isEndRow(*row);
         ++row) {
        const proxyMemberNameC name(row->m_name);
        m_names[std::u16string(name.folded())].push_back({record, row});
        m_hasAnyThreadRows = m_hasAnyThreadRows || (row->m_kind & kProxyAnyThread) != 0;
    }
    for (const proxyClassInfo* const* parent = record->m_parents;
         parent != nullptr && *parent != nullptr; ++parent) {
        addRows(*parent);
    }
}

const std::vector<proxyCandidateS>* proxyMethodMapC::find(const proxyMemberNameC& name) const {
    const auto hit = m_names.find(name.folded());
    return hit != m_names.end() ? &hit->second : nullptr;
}

const proxyMethodMapC* proxyObjectCPrivateCache::methodMap(const proxyClassInfo* record) {
    return instance()->find(record);
}

const proxyMethodMapC* proxyObjectCPrivateCache::find(const proxyClassInfo* record) {
    {
        spinRWLockGuardC shared(&m_lock, spinRWLockModeE::Shared);
        const auto hit = m_maps.find(record);
        if (hit != m_maps.end()) {
            return hit->second.get();
        }
    }
    spinRWLockGuardC exclusive(&m_lock, spinRWLockModeE::Exclusive);
    // Another thread may have built the map between the two locks.
    std::unique_ptr<proxyMethodMapC>& map = m_maps[record];
    if (!map) {
        map = std::make_unique<proxyMethodMapC>(record);
    }
    return map.get();
}

// ---- the private part ------------------------------------------------------------------------

proxyObjectCPrivate::proxyObjectCPrivate(proxyObjectC* owner)
    : m_owner(owner), m_creatorThread(proxyCurrentThread()) {}

const proxyMethodMapC& proxyObjectCPrivate::ensureMethodMap(const proxyClassInfo* record) {
    const proxyMethodMapC* map = m_methodMap.load(std::memory_order_acquire);
    if (map == nullptr) {
        // The cache hands every racing thread the same map, so the pointer needs no lock: the
        // map is complete before it is published.
        map = proxyObjectCPrivateCache::methodMap(record);
        m_methodMap.store(map, std::memory_order_release);
    }
    return *map;
}

bool proxyObjectCPrivate::hasAnyThreadMethods(const proxyClassInfo* record) {
    return ensureMethodMap(record).hasAnyThreadRows();
}

bool proxyObjectCPrivate::hasRow(const proxyClassInfo* record, const proxyMemberNameC& name,
                                 uint32_t bits) {
    const std::vector<proxyCandidateS>* candidates = ensureMethodMap(record).find(name);
    if (candidates == nullptr) {
        return false;
    }
    for (const proxyCandidateS& candidate : *candidates) {
        if ((candidate.m_row->m_kind & bits) == bits) {
            return true;
        }
    }
    return false;
}

bool proxyObjectCPrivate::invokeMember(const proxyClassInfo* record, const proxyMemberNameC& name,
                                       uint32_t kindBits, proxyAutoParaListC& arguments,
                                       mzComVariantC& result, proxySignature* signature) {
    const std::vector<proxyCandidateS>* candidates = ensureMethodMap(record).find(name);
    if (candidates == nullptr) {
        return false;
    }
    proxySignature ignored = nullptr;
    proxySignature* signatureOut = signature != nullptr ? signature : &ignored;
    const int32_t count = arguments.count();
    // The holder takes over the result's variant, so a stub writes its value in place; a stub
    // stores its result (or, for a method without one, empties the holder) only after the
    // method returned, so a candidate that rejects its arguments leaves the value as it was.
    proxyAutoTypeCastC holder(std::move(result));
    for (const bool relaxed : {false, true}) {
        for (const proxyCandidateS& candidate : *candidates) {
            const proxyMethodEntry& row = *candidate.m_row;
            if ((row.m_kind & kindBits) == 0 ||
                (row.m_argumentCount != -1 && row.m_argumentCount != count)) {
                continue;
            }
            void* self = static_cast<void*>(m_owner);
            void* object =
                candidate.m_record->m_cast != nullptr ? candidate.m_record->m_cast(self) : self;
            try {
                row.m_stub(object, arguments, holder, signatureOut, relaxed);
            } catch (const proxyAutoTypeCastExceptionC&) {
                continue;
            }
            result = std::move(holder.m_value);
            return true;
        }
    }
    result = std::move(holder.m_value);
    return false;
}
