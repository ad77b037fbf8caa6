// The local path service: handles are addresses of heap path texts; the path grammar and the
// file system are the platform's (os/osPath.h); texts go through the process's string service.

#include "runtime/com/pathFallbackImplC.h"

#include "runtime/com/internal/fallbackGuard.h"
#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzIByteReceiverImpl.h"
#include "runtime/com/stringFallbackImplC.h"

#include "os/osPath.h"

#include <cstdint>
#include <string>

namespace {

// Every operation runs through guarded.
using fallbackGuard::guarded;

using pathTextT = std::u16string;

// The handle is trusted as it comes: it must be 0 or one that handleOf made and releasePath has
// not yet freed. Callers that dereference the result test for 0 first.
pathTextT* pathOf(mzPathHandle handle) {
    return reinterpret_cast<pathTextT*>(static_cast<std::uintptr_t>(handle));
}

// The handle carries the ownership of the heap text; nothing else in the service records it, so a
// handle that is never given to releasePath keeps its text allocated.
mzPathHandle handleOf(pathTextT* path) {
    return static_cast<mzPathHandle>(reinterpret_cast<std::uintptr_t>(path));
}

// The units of a text of the string service; false when the service cannot export it.
bool readPathUnits(mzStringHandle text, pathTextT* units) {
    mzComObjPtrT<mzIWCharReceiverImpl> receiver(new mzIWCharReceiverImpl);
    if (getStringService()->toUtf16(text, receiver.get()) != 0) {
        return false;
    }
    *units = receiver->data();
    // units is written only after the export succeeded, so a failed read leaves the caller's text
    // as it was.
    return true;
}

uint32_t answerText(const pathTextT& units, mzStringHandle* out) {
    if (out == nullptr) {
        return 1;
    }
    // The length is counted in UTF-16 units, not bytes: "a.txt" passes 5. The string service's own
    // status becomes the operation's status.
    return getStringService()->fromUtf16(units.data(), static_cast<int32_t>(units.size()), out);
}

// Taking units by value lets callers move a fresh result in, while copyPath passes an existing
// text and gets a separate copy. out is tested before the allocation, so a missing cell leaks no
// text.
uint32_t answerPath(pathTextT units, mzPathHandle* out) {
    if (out == nullptr) {
        return 1;
    }
    *out = handleOf(new pathTextT(std::move(units)));
    return 0;
}

uint32_t answerByte(bool yes, uint8_t* out) {
    if (out == nullptr) {
        return 1;
    }
    *out = yes ? 1 : 0;
    return 0;
}

// Runs body on the path's text; a null handle answers 0 and gives nothing.
template <class Body> uint32_t withPath(mzPathHandle handle, Body body) {
    // The null test runs before the handle is turned into a reference, and out cells stay
    // unwritten in that case. Otherwise the status of body is the answer.
    return guarded([&]() -> uint32_t { return handle == 0 ? 0u : body(*pathOf(handle)); });
}

// The handle is tested before the text is read, so a null handle answers 0 even with a text that
// cannot be exported. With a real path such a text answers 1 and body never runs.
template <class Body>
uint32_t withPathAndText(mzPathHandle handle, mzStringHandle text, Body body) {
    return withPath(handle, [&](pathTextT& path) -> uint32_t {
        pathTextT units;
        return readPathUnits(text, &units) ? body(path, units) : 1u;
    });
}

// A file operation: 1 in the answer when it did its work, 0 when there was nothing to do,
// status 1 when the file system refused.
template <class Operation> uint32_t fileOperation(mzPathHandle handle, uint8_t* out, Operation op) {
    return withPath(handle, [&](pathTextT& path) -> uint32_t {
        std::error_code error;
        const bool done = op(path, &error);
        // The error is looked at before done: a refused operation answers 1 and leaves out
        // unwritten, while done false without an error answers 0 with a 0 byte.
        return error ? 1u : answerByte(done, out);
    });
}

// A missing path is an ordinary answer, not a failure: isFile on it gives status 0 and byte 0. For
// a folder, exists and isFolder give 1 and isFile gives 0.
template <class Test> uint32_t kindQuestion(mzPathHandle handle, uint8_t* out, Test test) {
    return withPath(handle,
                    [&](pathTextT& path) { return answerByte(test(osPathKind(path)), out); });
}

} // namespace

mzIPathService* pathFallback() {
    auto* service = new pathFallbackImplC;
    mzIPathService* interface = service;
    interface->AddRef();
    return interface;
}

uint32_t pathFallbackImplC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzIIDSOf<mzIPathService>() || iid == mzIIDSOf<mzIPathService2>()) {
        // The class has two bases, so the cast chooses the path interface's part of the object;
        // both ids get this same pointer.
        mzComCellAssign(out, static_cast<mzIPathService2*>(this));
        return 0;
    }
    return mzComBaseC::QueryInterface(iid, out);
}

// There is no path handle to test yet, so this calls guarded directly instead of going through
// withPath.
uint32_t pathFallbackImplC::createPath(mzStringHandle text, mzPathHandle* out) {
    return guarded([&]() -> uint32_t {
        pathTextT units;
        return readPathUnits(text, &units) ? answerPath(std::move(units), out) : 1u;
    });
}

uint32_t pathFallbackImplC::exists(mzPathHandle path, uint8_t* out) {
    return kindQuestion(path, out, [](osPathKindE kind) { return kind != osPathKindE::Missing; });
}

uint32_t pathFallbackImplC::isFile(mzPathHandle path, uint8_t* out) {
    return kindQuestion(path, out, [](osPathKindE kind) { return kind == osPathKindE::File; });
}

uint32_t pathFallbackImplC::isFolder(mzPathHandle path, uint8_t* out) {
    return kindQuestion(path, out, [](osPathKindE kind) { return kind == osPathKindE::Folder; });
}

// A folder that createDirectory made is a usable directory: the same question as isFolder.
uint32_t pathFallbackImplC::isDirectory(mzPathHandle path, uint8_t* out) {
    return isFolder(path, out);
}

uint32_t pathFallbackImplC::toString(mzPathHandle path, mzStringHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerText(p, out); });
}

// The path itself is not changed; the joined text goes into a new handle, which the caller must
// release separately.
uint32_t pathFallbackImplC::append(mzPathHandle path, mzStringHandle component, mzPathHandle* out) {
    return withPathAndText(path, component, [&](pathTextT& p, const pathTextT& c) {
        return answerPath(osPathAppend(p, c), out);
    });
}

uint32_t pathFallbackImplC::extension(mzPathHandle path, mzStringHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerText(osPathExtension(p), out); });
}

uint32_t pathFallbackImplC::replaceExtension(mzPathHandle path, mzStringHandle extension) {
    return withPathAndText(path, extension, [](pathTextT& p, const pathTextT& e) {
        // The text is replaced in place, so the handle stays valid and every holder of it sees the
        // new extension.
        p = osPathReplaceExtension(p, e);
        return 0u;
    });
}

// Removes the file or empty folder; a folder with entries is refused and keeps them.
uint32_t pathFallbackImplC::remove(mzPathHandle path, uint8_t* out) {
    return fileOperation(path, out, [](const pathTextT& p, std::error_code* error) {
        return osRemoveFileOrEmptyFolder(p, error);
    });
}

// The second text keeps this from using fileOperation, but the answers follow the same rule: an
// error gives 1, otherwise the byte tells whether a copy was made.
uint32_t pathFallbackImplC::copyTo(mzPathHandle path, mzStringHandle target, uint8_t* out) {
    return withPathAndText(path, target, [&](pathTextT& p, const pathTextT& t) {
        std::error_code error;
        const bool copied = osCopyFile(p, t, &error);
        return error ? 1u : answerByte(copied, out);
    });
}

uint32_t pathFallbackImplC::createDirectory(mzPathHandle path, uint8_t* out) {
    return fileOperation(path, out, [](const pathTextT& p, std::error_code* error) {
        return osCreateFolder(p, error);
    });
}

uint32_t pathFallbackImplC::parentPath(mzPathHandle path, mzPathHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerPath(osPathParent(p), out); });
}

uint32_t pathFallbackImplC::fileName(mzPathHandle path, mzStringHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerText(osPathFileName(p), out); });
}

uint32_t pathFallbackImplC::stem(mzPathHandle path, mzStringHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerText(osPathStem(p), out); });
}

uint32_t pathFallbackImplC::canonical(mzPathHandle path, mzPathHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerPath(osCanonicalPathText(p), out); });
}

uint32_t pathFallbackImplC::releasePath(mzPathHandle path) {
    // Deleting a null pointer does nothing, so handle 0 is accepted here too. Any other handle is
    // dead afterwards and must not be used or released again.
    delete pathOf(path);
    return 0;
}

uint32_t pathFallbackImplC::copyPath(mzPathHandle path, mzPathHandle* out) {
    return withPath(path, [&](pathTextT& p) { return answerPath(p, out); });
}

// A null handle on either side answers 0 and leaves the target's text unchanged.
uint32_t pathFallbackImplC::assignPath(mzPathHandle target, mzPathHandle source) {
    return withPath(target, [&](pathTextT& t) {
        return withPath(source, [&](pathTextT& s) {
            t = pathTextT(s); // source and target may be one path
            return 0u;
        });
    });
}

uint32_t pathFallbackImplC::makeTempFileName(mzPathHandle path, mzStringHandle prefix,
                                             mzStringHandle extension) {
    // The path's old text is not read; path only receives the result, and the file is always made
    // in the temporary folder. Both texts are read before the file is created, so an unreadable
    // extension leaves no file behind.
    return withPathAndText(path, prefix, [&](pathTextT& p, const pathTextT& prefixText) {
        pathTextT extensionText;
        if (!readPathUnits(extension, &extensionText)) {
            return 1u;
        }
        std::error_code error;
        pathTextT made =
            osCreateTemporaryFile(osTemporaryFolder(), prefixText, extensionText, &error);
        // An empty result is the sign of failure here, and p keeps its old text then.
        if (made.empty()) {
            return 1u;
        }
        p = std::move(made);
        return 0u;
    });
}

// This fills an existing path instead of making one, so the caller needs a handle first, for
// example from createPath.
uint32_t pathFallbackImplC::tempDirectory(mzPathHandle path) {
    return withPath(path, [](pathTextT& p) {
        p = osTemporaryFolder();
        return 0u;
    });
}
