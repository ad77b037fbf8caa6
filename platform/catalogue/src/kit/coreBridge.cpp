// The catalogue's access to the shared core library: the library opened by path (the very file
// the plug-in's binder opens, so both use one engine), its services, and the conversions of
// values to and from the services' handles.

#include "internal/coreBridge.h"

#include "kivocat/ScriptObject.h"
#include "kivocore/mzIByteReceiver.h"
#include "kivocore/mzIException.h"
#include "os/osLibrary.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace kivocat::internal {

namespace {

struct coreS {
    std::mutex m_mutex;
    void* m_module = nullptr;
    mzIStringService* m_strings = nullptr;
    mzIVariantService* m_variants = nullptr;
    mzIVariantArrayService* m_arrays = nullptr;
    mzComGetEngineRemoteFn m_engine = nullptr;
};

coreS& core() {
    static coreS* const instance = new coreS;
    return *instance;
}

std::atomic<bool> g_open{false};

// Collects the units a string export hands over; lives on the caller's stack.
class unitsReceiverC final : public mzIWCharReceiver {
public:
    uint32_t QueryInterface(const mzIIDS&, mzComCellS&) override { return 1; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t append(const char16_t* data, int32_t length) override {
        if (data != nullptr && length > 0) {
            m_units.append(data, size_t(length));
        }
        return 0;
    }
    std::u16string m_units;
};

// An error object of the catalogue: its record fixed at construction.
class errorObjectC final : public mzIException {
public:
    explicit errorObjectC(errorS error) : m_error(std::move(error)) {}

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        const std::string name(iid.name,
                               iid.length == 0 ? std::char_traits<char>::length(iid.name) : 0);
        if (name != "mzIUnknown" && name != "mzIException") {
            return 1;
        }
        AddRef();
        replaceInCell(out, this);
        return 0;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override {
        const uint32_t count = --m_count;
        if (count == 0) {
            delete this;
        }
        return count;
    }
    uint32_t source(std::u16string& out) override {
        out = m_error.source;
        return 0;
    }
    uint32_t description(std::u16string& out) override {
        out = m_error.description;
        return 0;
    }
    uint32_t getInner(mzComCellS& out) override {
        if (out.pointer != nullptr) {
            std::exchange(out.pointer, nullptr)->Release();
        }
        return 0;
    }
    uint32_t setInner(mzIUnknown*) override { return 1; }
    uint32_t code(int32_t& out) override {
        out = m_error.code;
        return 0;
    }

private:
    virtual ~errorObjectC() = default;

    errorS m_error;
    std::atomic<uint32_t> m_count{1};
};

template <class I> I* service(void* module, const char* symbol) {
    using getterT = void (*)(I**);
    auto getter = reinterpret_cast<getterT>(osLibrarySymbol(module, symbol));
    I* out = nullptr;
    if (getter != nullptr) {
        getter(&out);
    }
    return out;
}

} // namespace

std::string openCore(const std::string& path) {
    std::lock_guard guard(core().m_mutex);
    if (g_open.load()) {
        return {};
    }
    std::string error;
    void* module = osLoadLibrary(path, &error);
    if (module == nullptr) {
        return "cannot open the core library " + path + ": " + error;
    }
    coreS& c = core();
    c.m_strings = service<mzIStringService>(module, "getStringService");
    c.m_variants = service<mzIVariantService>(module, "getVariantService");
    c.m_arrays = service<mzIVariantArrayService>(module, "getVariantArrayService");
    c.m_engine =
        reinterpret_cast<mzComGetEngineRemoteFn>(osLibrarySymbol(module, "mzComGetEngineRemote"));
    if (c.m_strings == nullptr || c.m_variants == nullptr || c.m_arrays == nullptr ||
        c.m_engine == nullptr) {
        return "the core library " + path + " lacks its services";
    }
    c.m_module = module; // kept open for the life of the process
    g_open.store(true);
    return {};
}

bool coreOpen() {
    return g_open.load();
}

void* coreSymbol(const char* name) {
    return coreOpen() ? osLibrarySymbol(core().m_module, name) : nullptr;
}

mzIStringService* strings() {
    return core().m_strings;
}

mzIVariantService* variants() {
    return core().m_variants;
}

mzIVariantArrayService* arrays() {
    return core().m_arrays;
}

bool engine(mzComCellS& out) {
    return coreOpen() && core().m_engine(&out) == 0 && out.pointer != nullptr;
}

std::u16string readText(mzStringHandle text) {
    if (text == 0 || !coreOpen()) {
        return {};
    }
    unitsReceiverC receiver;
    (void)strings()->toUtf16(text, &receiver);
    return std::move(receiver.m_units);
}

mzStringHandle makeText(const std::u16string& units) {
    mzStringHandle text = 0;
    (void)strings()->fromUtf16(units.data(), int32_t(units.size()), &text);
    return text;
}

void freeText(mzStringHandle* text) {
    if (*text != 0) {
        (void)strings()->destroy(text);
    }
}

variantC readVariant(mzVariantHandle variant) {
    if (variant == 0 || !coreOpen()) {
        return {};
    }
    int32_t kind = 0;
    (void)variants()->kind(variant, &kind);
    switch (mzVariantKindE(kind)) {
    case mzVariantKindE::Bool: {
        bool value = false;
        (void)variants()->getBool(variant, &value);
        return variantC::ofBool(value);
    }
    case mzVariantKindE::Int: {
        int32_t value = 0;
        (void)variants()->getInt(variant, &value);
        return variantC(value);
    }
    case mzVariantKindE::Int64: {
        int64_t value = 0;
        (void)variants()->getInt64(variant, &value);
        return variantC::ofI8(value);
    }
    case mzVariantKindE::Double: {
        double value = 0;
        (void)variants()->getDouble(variant, &value);
        return variantC(value);
    }
    case mzVariantKindE::String: {
        mzStringHandle text = 0;
        (void)variants()->getString(variant, &text);
        variantC value(readText(text));
        freeText(&text);
        return value;
    }
    case mzVariantKindE::Array: {
        mzVariantArrayHandle array = 0;
        (void)variants()->getArray(variant, &array);
        variantC value(readArray(array));
        freeArray(&array);
        return value;
    }
    case mzVariantKindE::Object: {
        mzComCellS object;
        (void)variants()->getObject(variant, &object);
        variantC value(object.pointer);
        if (object.pointer != nullptr) {
            object.pointer->Release();
        }
        return value;
    }
    case mzVariantKindE::Empty:
    case mzVariantKindE::Custom:
        // A custom value has no form in the catalogue; it reads as its text.
        break;
    }
    if (mzVariantKindE(kind) == mzVariantKindE::Custom) {
        mzStringHandle text = 0;
        (void)variants()->valueText(variant, &text);
        variantC value(readText(text));
        freeText(&text);
        return value;
    }
    return {};
}

namespace {

// A new variant handle holding value; 0 on failure.
mzVariantHandle newVariant(const variantC& value) {
    mzVariantHandle made = 0;
    switch (value.kind()) {
    case kindE::Empty:
        (void)variants()->create(&made);
        break;
    case kindE::Bool:
        (void)variants()->fromBool(value.boolean(), &made);
        break;
    case kindE::I4: {
        const int32_t integer = value.i4();
        (void)variants()->fromInt(&integer, &made);
        break;
    }
    case kindE::I8: {
        const int64_t integer = value.i8();
        (void)variants()->fromInt64(&integer, &made);
        break;
    }
    case kindE::R8: {
        const double real = value.real();
        (void)variants()->fromDouble(&real, &made);
        break;
    }
    case kindE::Str: {
        mzStringHandle text = makeText(value.text());
        (void)variants()->fromString(&text, &made);
        freeText(&text);
        break;
    }
    case kindE::Arr: {
        mzVariantArrayHandle array = makeArray(value.elements());
        (void)variants()->fromArray(&array, &made);
        freeArray(&array);
        break;
    }
    case kindE::Obj:
        (void)variants()->fromObject(value.object(), &made);
        break;
    }
    return made;
}

} // namespace

bool writeVariant(const variantC& value, mzVariantHandle* cell) {
    if (cell == nullptr || !coreOpen()) {
        return false;
    }
    mzVariantHandle made = newVariant(value);
    if (made == 0) {
        return false;
    }
    if (*cell == 0) {
        *cell = made;
        return true;
    }
    const bool assigned = variants()->assign(*cell, made) == 0;
    (void)variants()->destroy(&made);
    return assigned;
}

std::vector<variantC> readArray(mzVariantArrayHandle array) {
    std::vector<variantC> values;
    int32_t count = 0;
    if (array == 0 || !coreOpen() || arrays()->count(array, &count) != 0) {
        return values;
    }
    for (int32_t i = 0; i < count; ++i) {
        mzVariantHandle element = 0;
        (void)arrays()->getElement(array, i, &element);
        values.push_back(readVariant(element));
        if (element != 0) {
            (void)variants()->destroy(&element);
        }
    }
    return values;
}

mzVariantArrayHandle makeArray(const std::vector<variantC>& values) {
    mzVariantArrayHandle array = 0;
    (void)arrays()->create(&array);
    for (const variantC& value : values) {
        mzVariantHandle element = newVariant(value);
        (void)arrays()->append(array, &element);
        if (element != 0) {
            (void)variants()->destroy(&element);
        }
    }
    return array;
}

void freeArray(mzVariantArrayHandle* array) {
    if (*array != 0) {
        (void)arrays()->destroy(array);
    }
}

void putError(const errorS& error, mzComCellS& cell) {
    mzIUnknown* old = std::exchange(cell.pointer, new errorObjectC(error));
    if (old != nullptr) {
        old->Release();
    }
}

uint32_t invokeObject(mzIUnknown* object, std::u16string_view member, uint32_t flags,
                      const std::vector<variantC>& args, variantC* result,
                      std::optional<errorS>* error) {
    mzComCellS dispatch;
    if (object == nullptr || object->QueryInterface(mzIIDS("mzIDispatch"), dispatch) != 0) {
        *error = errorS{1, u"catalogue", u"not an object called by name"};
        return 1;
    }
    mzStringHandle name = makeText(std::u16string(member));
    mzVariantArrayHandle array = makeArray(args);
    mzVariantHandle answer = 0;
    mzComCellS failure;
    const uint32_t status = static_cast<mzIDispatch*>(dispatch.pointer)
                                ->invokeByName(reinterpret_cast<const mzComStringC&>(name), flags,
                                               reinterpret_cast<const mzComVariantArrayC&>(array),
                                               reinterpret_cast<mzComVariantC&>(answer), failure);
    *result = readVariant(answer);
    if (answer != 0) {
        (void)variants()->destroy(&answer);
    }
    if (failure.pointer != nullptr) {
        *error = readError(failure.pointer);
        failure.pointer->Release();
    }
    freeArray(&array);
    freeText(&name);
    dispatch.pointer->Release();
    return status;
}

errorS readError(mzIUnknown* error) {
    errorS record{1, u"", u""};
    mzComCellS exception;
    if (error == nullptr || error->QueryInterface(mzIIDS("mzIException"), exception) != 0) {
        return record;
    }
    auto* e = static_cast<mzIException*>(exception.pointer);
    (void)e->code(record.code);
    (void)e->source(record.source);
    (void)e->description(record.description);
    exception.pointer->Release();
    return record;
}

} // namespace kivocat::internal
