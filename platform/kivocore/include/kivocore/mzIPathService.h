// The path service of the core library: file-system paths as handles, with the questions,
// joins and file operations on them, in this fixed interface order.
#pragma once

#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// A path of the path service: 8 opaque bytes, 0 for no path. Made by createPath and every
/// operation with a path out cell; freed by releasePath.
typedef uint64_t mzPathHandle;

/// The path service, identity "mzIPathService" (positions 3 to 20). Every operation returns 0
/// on success and answers through its last argument, which the caller initialises (0, a null
/// handle); on failure the cell keeps that value. Text out cells receive a new text of the
/// string service, which the caller owns. Path texts may use "/" or "\" as separators. A path
/// handle must not be used by two threads at once; different handles may.
struct mzIPathService : mzIUnknown {
    /// A new path holding the text.
    virtual uint32_t createPath(mzStringHandle text, mzPathHandle* out) = 0;
    /// Offered with one argument; no meaning is fixed and nobody calls it.
    virtual uint32_t reserved4(uint64_t argument) = 0;
    /// 1 when the path names an existing file or folder.
    virtual uint32_t exists(mzPathHandle path, uint8_t* out) = 0;
    /// 1 when the path names a regular file (links followed).
    virtual uint32_t isFile(mzPathHandle path, uint8_t* out) = 0;
    /// 1 when the path names a folder (links followed).
    virtual uint32_t isFolder(mzPathHandle path, uint8_t* out) = 0;
    /// A yes/no question with no fixed meaning; nobody calls it.
    virtual uint32_t reservedQuery8(mzPathHandle path, uint8_t* out) = 0;
    /// 1 when the path names a usable folder (asked after createDirectory).
    virtual uint32_t isDirectory(mzPathHandle path, uint8_t* out) = 0;
    /// The path as text.
    virtual uint32_t toString(mzPathHandle path, mzStringHandle* out) = 0;
    /// A new path: this one joined with the component.
    virtual uint32_t append(mzPathHandle path, mzStringHandle component, mzPathHandle* out) = 0;
    /// The last component's extension, without its dot.
    virtual uint32_t extension(mzPathHandle path, mzStringHandle* out) = 0;
    /// Replaces the extension in place ("log" and ".log" alike; "" removes it).
    virtual uint32_t replaceExtension(mzPathHandle path, mzStringHandle extension) = 0;
    /// Removes the file or the empty folder; 1 when it was removed, 0 when nothing was there.
    /// A folder with entries is refused (status 1) and stays as it is with all it holds.
    virtual uint32_t remove(mzPathHandle path, uint8_t* out) = 0;
    /// Copies the file to the target path text (replacing a file there); 1 when copied.
    virtual uint32_t copyTo(mzPathHandle path, mzStringHandle target, uint8_t* out) = 0;
    /// Creates one folder level; 1 when it was created (0 for an existing folder).
    virtual uint32_t createDirectory(mzPathHandle path, uint8_t* out) = 0;
    /// A new path without the last component (a root stays itself).
    virtual uint32_t parentPath(mzPathHandle path, mzPathHandle* out) = 0;
    /// The last component.
    virtual uint32_t fileName(mzPathHandle path, mzStringHandle* out) = 0;
    /// The last component without its extension.
    virtual uint32_t stem(mzPathHandle path, mzStringHandle* out) = 0;
    /// A new path: the absolute path with links and relative parts resolved.
    virtual uint32_t canonical(mzPathHandle path, mzPathHandle* out) = 0;

protected:
    ~mzIPathService() = default;
};

/// The extended path service, identity "mzIPathService2" (positions 21 to 25): handles that
/// can be freed, copied and assigned, and temporary names.
struct mzIPathService2 : mzIPathService {
    /// Frees the path.
    virtual uint32_t releasePath(mzPathHandle path) = 0;
    /// A new path holding the same text.
    virtual uint32_t copyPath(mzPathHandle path, mzPathHandle* out) = 0;
    /// The target now holds the source's text.
    virtual uint32_t assignPath(mzPathHandle target, mzPathHandle source) = 0;
    /// Creates a new empty file (readable and writable by the user only) in the temporary
    /// folder, named prefix + unique characters + extension, and sets the path to it.
    virtual uint32_t makeTempFileName(mzPathHandle path, mzStringHandle prefix,
                                      mzStringHandle extension) = 0;
    /// Sets the path to the folder for temporary files.
    virtual uint32_t tempDirectory(mzPathHandle path) = 0;

protected:
    ~mzIPathService2() = default;
};

/// The exported getter: stores one counted reference to the path service in *cell.
typedef void (*getPathServiceFn)(mzIPathService** cell);
