// The seam between the NX root and the NX documents: how the root turns a part tag into a new
// document it hands out, and a document it is given back into its part tag. The NX document
// (model/Document.h) fills it; a seam left empty (by a test) makes the root's document hooks
// fail "Not built: " + their operation.
#pragma once

#include "proxies/cadDocumentC.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// A new NX document over the part tag, with one reference.
using newDocumentFn = ProxyPtrT<cadDocumentC> (*)(tag_t part);
/// The part tag of an NX document of this module; 0 for anything else (a script document, an
/// empty pointer, another module's object).
using documentPartFn = tag_t (*)(const ProxyPtrT<cadDocumentC>& document);

/// The two functions of the seam; both null in an empty one.
struct documentSeamS {
    newDocumentFn m_newDocument = nullptr;
    documentPartFn m_partOf = nullptr;

    bool isFilled() const { return m_newDocument != nullptr && m_partOf != nullptr; }
};

/// The seam the root's hooks use: the one a test installed, else the built one (the NX
/// document). The calling thread of the root.
documentSeamS documentSeam();
/// The built seam: newDocument and documentTag of the NX document.
documentSeamS builtDocumentSeam();
/// For tests: the seam the hooks use from now on, as given (an empty one leaves the hooks
/// failing); answers the seam in use before.
documentSeamS installDocumentSeam(const documentSeamS& seam);

} // namespace KivoCadProxies::UGNX
