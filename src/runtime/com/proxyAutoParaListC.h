// The argument list of a call by name into a script object (proxyAutoParaListC): one entry per
// argument, read by index by the method stubs, which remembers the last index asked for; and
// the type names and text form of stub signatures for error reports.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyClassInfo.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

/// The arguments of one call: built by the call entry (or its default-member fallbacks), read
/// by any number of stubs, finished once. Lists of up to kInlineEntries arguments keep their
/// entries inside the list (no heap block). Not copyable; one thread at a time.
class proxyAutoParaListC {
public:
    static constexpr int32_t kInlineEntries = 4;

    /// No entries; last read -1.
    proxyAutoParaListC();
    /// One entry per element of arguments, each holding a copy of the element; last read -1.
    explicit proxyAutoParaListC(const mzComVariantArrayC& arguments);
    /// Deletes the hooks of entries not finished (without running them) and the entries.
    ~proxyAutoParaListC();
    proxyAutoParaListC(const proxyAutoParaListC&) = delete;
    proxyAutoParaListC& operator=(const proxyAutoParaListC&) = delete;

    int32_t count() const { return m_count; }
    /// Records index as the last read (also when it is out of range); the entry of index, or
    /// throws proxyAutoTypeCastExceptionC when index is not in 0..count-1.
    proxyAutoTypeCastC& at(int32_t index);
    /// The last index at asked for, -1 when none; never reset between candidates of a call.
    int32_t lastRead() const { return m_lastRead; }
    /// The entry of index without recording a read (index must be in range).
    const proxyAutoTypeCastC& entry(int32_t index) const { return m_entries[index]; }

    /// out := a new array of the entries' values from index first on: unchanged (mode 0), after
    /// resolveWrappedValue (mode 1) or after resolveDefaultValue (mode 2); other modes copy as
    /// mode 0. Returns out.
    mzComVariantArrayC& toVariantArray(mzComVariantArrayC& out, int32_t mode = 0,
                                       int32_t first = 0) const;

    /// Ends the call: runs and deletes each entry's hook in order, stopping at the first that
    /// fails (the hooks behind it are deleted without running), then frees every entry (count
    /// 0). Throws proxyAutoTypeCastExceptionC after freeing when a hook failed.
    void finish();
    /// The hook loop of finish without freeing the entries; false when a hook failed.
    bool runHooks();
    /// True when an entry has a post-call hook (finish can fail only then).
    bool hasHooks() const;

private:
    void release();

    int32_t m_count = 0;
    proxyAutoTypeCastC* m_entries = nullptr; // m_inline or a heap block
    int32_t m_lastRead = -1;
    alignas(proxyAutoTypeCastC) std::byte m_inline[kInlineEntries * sizeof(proxyAutoTypeCastC)];
};

// ---- signatures ---------------------------------------------------------------------------

/// The report name of a signature entry (the type behind the pointer descriptor): "int",
/// "double", "string", "object" (counted dispatch or unknown pointers, script objects), "any"
/// (an argument taken unconverted), "list of any" (the whole list); else the short type name
/// of the pointer type itself ("bool*", "mzComVariantArrayC*").
mzComStringC proxySignatureTypeName(const std::type_info& descriptor);

/// A signature as the candidate list shows it: the result's type name, a space, name, "(",
/// the parameters' type names separated by ",", ")"; an empty list gives only ")".
mzComStringC proxySignatureText(proxySignature signature, const mzComStringC& name);

/// The signature of a row, asked from its stub in describe mode (null for a null stub).
proxySignature proxyRowSignature(const proxyMethodEntry& row);
