// mzComVariantC: construction, assignment, reads, tests, text forms and custom values, each as
// calls of the variant service.

#include "runtime/com/mzComVariantC.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/proxyObjectC.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/base/mzCriticalSectionC.h"

#include <atomic>
#include <utility>

namespace {

// Reached only through getVariantService, whose null answer the helpers below turn into code 1,
// false, an empty text or an unchanged handle cell.
coreServiceT<mzIVariantService> g_variantService(u"KivoCore", "getVariantService");

// Serialises the first registration of each custom type record.
mzCriticalSectionC g_customTypeLock{};

mzComPtrT<mzIUnknown> unknownOf(const mzComPtrT<mzIDispatch>& object) {
    return mzComPtrT<mzIUnknown>(object);
}

// The script object's mzIUnknown: its outer object when it is aggregated.
mzComPtrT<mzIUnknown> unknownOf(proxyObjectC* object) {
    mzComPtrT<mzIUnknown> unknown;
    // A null script object gives an empty pointer, as does a QueryInterface that yields nothing;
    // the variant made from it is then an object variant without object.
    if (object != nullptr) {
        (void)object->QueryInterface(mzComIIDs::mzIUnknown, unknown);
    }
    return unknown;
}

// Runs a creating operation into the handle cell; nothing without the service.
template <class F> void make(mzVariantHandle* cell, F&& operation) {
    // The constructors call this with a cell that their member initializer has set to 0, so
    // without the service the variant simply has no handle.
    if (mzIVariantService* service = getVariantService()) {
        (void)operation(*service, cell);
    }
}

// The set position on the own handle, or the from position into the cell when it has none.
template <class Set, class From> void setOrMake(mzVariantHandle* cell, Set&& set, From&& from) {
    mzIVariantService* service = getVariantService();
    // The variant keeps its old value here and the caller is not told: the setters return the
    // variant itself, not a code.
    if (service == nullptr) {
        return;
    }
    // Example: after clear the cell is 0, so setInt(5) goes through fromInt, which fills the cell;
    // a following setInt(6) finds that handle and changes its value in place, so the handle number
    // stays the same.
    if (*cell != 0) {
        (void)set(*service, *cell);
    } else {
        (void)from(*service, cell);
    }
}

// A read: 1 without handle or service, else the service's code.
template <class F> uint32_t read(mzVariantHandle handle, F&& operation) {
    // The handle is tested first, so reading a cleared variant does not even bind the service.
    mzIVariantService* service = handle != 0 ? getVariantService() : nullptr;
    return service != nullptr ? operation(*service, handle) : 1;
}

// A yes/no test: false without handle or service, or when the service does not answer.
template <class F> bool test(mzVariantHandle handle, F&& operation) {
    bool answer = false;
    // The order of the operands matters: read has to run first because it is what fills answer,
    // and answer counts only when the code is 0.
    return read(handle, [&](mzIVariantService& s,
                            mzVariantHandle h) { return operation(s, h, &answer); }) == 0 &&
           answer;
}

// A text form: the empty text without handle or service.
template <class F> mzComStringC textForm(mzVariantHandle handle, F&& operation) {
    // Stays 0 when nothing is read. The code is dropped, but a handle written here is adopted
    // below in every case and so is freed with the returned text.
    mzStringHandle text = 0;
    (void)read(handle,
               [&](mzIVariantService& s, mzVariantHandle h) { return operation(s, h, &text); });
    return mzComStringC::adoptHandle(text);
}

// A read into a text value: the service answers into the text's handle (a new one when it has
// none), which the text then owns again.
template <class F>
uint32_t readVariantText(mzVariantHandle handle, mzComStringC* out, F&& operation) {
    // Tested here because the text's handle is taken out of it before the service is called.
    if (out == nullptr) {
        return 1;
    }
    return read(handle, [&](mzIVariantService& s, mzVariantHandle h) {
        // Detached inside the operation, so a variant without handle, or a missing service, leaves
        // the caller's text untouched. From here until the adoption nothing owns the handle, so no
        // early return may come between them.
        mzStringHandle text = out->detachHandle();
        const uint32_t code = operation(s, h, &text);
        *out = mzComStringC::adoptHandle(text);
        // The text has its handle back by now whatever the code says, so a failed read does not
        // leak it.
        return code;
    });
}

template <class F>
uint32_t readArray(mzVariantHandle handle, mzComVariantArrayC* out, F&& operation) {
    if (out == nullptr) {
        return 1;
    }
    return read(handle, [&](mzIVariantService& s, mzVariantHandle h) {
        // Detaching also protects the handle afterwards: the service may answer into this same
        // handle, and the array's move assignment would destroy it first if the array still held
        // it.
        mzVariantArrayHandle array = out->detachHandle();
        const uint32_t code = operation(s, h, &array);
        *out = mzComVariantArrayC::adoptHandle(array);
        return code;
    });
}

} // namespace

mzIVariantService* getVariantService() {
    return g_variantService.get();
}

// ---- construction and assignment -----------------------------------------------------------

mzComVariantC::mzComVariantC() {
    // A default variant has a real handle with an empty value, unlike a cleared one, which has
    // handle 0; both answer isEmpty with true, but only the first reaches the service on a read.
    make(&m_handle, [](mzIVariantService& s, mzVariantHandle* out) { return s.create(out); });
}

mzComVariantC::mzComVariantC(const mzComVariantC& other) {
    // The copy of a variant without handle has none either, whereas copying an array without
    // handle makes a new empty array.
    if (other.m_handle == 0) {
        return;
    }
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.copy(other.m_handle, out); });
}

// Being noexcept lets containers such as std::vector move their variants when they grow, instead
// of copying each one through the service.
mzComVariantC::mzComVariantC(mzComVariantC&& other) noexcept
    : m_handle(std::exchange(other.m_handle, 0)) {}

mzComVariantC::mzComVariantC(proxyObjectC* object) : mzComVariantC(unknownOf(object)) {}

// The argument's type picks the kind: 5 gives a 32-bit integer, 5.0 a double, true a boolean and
// int64_t{5} a 64-bit integer.
mzComVariantC::mzComVariantC(int32_t value) {
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromInt(&value, out); });
}

mzComVariantC::mzComVariantC(double value) {
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromDouble(&value, out); });
}

mzComVariantC::mzComVariantC(bool value) {
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromBool(value, out); });
}

mzComVariantC::mzComVariantC(int64_t value) {
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromInt64(&value, out); });
}

mzComVariantC::mzComVariantC(const mzComStringC& value) {
    // The service takes the address of a handle, and handle() returns a plain value, so a local is
    // needed. The text object goes on owning the handle.
    const mzStringHandle text = value.handle();
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromString(&text, out); });
}

// The temporary text lives until the constructor delegated to has returned, so its handle is valid
// during fromString.
mzComVariantC::mzComVariantC(const char* text) : mzComVariantC(mzComStringC::fromLatin1(text)) {}

mzComVariantC::mzComVariantC(const char16_t* text) : mzComVariantC(mzComStringC::fromUtf16(text)) {}

mzComVariantC::mzComVariantC(const mzComVariantArrayC& value) {
    const mzVariantArrayHandle array = value.handle();
    make(&m_handle,
         [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromArray(&array, out); });
}

mzComVariantC::mzComVariantC(const mzComPtrT<mzIUnknown>& object) {
    make(&m_handle, [&](mzIVariantService& s, mzVariantHandle* out) {
        return s.fromObject(object.get(), out);
    });
}

mzComVariantC::mzComVariantC(const mzComPtrT<mzIDispatch>& object)
    : mzComVariantC(unknownOf(object)) {}

mzComVariantC::~mzComVariantC() {
    clear();
}

mzComVariantC& mzComVariantC::operator=(const mzComVariantC& other) {
    if (this == &other) {
        return *this;
    }
    // Assigning a variant without handle frees this one's handle too, so both end up in the same
    // state.
    if (other.m_handle == 0) {
        clear();
        return *this;
    }
    setOrMake(
        &m_handle,
        [&](mzIVariantService& s, mzVariantHandle h) { return s.assign(h, other.m_handle); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.copy(other.m_handle, out); });
    return *this;
}

mzComVariantC& mzComVariantC::operator=(mzComVariantC&& other) noexcept {
    // Without this test a self-move would destroy the handle and then take over the 0 that clear
    // leaves, losing the value.
    if (this != &other) {
        clear();
        m_handle = std::exchange(other.m_handle, 0);
    }
    return *this;
}

mzComVariantC& mzComVariantC::operator=(const char* text) {
    // Goes through setString, so an existing handle is kept and only its value changes.
    return setString(mzComStringC::fromLatin1(text));
}

mzComVariantC& mzComVariantC::operator=(const char16_t* text) {
    return setString(mzComStringC::fromUtf16(text));
}

mzComVariantC& mzComVariantC::setInt(int32_t value) {
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setInt(h, value); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromInt(&value, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setDouble(double value) {
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setDouble(h, value); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromDouble(&value, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setBool(bool value) {
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setBool(h, value); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromBool(value, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setInt64(int64_t value) {
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setInt64(h, value); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromInt64(&value, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setString(const mzComStringC& value) {
    const mzStringHandle text = value.handle();
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setString(h, &text); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromString(&text, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setArray(const mzComVariantArrayC& value) {
    const mzVariantArrayHandle array = value.handle();
    setOrMake(
        &m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.setArray(h, &array); },
        [&](mzIVariantService& s, mzVariantHandle* out) { return s.fromArray(&array, out); });
    return *this;
}

mzComVariantC& mzComVariantC::setObject(const mzComPtrT<mzIUnknown>& object) {
    // The raw pointer is only lent for the call; the caller's smart pointer keeps its own
    // reference.
    setOrMake(
        &m_handle,
        [&](mzIVariantService& s, mzVariantHandle h) { return s.setObject(h, object.get()); },
        [&](mzIVariantService& s, mzVariantHandle* out) {
            return s.fromObject(object.get(), out);
        });
    return *this;
}

void mzComVariantC::clear() {
    // Makes clear repeatable: a second call, or the destructor after a clear or a move, finds 0
    // and does nothing.
    if (m_handle == 0) {
        return;
    }
    if (mzIVariantService* service = getVariantService()) {
        (void)service->destroy(&m_handle);
    }
    // Without a service the handle cannot be freed; the variant is without one all the same.
    m_handle = 0;
}

void mzComVariantC::reset() {
    // The old number is forgotten, not freed, so a variant that may own a handle needs clear
    // instead. With 0 stored first, a create that writes nothing leaves a variant without handle.
    m_handle = 0;
    make(&m_handle, [](mzIVariantService& s, mzVariantHandle* out) { return s.create(out); });
}

// Compared with clear, the handle survives, so the next setter works in place instead of making a
// new one.
void mzComVariantC::setEmpty() {
    (void)read(m_handle, [](mzIVariantService& s, mzVariantHandle h) { return s.setEmpty(h); });
}

mzComVariantC mzComVariantC::adoptHandle(mzVariantHandle owned) {
    // Starts without a handle, since one made by the default constructor would be overwritten by
    // the next line and never freed. The argument may be 0, which gives a variant without handle.
    mzComVariantC value{adoptTag{}};
    value.m_handle = owned;
    return value;
}

mzVariantHandle mzComVariantC::detachHandle() {
    // Storing 0 is what passes the ownership on: the destructor then leaves the handle alone.
    // adoptHandle is the way back.
    return std::exchange(m_handle, 0);
}

void setVariantDispatch(mzComVariantC& variant, const mzComPtrT<mzIDispatch>& object) {
    // Uses the same conversion as the constructor from this pointer type, so both ways store the
    // object's mzIUnknown.
    variant.setObject(unknownOf(object));
}

// ---- reads ----------------------------------------------------------------------------------

uint32_t mzComVariantC::toBool(bool* out) const {
    // The out pointer goes to the service as it is, here and in the other scalar and object reads;
    // only the text and array reads test it for null themselves.
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.toBool(h, out); });
}

uint32_t mzComVariantC::toInt(int32_t* out) const {
    return read(m_handle, [&](mzIVariantService& s, mzVariantHandle h) { return s.toInt(h, out); });
}

uint32_t mzComVariantC::toInt64(int64_t* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.toInt64(h, out); });
}

uint32_t mzComVariantC::toDouble(double* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.toDouble(h, out); });
}

uint32_t mzComVariantC::toString(mzComStringC* out) const {
    return readVariantText(m_handle, out,
                           [](mzIVariantService& s, mzVariantHandle h, mzStringHandle* text) {
                               return s.toString(h, text);
                           });
}

uint32_t mzComVariantC::toArray(mzComVariantArrayC* out) const {
    return readArray(m_handle, out,
                     [](mzIVariantService& s, mzVariantHandle h, mzVariantArrayHandle* a) {
                         return s.toArray(h, a);
                     });
}

// The template getObject builds on this read: it empties its own out pointer, reads the object
// here and then asks it for the wanted interface.
uint32_t mzComVariantC::toObject(mzComPtrT<mzIUnknown>* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.toObject(h, out); });
}

uint32_t mzComVariantC::getBool(bool* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.getBool(h, out); });
}

uint32_t mzComVariantC::getInt(int32_t* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.getInt(h, out); });
}

uint32_t mzComVariantC::getInt64(int64_t* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.getInt64(h, out); });
}

uint32_t mzComVariantC::getDouble(double* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.getDouble(h, out); });
}

uint32_t mzComVariantC::getString(mzComStringC* out) const {
    return readVariantText(m_handle, out,
                           [](mzIVariantService& s, mzVariantHandle h, mzStringHandle* text) {
                               return s.getString(h, text);
                           });
}

uint32_t mzComVariantC::getArray(mzComVariantArrayC* out) const {
    return readArray(m_handle, out,
                     [](mzIVariantService& s, mzVariantHandle h, mzVariantArrayHandle* a) {
                         return s.getArray(h, a);
                     });
}

uint32_t mzComVariantC::getObject(mzComPtrT<mzIUnknown>* out) const {
    return read(m_handle,
                [&](mzIVariantService& s, mzVariantHandle h) { return s.getObject(h, out); });
}

// ---- tests and text forms -------------------------------------------------------------------

bool mzComVariantC::isEmpty() const {
    // A variant without handle counts as empty only because kind answers 0 for it, so this test
    // relies on the Empty kind being 0.
    return kind() == static_cast<int32_t>(mzVariantKindE::Empty);
}

int32_t mzComVariantC::kind() const {
    // The starting value is also the answer when the read fails, so a failure cannot be told from
    // kind 0 here.
    int32_t answer = 0;
    (void)read(m_handle,
               [&](mzIVariantService& s, mzVariantHandle h) { return s.kind(h, &answer); });
    return answer;
}

bool mzComVariantC::isArray() const {
    return test(m_handle, [](mzIVariantService& s, mzVariantHandle h, bool* answer) {
        return s.isArray(h, answer);
    });
}

bool mzComVariantC::isNumeric() const {
    return test(m_handle, [](mzIVariantService& s, mzVariantHandle h, bool* answer) {
        return s.isNumeric(h, answer);
    });
}

bool mzComVariantC::equals(const mzComVariantC& other, uint8_t flag) const {
    // Without a handle on the left the answer is false before the service is asked. Two cleared
    // variants are therefore unequal, and a cleared variant is unequal even to itself; use isEmpty
    // to recognise one.
    return test(m_handle, [&](mzIVariantService& s, mzVariantHandle h, bool* answer) {
        return s.equals(h, other.m_handle, flag, answer);
    });
}

mzComStringC mzComVariantC::valueText() const {
    return textForm(m_handle, [](mzIVariantService& s, mzVariantHandle h, mzStringHandle* out) {
        return s.valueText(h, out);
    });
}

mzComStringC mzComVariantC::typeName() const {
    return textForm(m_handle, [](mzIVariantService& s, mzVariantHandle h, mzStringHandle* out) {
        return s.typeName(h, out);
    });
}

mzComStringC mzComVariantC::displayText() const {
    return textForm(m_handle, [](mzIVariantService& s, mzVariantHandle h, mzStringHandle* out) {
        return s.displayText(h, out);
    });
}

// ---- custom value types ---------------------------------------------------------------------

mzComVariantC mzComVariantC::fromCustom(uint32_t typeId, const void* value) {
    // Starting without handle sends setCustom down its path that makes a new one. The code is
    // dropped, so a failure shows as a result whose handle() is 0.
    mzComVariantC made{adoptTag{}};
    (void)made.setCustom(typeId, value);
    return made;
}

uint32_t mzComVariantC::setCustom(uint32_t typeId, const void* value) {
    mzIVariantService* service = getVariantService();
    if (service == nullptr) {
        return 1;
    }
    // An existing handle is changed in place, and what a failed call leaves in it is up to the
    // service. Without one, the value is built aside below, so a failure leaves this variant as it
    // was.
    if (m_handle != 0) {
        return service->setCustom(m_handle, typeId, &mzComGetEngineRemote, value);
    }
    mzVariantHandle made = 0;
    if (service->create(&made) != 0) {
        return 1;
    }
    // Owns the new handle from here on, so a failing setCustom frees it when the function returns.
    // The plain number in made stays usable meanwhile, because fresh still holds it.
    mzComVariantC fresh = adoptHandle(made);
    const uint32_t code = service->setCustom(made, typeId, &mzComGetEngineRemote, value);
    // Only a complete value is taken over. The move finds handle 0 in this variant, so it has
    // nothing to free.
    if (code == 0) {
        *this = std::move(fresh);
    }
    return code;
}

// The service writes through an untyped pointer, so value must point to an object of the type
// registered under typeId; nothing here can check that.
uint32_t mzComVariantC::getCustom(uint32_t typeId, void* value) const {
    return read(m_handle, [&](mzIVariantService& s, mzVariantHandle h) {
        return s.getCustom(h, typeId, &mzComGetEngineRemote, value);
    });
}

uint32_t mzComVariantC::registerCustomType(mzComCustomTypeS* type) {
    mzIVariantService* service = getVariantService();
    // The failure answer is 0, not the 1 used for codes, because the result is an id and 0 means
    // not registered.
    return service != nullptr ? service->registerCustomType(&mzComGetEngineRemote, type) : 0;
}

uint32_t mzComVariantC::ensureCustomType(mzComCustomTypeS* type) {
    // The service writes the id with an atomic store, so the test needs no lock once it is set.
    const uint32_t id = std::atomic_ref<uint32_t>(type->typeId).load(std::memory_order_acquire);
    // The usual path once the record is registered. The acquire load pairs with the service's
    // store, and since atomic_ref is used, other threads' accesses to the id must be atomic as
    // well while calls may race.
    if (id != 0) {
        return id;
    }
    // One lock serves all records, so first registrations of different types also wait for each
    // other. It is held until registerCustomType has returned.
    mzCriticalSectionGuardC guard(&g_customTypeLock);
    // The id may have been set while waiting. Example: two threads both read 0; the first takes
    // the lock and registers the record as 7; the second then reads 7 here and returns it without
    // registering again.
    const uint32_t again = std::atomic_ref<uint32_t>(type->typeId).load(std::memory_order_acquire);
    // If registration fails and the id stays 0, a later call tries again, since nothing records
    // the failure.
    return again != 0 ? again : registerCustomType(type);
}
