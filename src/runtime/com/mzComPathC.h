// mzComPathC, the file-system path value of the system: one handle of the path service, to
// which every operation goes (the value never parses a path itself), and the getter of that
// service: the core library's, or the plug-in's local one when the library lacks it.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIPathService.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIPathService> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIPathService;
};
template <> struct mzIIDSTraitT<mzIPathService2> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIPathService2;
};

/// The path service of the process: the core library's when it exports getPathService,
/// otherwise the local service (pathFallbackImplC), without any message. Bound on the first
/// call (any thread, once); never null and never released afterwards.
mzIPathService* getPathService();

/// A file-system path: exactly one path-service handle (0: no path). Path texts may use "/" or
/// "\" between components. The value owns its handle: copies make their own, the destructor
/// releases it (a service without "mzIPathService2" offers no release, so its handles live on).
/// "Extended" below means the service answers "mzIPathService2", asked on every such call.
/// The value tests no status: a failed operation gives the empty text, a value without handle
/// or false; a path the file system cannot answer about (a component too long for it) gives
/// false from every question and nothing is thrown.
/// A value must not be used by two threads at once.
class mzComPathC {
public:
    /// A path holding the empty text.
    mzComPathC();
    explicit mzComPathC(const mzComStringC& text);
    /// An independent copy (copyPath when extended, else a new path of the other's text).
    mzComPathC(const mzComPathC& other);
    /// Takes the other's handle over; the other then has none.
    mzComPathC(mzComPathC&& other) noexcept;
    /// This value holds the other's path (assignPath when extended, else a new path of the
    /// other's text); a value without handle makes this one a value without handle.
    mzComPathC& operator=(const mzComPathC& other);
    mzComPathC& operator=(mzComPathC&& other) noexcept;
    ~mzComPathC();

    /// The handle (0 for none); ownership stays with the value.
    mzPathHandle handle() const { return m_handle; }

    /// The path as text.
    mzComStringC toString() const;
    /// A new path: this one joined with the component (a component with a root replaces it).
    mzComPathC appended(const mzComStringC& component) const;
    /// The path without its last component; a root stays itself.
    mzComPathC parentPath() const;
    /// The absolute path with links and relative parts resolved; no handle when the path
    /// does not exist or cannot be resolved.
    mzComPathC canonical() const;
    /// The last component's extension without its dot, the last component, and the last
    /// component without its extension.
    mzComStringC extension() const;
    mzComStringC fileName() const;
    mzComStringC stem() const;

    /// Questions to the file system; false for a value without handle.
    bool exists() const;
    bool isFile() const;
    bool isFolder() const;
    bool isDirectory() const;

    /// Removes the file or the empty folder; true when it was removed. A folder with entries
    /// is refused (false) and keeps everything in it.
    bool remove() const;
    /// Removes the file, or the folder together with everything in it (links are removed, never
    /// followed); true when something was removed. Only for callers that mean a whole tree.
    bool removeTree() const;
    /// Creates one folder level; true when it was created (false for an existing folder).
    bool createDirectory() const;
    /// Copies the file to the target path text, replacing a file there; true when copied.
    bool copyTo(const mzComStringC& target) const;
    /// Replaces the extension ("log" and ".log" alike); answers the service's status.
    uint32_t replaceExtension(const mzComStringC& extension);

    /// This value becomes the name of a new, empty temporary file (prefix, unique characters,
    /// extension), made readable and writable by the user only before its name is known. The
    /// value is left as it was when no file could be made.
    void makeTempFileName(const mzComStringC& prefix, const mzComStringC& extension);
    /// This value becomes the folder for temporary files: the service's folder when extended,
    /// else TMP, else TEMP, else the empty path.
    void tempDirectory();

private:
    explicit mzComPathC(mzPathHandle owned) : m_handle(owned) {}

    mzPathHandle m_handle = 0;
};

static_assert(sizeof(mzComPathC) == 8, "a path value is one path-service handle");
