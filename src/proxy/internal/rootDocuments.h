// What the NX root's two opening files share: the seam check of a document hook and the
// conditional open that fails with the root's open error.
#pragma once

#include "proxy/nxDocumentSeam.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// The filled seam; when it is empty, throwRootOperationNotBuilt(operation).
documentSeamS requireDocumentSeam(const char* operation);
/// The part opened by condOpenPart (an empty callback name, no model tree), or cadExceptionC
/// "Opening Document \"" + fileName + "\" FAILED!" + a line feed when it gave no part.
tag_t openPartOrThrow(const mzComStringC& fileName);

} // namespace KivoCadProxies::UGNX
