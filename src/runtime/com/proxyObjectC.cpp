// Script-visible objects: construction, reference counting with an optional outer object, the
// identities they answer, their thread binding, the owner lock, the class walk of castToClass
// and the notices of remote connections.

#include "runtime/com/proxyObjectC.h"

#include "runtime/com/internal/proxyObjectCPrivate.h"
#include "runtime/com/mzLogChannel.h"

#include <string>

namespace {

// Identity of the record walk of castToClass: the record's class name equals units exactly.
bool isNamed(const proxyClassInfo* record, const std::u16string& units) {
    // A record without a class name is compared as "", so it can match only an empty search text.
    const char* name = record->m_className != nullptr ? record->m_className : "";
    size_t i = 0;
    for (; i < units.size() && name[i] != '\0'; ++i) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended where char
        // is signed: 0xE9 compares as 0x00E9, not 0xFFE9.
        if (units[i] != static_cast<char16_t>(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    // Both texts must end together. Searching "proxyObject" against "proxyObjectC" leaves the loop
    // at i = 11 with 'C' still unread, so it is no match.
    return i == units.size() && name[i] == '\0';
}

// Checks the record itself before its parents and finishes one parent's whole branch before the
// next. A name reachable by several branches therefore resolves through the earliest one. The
// parent list ends with a null entry, and a null list means no parents.
const proxyClassInfo* findRecordNamed(const proxyClassInfo* record, const std::u16string& units) {
    if (record == nullptr) {
        return nullptr;
    }
    if (isNamed(record, units)) {
        return record;
    }
    for (const proxyClassInfo* const* parent = record->m_parents;
         parent != nullptr && *parent != nullptr; ++parent) {
        if (const proxyClassInfo* hit = findRecordNamed(*parent, units)) {
            return hit;
        }
    }
    return nullptr;
}

void logRemoteConnection(const proxyObjectC& object, const mzIIDS& channel, const char* signature,
                         int32_t line) {
    if (!mzLogIsEnabled(mzLogChannelProxyObj, kLogLevelInformation)) {
        return;
    }
    const mzComStringC text = mzComStringC("called on %1 for channel %2")
                                  .arg(object.className())
                                  .arg(mzComStringC(toText(channel).c_str()));
    mzLogWrite(mzLogChannelProxyObj, kLogLevelInformation, kProxyObjSourceFile, signature, line,
               text);
}

} // namespace

// ---- construction ----------------------------------------------------------------------------

proxyObjectC::proxyObjectC() : m_private(std::make_unique<proxyObjectCPrivate>(this)) {}

// The delegated constructor has to run first, because setOuterObject writes into m_private.
proxyObjectC::proxyObjectC(mzIUnknown* outer) : proxyObjectC() {
    setOuterObject(outer);
}

// Defined here and not in the header because unique_ptr needs the complete proxyObjectCPrivate to
// delete it.
proxyObjectC::~proxyObjectC() = default;

const proxyClassInfo* proxyObjectC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {{nullptr, 0, 0, nullptr}};
    // Built once on the first call and kept for the life of the program, so callers may hold the
    // returned pointer.
    static const proxyClassInfo record =
        proxyClassRecord("proxyObjectC", nullptr, kMethods, nullptr, 2, nullptr);
    return &record;
}

const proxyClassInfo* proxyObjectC::classInfo() const {
    return staticClassInfo();
}

mzComStringC proxyObjectC::className() const {
    const proxyClassInfo* record = classInfo();
    return mzComStringC(record != nullptr && record->m_className != nullptr ? record->m_className
                                                                            : "");
}

// ---- counting and identities -----------------------------------------------------------------

uint32_t proxyObjectC::AddRef() {
    // The outer object is counted in step with this one, but the number returned is this object's
    // own count.
    if (m_private->m_outer.isValid()) {
        m_private->m_outer->AddRef();
    }
    return static_cast<uint32_t>(addToCount(1));
}

uint32_t proxyObjectC::Release() {
    // The outer object goes first: it may hold the last reference to this object.
    if (m_private->m_outer.isValid()) {
        m_private->m_outer->Release();
    }
    // From here on only the local count may be read: once it is above 0, another thread's Release
    // can delete the object at any moment.
    const int32_t count = addToCount(-1);
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<uint32_t>(count);
}

uint32_t proxyObjectC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Tear-offs are tried before the outer object, so an aggregated object still answers for its
    // own thread binding and native pointer.
    if (proxyHandOutTearOff(this, iid, out)) {
        return 0;
    }
    if (iid == mzComIIDs::mzIDispatch) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    // mzIUnknown goes to the outer object as well, which gives the aggregated pair one common
    // identity. The branch below serves objects that stand alone.
    if (m_private->m_outer.isValid()) {
        return m_private->m_outer->QueryInterface(iid, out);
    }
    if (iid == mzComIIDs::mzIUnknown) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return 1;
}

mzIUnknown* proxyObjectC::outerObject() {
    mzIUnknown* outer = m_private->m_outer.get();
    return outer != nullptr ? outer : static_cast<mzIDispatch*>(this);
}

// Replaces the previous outer object; null, or a query that yields nothing, leaves none. Because
// AddRef and Release both forward to whatever is set at that moment, changing it while counted
// references exist makes the outer object's counts uneven.
void proxyObjectC::setOuterObject(mzIUnknown* object) {
    mzComPtrT<mzIUnknown> outer;
    if (object != nullptr) {
        (void)object->QueryInterface(mzComIIDs::mzIUnknown, outer);
    }
    m_private->m_outer = outer;
}

// ---- threads ---------------------------------------------------------------------------------

void proxyObjectC::setFreeThreaded() {
    // The store replaces the whole flag word, so the last setter called decides both the binding
    // and the locking.
    m_private->m_threadFlags.store(proxyObjectCPrivate::kFreeThreaded);
}

void proxyObjectC::setAnyThread() {
    m_private->m_threadFlags.store(proxyObjectCPrivate::kAnyThread);
}

void proxyObjectC::setCreatorThread(uint64_t threadId) {
    m_private->m_creatorThread.store(threadId);
}

uint64_t proxyObjectC::creatorThread() const {
    return m_private->m_creatorThread.load();
}

bool proxyObjectC::isThreadBound() const {
    // The low byte holds the thread binding and the bits above it the lock-free mark. A word of
    // 0x01 reads as bound and locking, 0x100 as unbound and lock-free.
    return (m_private->m_threadFlags.load() & 0xFF) != 0;
}

bool proxyObjectC::isLockFree() const {
    return (m_private->m_threadFlags.load() >> 8) != 0;
}

uint64_t proxyObjectC::threadAffinity() {
    if (!isThreadBound()) {
        return 0;
    }
    // One row that runs on any thread is enough to report 0 for the whole object; invokeByName
    // still decides member by member.
    return m_private->hasAnyThreadMethods(classInfo()) ? 0 : creatorThread();
}

// ---- the owner lock --------------------------------------------------------------------------

void proxyObjectC::lock() {
    // unlock makes the same test, so the flags must not change while the lock is held, or the hold
    // would never be given back.
    if (isLockFree()) {
        return;
    }
    const uint32_t self = proxyCurrentThread();
    // Only this thread ever stores its own id here, so finding it proves the lock is already held
    // and the exchange can be skipped. Owner 0 means free.
    if (m_private->m_lockOwner.load(std::memory_order_acquire) != self) {
        uint32_t expected = 0;
        while (!m_private->m_lockOwner.compare_exchange_strong(expected, self,
                                                               std::memory_order_acquire)) {
            // A failed exchange writes the current owner's id into expected. Without the reset,
            // the next try would match that id and take the lock from its holder.
            expected = 0;
            osSleep(1);
        }
    }
    // Touched only while this thread owns the lock. Two nested lock calls give depth 2 and need
    // two unlock calls.
    ++m_private->m_lockDepth;
}

void proxyObjectC::unlock() {
    if (isLockFree()) {
        return;
    }
    const uint32_t self = proxyCurrentThread();
    if (m_private->m_lockOwner.load(std::memory_order_relaxed) != self) {
        return;
    }
    if (--m_private->m_lockDepth == 0) {
        // Only the owner moves the lock away from its own id, so a plain store frees it.
        m_private->m_lockOwner.store(0, std::memory_order_release);
    }
}

// ---- class walk and remote connections ---------------------------------------------------------

void* proxyObjectC::castToClass(const mzComStringC& className) {
    const proxyClassInfo* record = findRecordNamed(classInfo(), className.toStdWString());
    if (record == nullptr) {
        return nullptr;
    }
    // The cast function receives a void pointer, which carries no type, so it must be exactly the
    // address of the proxyObjectC part. A record without a cast function answers that same
    // address.
    void* self = static_cast<proxyObjectC*>(this);
    return record->m_cast != nullptr ? record->m_cast(self) : self;
}

uint32_t proxyObjectC::addRemoteConnection(const mzIIDS& channel) {
    logRemoteConnection(*this, channel, __PRETTY_FUNCTION__, 985);
    return 0;
}

uint32_t proxyObjectC::releaseRemoteConnection(const mzIIDS& channel,
                                               mzIComExternalConnectionReleaseStateE /*state*/) {
    logRemoteConnection(*this, channel, __PRETTY_FUNCTION__, 991);
    return 0;
}
