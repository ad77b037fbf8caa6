// Whether a file that decides what native code the process runs may be trusted: a start.env
// file, a library the binder loads and the folders that hold it. Only its owner may have written
// it, and its owner must be the administrator or the user running this process.
#pragma once

#include "os/osFile.h"

#include <string>
#include <string_view>

// Why the described file or folder may not be trusted ("may be written by others than its
// owner", "belongs to another user"); empty when it may. A folder that others may write passes
// when it has the sticky bit (as the system's temporary folder has): no one but an entry's owner
// may then remove or replace that entry.
std::u16string untrustedReason(const osFileInfoS& info);

// The same test for a file and every folder above it, both along the path as given and along
// the path with its links resolved: "<file or folder> <reason>" for the first that fails; empty
// when all pass or nothing exists at the path (the caller's own open then fails and says so).
std::u16string untrustedPathReason(std::u16string_view path);
