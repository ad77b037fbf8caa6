// The seam between the NX root and the NX documents.

#include "proxy/nxDocumentSeam.h"

namespace KivoCadProxies::UGNX {

namespace {

// The built seam: empty until the NX documents exist.
constexpr documentSeamS kBuiltSeam{};

documentSeamS& installedSeam() {
    static documentSeamS seam;
    return seam;
}

} // namespace

documentSeamS documentSeam() {
    return installedSeam().isFilled() ? installedSeam() : kBuiltSeam;
}

documentSeamS installDocumentSeam(const documentSeamS& seam) {
    const documentSeamS previous = installedSeam();
    installedSeam() = seam;
    return previous;
}

} // namespace KivoCadProxies::UGNX
