// The file lists of a shell document: the names of the files it uses ("USEDFILES") and of those
// it wants ("WANTFILES"), each a list of string tokens.
#pragma once

#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The string list operations of metaObjListStrContainerC. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node.
class pShellDocUsedFilesC : public metaObjListStrContainerC {
public:
    pShellDocUsedFilesC() = default;
    pShellDocUsedFilesC(metaTreePtrT node, int32_t owns) : metaObjListStrContainerC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("USEDFILES"); }
    static mzComStringC getClassName() { return keyword(); }
};

class pShellDocWantFilesC : public metaObjListStrContainerC {
public:
    pShellDocWantFilesC() = default;
    pShellDocWantFilesC(metaTreePtrT node, int32_t owns) : metaObjListStrContainerC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("WANTFILES"); }
    static mzComStringC getClassName() { return keyword(); }
};
