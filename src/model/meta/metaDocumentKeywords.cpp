// The document-type keywords and the node-name helpers (see metaDocumentKeywords.h).

#include "model/meta/metaDocumentKeywords.h"

#include "model/meta/metaTreeApi.h"

#include <cstddef>
#include <iterator>

namespace {

// clang-format off
// One row per metaDocumentKindE, in its order.
const char* const kDocumentKeywords[] = {
    "DRAWING",  // Drawing: 2D drawing
    "FIGURE",   // Figure: 2D figure
    "ASSEMBLY", // Assembly: 3D assembly
    "PART",     // Part: 3D part
    "PDOC",     // ParamDocument: parametric document
};
// clang-format on

static_assert(std::size(kDocumentKeywords) ==
                  static_cast<std::size_t>(metaDocumentKindE::ParamDocument) + 1,
              "one keyword per document kind");

} // namespace

mzComStringC documentKeyword(metaDocumentKindE kind) {
    return mzComStringC(kDocumentKeywords[static_cast<std::size_t>(kind)]);
}

bool isDocumentOfKind(metaTreePtrT node, metaDocumentKindE kind) {
    if (node == 0 || !metaApi::isNameNode(node)) {
        return false;
    }
    return nameOf(node) == documentKeyword(kind);
}

mzComStringC nameOf(metaTreePtrT node) {
    return metaApi::getTag(node);
}

int32_t indexOf(const mzComStringC& text, const mzComStringC& pattern, int32_t start) {
    return text.indexOf(pattern, start, 1);
}

mzComStringC byteToText(uint8_t value) {
    return mzComStringC::number(static_cast<int32_t>(value), 10);
}
