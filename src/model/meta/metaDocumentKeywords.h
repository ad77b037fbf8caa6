// The keywords that name the kind of document a neutral model's root holds ("DRAWING",
// "FIGURE", "ASSEMBLY", "PART", "PDOC"), the tests of a root against them, and the small
// node-name and text helpers they rest on.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

enum class metaDocumentKindE { Drawing, Figure, Assembly, Part, ParamDocument };

/// The kind's keyword as a new text.
mzComStringC documentKeyword(metaDocumentKindE kind);
/// True when the node is a name node whose tag is exactly the kind's keyword (case-sensitive);
/// false for node 0 and for tokens.
bool isDocumentOfKind(metaTreePtrT node, metaDocumentKindE kind);

inline mzComStringC drawingKeyword() {
    return documentKeyword(metaDocumentKindE::Drawing);
}
inline mzComStringC figureKeyword() {
    return documentKeyword(metaDocumentKindE::Figure);
}
inline mzComStringC assemblyKeyword() {
    return documentKeyword(metaDocumentKindE::Assembly);
}
inline mzComStringC partKeyword() {
    return documentKeyword(metaDocumentKindE::Part);
}
inline mzComStringC paramDocumentKeyword() {
    return documentKeyword(metaDocumentKindE::ParamDocument);
}

inline bool isDrawing(metaTreePtrT node) {
    return isDocumentOfKind(node, metaDocumentKindE::Drawing);
}
inline bool isFigure(metaTreePtrT node) {
    return isDocumentOfKind(node, metaDocumentKindE::Figure);
}
inline bool isAssembly(metaTreePtrT node) {
    return isDocumentOfKind(node, metaDocumentKindE::Assembly);
}
inline bool isPart(metaTreePtrT node) {
    return isDocumentOfKind(node, metaDocumentKindE::Part);
}
inline bool isParamDocument(metaTreePtrT node) {
    return isDocumentOfKind(node, metaDocumentKindE::ParamDocument);
}

/// The tag of a name node or name token; the empty text for any other node. (The free form of
/// the name-node test is metaApi::isNameNode.)
mzComStringC nameOf(metaTreePtrT node);
/// The position of the pattern in the text at or after start, case-sensitive; -1 when absent.
int32_t indexOf(const mzComStringC& text, const mzComStringC& pattern, int32_t start);
/// The decimal text of the value ("255" for 255).
mzComStringC byteToText(uint8_t value);
