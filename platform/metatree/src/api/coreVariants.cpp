// Mapping the values of variant tokens to and from variants of the core library's variant
// service (see internal/coreVariants.h).

#include "internal/coreVariants.h"

#include "internal/coreStrings.h"

#include "kivocore/mzIVariantService.h"

#include <cstdint>
#include <string>

namespace metatreeApi {

namespace {

mzIVariantService* requireVariantService() {
    static mzIVariantService* const service =
        bindCoreService<mzIVariantService>("getVariantService");
    if (service == nullptr) {
        throw textErrorC("the core library's variant service is not available");
    }
    return service;
}

void check(uint32_t status, const char* what) {
    if (status != 0) {
        throw textErrorC(what);
    }
}

// A text of the string service for the length of one call.
class scratchTextC {
public:
    scratchTextC() = default;
    scratchTextC(const scratchTextC&) = delete;
    scratchTextC& operator=(const scratchTextC&) = delete;
    ~scratchTextC() {
        if (m_handle != 0 && coreStringService() != nullptr) {
            (void)coreStringService()->destroy(&m_handle);
        }
    }
    mzStringHandle m_handle = 0;
};

template <class T, class Read> T readAs(mzVariantHandle variant, Read read) {
    T value{};
    check(read(variant, &value), "the variant service cannot read a variant");
    return value;
}

void write(mzIVariantService* service, mzVariantHandle variant,
           const metatree::treeVariantC& value) {
    using metatree::variantTypeE;
    const char* refused = "the variant service refused a value";
    switch (value.type()) {
    case variantTypeE::Empty:
    case variantTypeE::Null:
        check(service->setEmpty(variant), refused);
        return;
    case variantTypeE::Bool:
        check(service->setBool(variant, value.asBool()), refused);
        return;
    case variantTypeE::I4:
        check(service->setInt(variant, static_cast<int32_t>(value.asInteger())), refused);
        return;
    case variantTypeE::I8:
        check(service->setInt64(variant, value.asInteger()), refused);
        return;
    case variantTypeE::R8:
    case variantTypeE::Date:
        check(service->setDouble(variant, value.asReal()), refused);
        return;
    case variantTypeE::Cy:
        check(service->setDouble(variant, static_cast<double>(value.asInteger()) / 10000.0),
              refused);
        return;
    case variantTypeE::Str: {
        scratchTextC text;
        putText(&text.m_handle, value.asText());
        check(service->setString(variant, &text.m_handle), refused);
        return;
    }
    }
}

} // namespace

metatree::treeVariantC readVariant(metaTreeVariantHandle variant) {
    using metatree::treeVariantC;
    if (variant == 0) {
        return treeVariantC();
    }
    mzIVariantService* service = requireVariantService();
    const auto kind = static_cast<mzVariantKindE>(readAs<int32_t>(
        variant, [&](mzVariantHandle v, int32_t* out) { return service->kind(v, out); }));
    switch (kind) {
    case mzVariantKindE::Bool:
        return treeVariantC::makeBool(readAs<bool>(
            variant, [&](mzVariantHandle v, bool* out) { return service->getBool(v, out); }));
    case mzVariantKindE::Int:
        return treeVariantC::makeI4(readAs<int32_t>(
            variant, [&](mzVariantHandle v, int32_t* out) { return service->getInt(v, out); }));
    case mzVariantKindE::Int64:
        return treeVariantC::makeI8(readAs<int64_t>(
            variant, [&](mzVariantHandle v, int64_t* out) { return service->getInt64(v, out); }));
    case mzVariantKindE::Double:
        return treeVariantC::makeR8(readAs<double>(
            variant, [&](mzVariantHandle v, double* out) { return service->getDouble(v, out); }));
    case mzVariantKindE::String: {
        scratchTextC text;
        check(service->getString(variant, &text.m_handle),
              "the variant service cannot read a text");
        return treeVariantC::makeStr(readText(text.m_handle));
    }
    case mzVariantKindE::Empty:
    case mzVariantKindE::Array:
    case mzVariantKindE::Object:
    case mzVariantKindE::Custom:
        return treeVariantC();
    }
    return treeVariantC();
}

void putVariant(metaTreeVariantHandle* cell, const metatree::treeVariantC& value) {
    if (cell == nullptr) {
        throw textErrorC("no variant to write to");
    }
    mzIVariantService* service = requireVariantService();
    if (*cell != 0) {
        write(service, *cell, value);
        return;
    }
    mzVariantHandle made = 0;
    check(service->create(&made), "the variant service cannot make a variant");
    try {
        write(service, made, value);
    } catch (...) {
        (void)service->destroy(&made);
        throw;
    }
    *cell = made;
}

} // namespace metatreeApi
