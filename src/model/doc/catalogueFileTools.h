// The catalogue's file tools, created by class name and called by name: the path tool
// "qtrtools.pathname" and the geometry-format manager "qtrtools.geoformatmgr" with its one
// conversion call, which the attachment export and the catalogue link share.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

/// A new "qtrtools.pathname"; an empty wrapper when it cannot be created.
mzIDispatchC createPathName();
/// A new "qtrtools.geoformatmgr"; an empty wrapper when it cannot be created.
mzIDispatchC createGeoFormatManager();
/// "convertFile"(source, target, format, options) of the manager, however it was made: the
/// integer it answers (non-zero: it wrote the target). 0 for an empty manager, a failed call
/// or an answer that holds no integer.
int32_t convertFile(const mzIDispatchC& manager, const mzComStringC& source,
                    const mzComStringC& target, const mzComStringC& format,
                    const mzComStringC& options);

// The path tool's calls, for the callers that build paths with it. An empty tool or a failed
// call answers the empty text (or does nothing).

/// "append"(part): joins the part to the path (an absolute part replaces it).
void pathNameAppend(const mzIDispatchC& pathName, const mzComStringC& part);
/// The default value of the object the property "Path" (folder) or "Name" (file name) gives;
/// the empty text when it gives no object or the object has no default value.
mzComStringC pathNamePart(const mzIDispatchC& pathName, const mzComStringC& property);
/// "native"(): the path in the operating system's form.
mzComStringC pathNameNative(const mzIDispatchC& pathName);
/// "unlink"(): removes the file the path names.
void pathNameUnlink(const mzIDispatchC& pathName);
