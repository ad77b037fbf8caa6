// The argument list of calls by name into script objects, and the report names and text form
// of stub signatures.

#include "runtime/com/proxyAutoParaListC.h"

#include "runtime/com/mzComTypeLookupCache.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"

#include <new>

proxyAutoParaListC::proxyAutoParaListC() = default;

proxyAutoParaListC::proxyAutoParaListC(const mzComVariantArrayC& arguments) {
    const int32_t count = arguments.count();
    if (count <= 0) {
        return;
    }
    void* block = count <= kInlineEntries ? static_cast<void*>(m_inline)
                                          : ::operator new(sizeof(proxyAutoTypeCastC) * count);
    m_entries = static_cast<proxyAutoTypeCastC*>(block);
    // Each entry adopts the element copy the array hands out, so an argument costs one copy.
    for (; m_count < count; ++m_count) {
        new (&m_entries[m_count]) proxyAutoTypeCastC(arguments[m_count]);
    }
}

proxyAutoParaListC::~proxyAutoParaListC() {
    release();
}

proxyAutoTypeCastC& proxyAutoParaListC::at(int32_t index) {
    m_lastRead = index;
    if (index < 0 || index >= m_count) {
        throwTypeCastError();
    }
    return m_entries[index];
}

mzComVariantArrayC& proxyAutoParaListC::toVariantArray(mzComVariantArrayC& out, int32_t mode,
                                                       int32_t first) const {
    out = mzComVariantArrayC();
    for (int32_t i = first < 0 ? 0 : first; i < m_count; ++i) {
        const mzComVariantC& value = m_entries[i].m_value;
        switch (mode) {
        case 1:
            (void)out.append(resolveWrappedValue(value));
            break;
        case 2:
            (void)out.append(resolveDefaultValue(value));
            break;
        default:
            (void)out.append(value);
            break;
        }
    }
    return out;
}

bool proxyAutoParaListC::hasHooks() const {
    for (int32_t i = 0; i < m_count; ++i) {
        if (m_entries[i].m_hook != nullptr) {
            return true;
        }
    }
    return false;
}

bool proxyAutoParaListC::runHooks() {
    for (int32_t i = 0; i < m_count; ++i) {
        if (!m_entries[i].finishHook()) {
            return false;
        }
    }
    return true;
}

void proxyAutoParaListC::finish() {
    const bool finished = runHooks();
    release();
    if (!finished) {
        throwTypeCastError();
    }
}

void proxyAutoParaListC::release() {
    for (int32_t i = 0; i < m_count; ++i) {
        // A hook left behind a failed one (or by a call that ended by an exception) is not run,
        // but the entry owns it, so it goes with the entry.
        delete m_entries[i].m_hook;
        m_entries[i].m_hook = nullptr;
        // The entries were made as proxyAutoTypeCastC: no call through the virtual table.
        m_entries[i].proxyAutoTypeCastC::~proxyAutoTypeCastC();
    }
    if (m_count > kInlineEntries) {
        ::operator delete(m_entries);
    }
    m_count = 0;
    m_entries = nullptr;
}

mzIDispatchC proxyArgT<mzIDispatchC>::read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
    // Both passes read strictly: only an object that can be called by name fits.
    const mzComVariantC value = resolveWrappedValue(list.at(i).m_value);
    mzComPtrT<mzIUnknown> object;
    if (value.getObject(&object) != 0 || !object.isValid()) {
        throwTypeCastError();
    }
    mzIDispatchC dispatch(object);
    if (!dispatch.isValid()) {
        throwTypeCastError();
    }
    return dispatch;
}

// ---- signatures ---------------------------------------------------------------------------

mzComStringC proxySignatureTypeName(const std::type_info& descriptor) {
    struct knownS {
        const std::type_info& m_descriptor;
        const char* m_name;
    };
    // clang-format off
    static const knownS kKnown[] = {
        {typeid(int32_t*),                "int"},
        {typeid(double*),                 "double"},
        {typeid(mzComStringC*),           "string"},
        {typeid(mzIDispatchC*),           "object"},
        {typeid(mzComPtrT<mzIDispatch>*), "object"},
        {typeid(mzComPtrT<mzIUnknown>*),  "object"},
        {typeid(proxyObjectC**),          "object"},
        {typeid(proxyAutoTypeCastC**),    "any"},
        {typeid(proxyAutoParaListC**),    "list of any"},
    };
    // clang-format on
    for (const knownS& known : kKnown) {
        if (known.m_descriptor == descriptor) {
            return mzComStringC(known.m_name);
        }
    }
    // The report names any other type by the short name of the descriptor, the pointer type
    // ("bool*").
    const mzComTextC name = mzComTypeLookupCache::lookup(descriptor);
    return mzComStringC(name.c_str());
}

mzComStringC proxySignatureText(proxySignature signature, const mzComStringC& name) {
    if (signature == nullptr || signature[0] == nullptr) {
        return mzComStringC(")");
    }
    mzComStringC text = proxySignatureTypeName(*signature[0]) + " " + name + "(";
    for (proxySignature parameter = signature + 1; *parameter != nullptr; ++parameter) {
        if (parameter != signature + 1) {
            text += ",";
        }
        text += proxySignatureTypeName(**parameter);
    }
    return text + ")";
}

proxySignature proxyRowSignature(const proxyMethodEntry& row) {
    if (row.m_stub == nullptr) {
        return nullptr;
    }
    proxyAutoParaListC noArguments;
    proxyAutoTypeCastC holder(mzComVariantC::adoptHandle(0));
    proxySignature signature = nullptr;
    row.m_stub(nullptr, noArguments, holder, &signature, false);
    return signature;
}
