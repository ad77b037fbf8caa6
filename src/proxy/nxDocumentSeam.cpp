// The seam between the NX root and the NX documents: filled with the NX document.

#include "proxy/nxDocumentSeam.h"

#include "proxy/model/Document.h"

#include <optional>

namespace KivoCadProxies::UGNX {

namespace {

// The built seam: the NX document over the part tag.
constexpr documentSeamS kBuiltSeam{&newDocument, &documentTag};

std::optional<documentSeamS>& installedSeam() {
    static std::optional<documentSeamS> seam;
    return seam;
}

} // namespace

documentSeamS documentSeam() {
    return installedSeam().value_or(kBuiltSeam);
}

documentSeamS builtDocumentSeam() {
    return kBuiltSeam;
}

documentSeamS installDocumentSeam(const documentSeamS& seam) {
    const documentSeamS previous = documentSeam();
    installedSeam() = seam;
    return previous;
}

} // namespace KivoCadProxies::UGNX
