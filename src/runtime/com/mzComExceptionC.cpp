// This module's error objects, their chains and the rendering of a chain as text.
#include "runtime/com/mzComExceptionC.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

bool contains(const std::vector<mzIException*>& chain, mzIException* error) {
    return std::find(chain.begin(), chain.end(), error) != chain.end();
}

// The errors of a chain from head inwards, in order. head itself is not referenced, so this
// also works on an error that nobody holds yet. A chain made elsewhere that returns to an
// earlier error ends at the repetition.
std::vector<mzIException*> chainOf(mzIException* head) {
    std::vector<mzIException*> chain{head};
    mzComPtrT<mzIException> current;
    (void)head->getInner(current);
    while (current.isValid() && !contains(chain, current.get())) {
        chain.push_back(current.get());
        mzComPtrT<mzIException> inner;
        (void)current->getInner(inner);
        current = std::move(inner);
    }
    return chain;
}

bool sharesAnError(const std::vector<mzIException*>& left,
                   const std::vector<mzIException*>& right) {
    return std::any_of(left.begin(), left.end(),
                       [&right](mzIException* error) { return contains(right, error); });
}

} // namespace

mzComExceptionC::mzComExceptionC(const mzComTextC& source, const mzComTextC& description,
                                 const mzComPtrT<mzIException>& inner)
    : mzComExceptionC(1, source, description, inner) {}

mzComExceptionC::mzComExceptionC(int32_t code, const mzComTextC& source,
                                 const mzComTextC& description,
                                 const mzComPtrT<mzIException>& inner)
    : m_code(code), m_description(description), m_source(source), m_inner(inner) {}

uint32_t mzComExceptionC::source(mzComTextC& out) {
    out = m_source;
    return 0;
}

uint32_t mzComExceptionC::description(mzComTextC& out) {
    out = m_description;
    return 0;
}

uint32_t mzComExceptionC::getInner(mzComCellS& out) {
    mzComCellAssign(out, m_inner.get());
    return 0;
}

uint32_t mzComExceptionC::setInner(mzIUnknown* error) {
    if (error == nullptr) {
        return 0;
    }
    mzComPtrT<mzIException> attached;
    if (error->QueryInterface(mzIIDSOf<mzIException>(), attached) != 0 || !attached.isValid()) {
        return 0;
    }
    // Attaching an error that is already in this chain, or whose own chain leads into it,
    // would make the chain endless.
    if (sharesAnError(chainOf(this), chainOf(attached.get()))) {
        return 0;
    }
    if (m_inner.isValid()) {
        return m_inner->setInner(attached.get());
    }
    m_inner = attached;
    return 0;
}

uint32_t mzComExceptionC::code(int32_t& out) {
    out = m_code;
    return 0;
}

void makeException(mzComCellS& out, const mzComTextC& source, const mzComTextC& description,
                   const mzComPtrT<mzIException>& inner) {
    mzComCellReset(out);
    try {
        mzComCellAssign(
            out, static_cast<mzIException*>(new mzComExceptionC(source, description, inner)));
    } catch (const std::bad_alloc&) {
        // No memory for the object or its texts: the caller's cell stays empty, which is how
        // a missing error object is reported.
    }
}

mzComTextC mzComExceptionToString(const mzComPtrT<mzIException>& error,
                                  const mzComTextC& separator) {
    mzComTextC text;
    std::vector<mzIException*> rendered;
    mzComPtrT<mzIException> current(error);
    // An error chain made elsewhere may return to an earlier error; rendering stops there.
    while (current.isValid() && !contains(rendered, current.get())) {
        rendered.push_back(current.get());
        mzComTextC source;
        mzComTextC description;
        (void)current->source(source);
        (void)current->description(description);
        text += separator;
        text += source;
        text += separator;
        text += description;
        mzComPtrT<mzIException> inner;
        (void)current->getInner(inner);
        current = std::move(inner);
    }
    return text;
}
