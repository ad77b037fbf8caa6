// The private part of script-visible objects, the per-class method maps and their process-wide
// cache: what the call entry, the tear-offs and the module targets of this library share.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyClassInfo.h"

#include "runtime/base/mzSingletonT.h"
#include "runtime/base/spinRWLock.h"

#include "os/osThread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class proxyObjectC;

/// The calling thread's platform id, read once per thread (calls ask for it several times).
inline uint32_t proxyCurrentThread() {
    thread_local const uint32_t self = osCurrentThreadId();
    return self;
}

/// The source file under which the script objects' lines are logged.
inline constexpr const char* kProxyObjSourceFile = "libs\\KivoCore\\loader\\proxyobj";

/// A called name as the method maps compare it: its units with the letters a-z folded to A-Z
/// (the string service's comparison ignoring case). Read once per call; names of up to
/// kInlineUnits units (every method name of the script classes) are kept without a heap block.
class proxyMemberNameC {
public:
    static constexpr size_t kInlineUnits = 48;

    explicit proxyMemberNameC(const mzComStringC& name);
    /// A row's 8-bit name (null: the empty text).
    explicit proxyMemberNameC(const char* rowName);

    std::u16string_view folded() const {
        return m_long.empty() ? std::u16string_view(m_inline, m_length) : m_long;
    }
    bool isEmpty() const { return folded().empty(); }

    /// Appends unit, folded.
    void append(char16_t unit);
    void clear();

private:
    char16_t m_inline[kInlineUnits];
    size_t m_length = 0;
    std::u16string m_long; // the whole name once it is longer than kInlineUnits
};

/// One candidate of a name: the record that declares the row, and the row.
struct proxyCandidateS {
    const proxyClassInfo* m_record;
    const proxyMethodEntry* m_row;
};

/// The method map of one class record: every row of the record and of its ancestors under its
/// folded name, the class's own rows in table order first, then those of each parent (depth
/// first, parents in order). Built once, never changed; read by any thread without a lock.
class proxyMethodMapC {
public:
    explicit proxyMethodMapC(const proxyClassInfo* record);
    proxyMethodMapC(const proxyMethodMapC&) = delete;
    proxyMethodMapC& operator=(const proxyMethodMapC&) = delete;

    /// The candidates of name, null when it has none.
    const std::vector<proxyCandidateS>* find(const proxyMemberNameC& name) const;
    /// True when the class or an ancestor has a row flagged kProxyAnyThread.
    bool hasAnyThreadRows() const { return m_hasAnyThreadRows; }

private:
    void addRows(const proxyClassInfo* record);

    std::map<std::u16string, std::vector<proxyCandidateS>, std::less<>> m_names;
    bool m_hasAnyThreadRows = false;
};

/// The process-wide cache of method maps by record address. Created on first use, freed by the
/// process clean-up at unload (priority -50000); objects must not be called after that. Any
/// thread: lookups share the lock, the first lookup of a record builds its map under the
/// exclusive lock, so racing first calls build it once.
class proxyObjectCPrivateCache : public mzSingletonT<proxyObjectCPrivateCache, -50000> {
public:
    /// The map of record (built on the first request).
    static const proxyMethodMapC* methodMap(const proxyClassInfo* record);

    proxyObjectCPrivateCache(const proxyObjectCPrivateCache&) = delete;
    proxyObjectCPrivateCache& operator=(const proxyObjectCPrivateCache&) = delete;

private:
    friend mzSingletonT<proxyObjectCPrivateCache, -50000>;
    proxyObjectCPrivateCache() = default;
    ~proxyObjectCPrivateCache() = default;

    const proxyMethodMapC* find(const proxyClassInfo* record);

    spinRWLock m_lock;
    std::map<const proxyClassInfo*, std::unique_ptr<proxyMethodMapC>> m_maps;
};

/// The state of one proxyObjectC behind its public face. The thread fields and the map pointer
/// are atomic because other threads read them before they take the owner lock; the lock depth
/// is only touched by the lock's holder.
class proxyObjectCPrivate {
public:
    // Thread flag word: low byte thread-bound, high byte lock-free.
    static constexpr uint16_t kBound = 1;
    static constexpr uint16_t kFreeThreaded = 0;
    static constexpr uint16_t kAnyThread = 0x100;

    explicit proxyObjectCPrivate(proxyObjectC* owner);

    /// The method map of record (the object's class record), fetched from the cache once and
    /// then kept by the object.
    const proxyMethodMapC& ensureMethodMap(const proxyClassInfo* record);
    bool hasAnyThreadMethods(const proxyClassInfo* record);
    /// True when a candidate of name has all of bits in its kind.
    bool hasRow(const proxyClassInfo* record, const proxyMemberNameC& name, uint32_t bits);
    bool allowsAnyThread(const proxyClassInfo* record, const proxyMemberNameC& name,
                         uint32_t kind) {
        return hasRow(record, name, kind | kProxyAnyThread);
    }
    bool marshalsWithoutWait(const proxyClassInfo* record, const proxyMemberNameC& name,
                             uint32_t kind) {
        return hasRow(record, name, kind | kProxyNoWait);
    }
    /// Method resolution: tries the candidates of name serving a kind of kindBits and taking
    /// the list's argument count, all in the strict pass, then all in the converting pass;
    /// the first whose stub returns wins (its result in result: true). A candidate whose stub
    /// throws proxyAutoTypeCastExceptionC is passed over; other exceptions leave. False when
    /// none fits.
    bool invokeMember(const proxyClassInfo* record, const proxyMemberNameC& name, uint32_t kindBits,
                      proxyAutoParaListC& arguments, mzComVariantC& result,
                      proxySignature* signature);
    /// invokeMember, then the default-member fallbacks of a call of kind (proxyObjectC_invoke
    /// .cpp): a method call reaches the default member of the object that the property of the
    /// same name (or else this object's default member) answers; an indexed put calls the
    /// indexed member with the index and puts the value into the default member of its answer;
    /// other kinds reach the member of the object this object's default member answers. name
    /// is the called text behind member. Fallbacks nest at most kDispatchChainLimit deep per
    /// thread, so objects whose default members answer themselves end there.
    bool invokeWithDefaults(const proxyClassInfo* record, const proxyMemberNameC& member,
                            const mzComStringC& name, uint32_t kind, proxyAutoParaListC& arguments,
                            mzComVariantC& result, proxySignature* signature);

    proxyObjectC* m_owner;
    std::atomic<uint64_t> m_creatorThread;
    std::atomic<uint16_t> m_threadFlags{kBound};
    std::atomic<const proxyMethodMapC*> m_methodMap{nullptr};
    int32_t m_lockDepth = 0;
    std::atomic<uint32_t> m_lockOwner{0};
    mzComPtrT<mzIUnknown> m_outer;
};

/// Calls target's invokeByName with a variant array of the list's values (an error of the call
/// is dropped) and returns its code; 1 for an empty target.
uint32_t invokeOnObject(const mzComPtrT<mzIDispatch>& target, const mzComStringC& name,
                        uint32_t flags, const proxyAutoParaListC& arguments, mzComVariantC& result);

/// When iid is one of the tear-off interfaces of script objects: a new tear-off of it for owner
/// in out (one reference) and true; else false with out untouched (proxyObjectC_tearOffs.cpp).
bool proxyHandOutTearOff(proxyObjectC* owner, const mzIIDS& iid, mzComCellS& out);
