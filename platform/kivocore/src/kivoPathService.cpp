// The core library's path service: path texts in a handle table, every question and file
// operation answered through the platform's path functions. Texts come from and go to the
// library's string service.

#include "internal/kivoPathService.h"

#include "internal/kivoGuard.h"
#include "internal/kivoHandleTableT.h"
#include "internal/kivoStringService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"
#include "os/osPath.h"

#include <atomic>
#include <string>

namespace {

using kivoGuard::guardedStatus;

using pathTextT = std::u16string;

// Keeps path texts in a table and gives callers handles to them. A service call goes through
// withPath, which looks the handle up and runs a small body on the text; the body asks a platform
// function and hands its result to answerByte, answerText or answerPath. Some calls answer with a
// new handle, which the caller gives back through releasePath, while others, such as
// replaceExtension and assignPath, change the text behind an existing handle. Status 0 means the
// call went through and 1 that it did not. Two atomic switches let tests alter what the service
// offers and answers.
kivoHandleTableT<pathTextT>& paths() {
    static auto* const table = new kivoHandleTableT<pathTextT>(0x9A0000001);
    return *table;
}

// Both switches are atomic because a test may flip them while other threads are calling the
// service.
std::atomic<bool> g_extended{true};
std::atomic<bool> g_failFolderQuestions{false};

uint32_t answerByte(bool yes, uint8_t* out) {
    if (out == nullptr) {
        return 1;
    }
    *out = yes ? 1 : 0;
    return 0;
}

// The text is taken by value so that it can be moved on, while a stored path passed in by toString
// stays untouched.
uint32_t answerText(pathTextT text, mzStringHandle* out) {
    return kivoMakeText(std::move(text), out) ? 0 : 1;
}

uint32_t answerPath(pathTextT text, mzPathHandle* out) {
    // Checked before the table is touched: otherwise an entry would be added whose handle nobody
    // receives and nobody could release.
    if (out == nullptr) {
        return 1;
    }
    *out = paths().add(std::make_shared<pathTextT>(std::move(text)));
    return 0;
}

// Runs body on the path's text. A null handle is no path: the operation answers 0 and gives
// nothing; a handle that is no live path answers 1.
template <class Body> uint32_t withPath(mzPathHandle handle, Body body) noexcept {
    // withPath is noexcept, so an exception that got past guardedStatus would end the process.
    // Bodies therefore have to run inside it.
    return guardedStatus([&]() -> uint32_t {
        if (handle == 0) {
            // The output is not written in this case, so a caller that passes a null handle must
            // have set its variable beforehand.
            return 0;
        }
        // The shared pointer keeps the text alive while body runs, even if the handle is released
        // meanwhile.
        const std::shared_ptr<pathTextT> path = paths().find(handle);
        return path == nullptr ? 1u : body(*path);
    });
}

// The same with a text argument of the string service.
template <class Body>
uint32_t withPathAndText(mzPathHandle handle, mzStringHandle text, Body body) noexcept {
    // The text is read only after the path was found. A null path therefore answers 0 even with an
    // unreadable text, and an unreadable text on a live path answers 1 before body runs.
    return withPath(handle, [&](pathTextT& path) -> uint32_t {
        pathTextT units;
        return kivoReadText(text, &units) ? body(path, units) : 1u;
    });
}

// A file operation: 1 in the answer when it did its work, 0 when there was nothing to do,
// status 1 when the file system refused.
template <class Operation> uint32_t fileOperation(mzPathHandle handle, uint8_t* out, Operation op) {
    return withPath(handle, [&](pathTextT& path) -> uint32_t {
        std::error_code error;
        const bool done = op(path, &error);
        // The error decides first: when it is set, the answer byte is not written, whatever op
        // returned.
        return error ? 1u : answerByte(done, out);
    });
}

// Looks at the file system anew on each call and keeps no result, so two questions in a row can
// differ if the file changes between them.
template <class Test> uint32_t kindQuestion(mzPathHandle handle, uint8_t* out, Test test) {
    return withPath(handle,
                    [&](pathTextT& path) { return answerByte(test(osPathKind(path)), out); });
}

class kivoPathServiceC final : public kivoServiceObjectT<mzIPathService2> {
public:
    kivoPathServiceC() : kivoServiceObjectT("mzIPathService2") {}

    uint32_t createPath(mzStringHandle text, mzPathHandle* out) override {
        return guardedStatus([&]() -> uint32_t {
            pathTextT units;
            return kivoReadText(text, &units) ? answerPath(std::move(units), out) : 1u;
        });
    }
    uint32_t reserved4(uint64_t) override { return 1; }
    uint32_t exists(mzPathHandle path, uint8_t* out) override {
        return kindQuestion(path, out,
                            [](osPathKindE kind) { return kind != osPathKindE::Missing; });
    }
    uint32_t isFile(mzPathHandle path, uint8_t* out) override {
        return kindQuestion(path, out, [](osPathKindE kind) { return kind == osPathKindE::File; });
    }
    uint32_t isFolder(mzPathHandle path, uint8_t* out) override {
        // The switch is tested before the handle, so even a null path answers 1 while it is on.
        // isDirectory comes through here and fails too, whereas exists and isFile go on answering.
        if (g_failFolderQuestions.load()) {
            return 1;
        }
        return kindQuestion(path, out,
                            [](osPathKindE kind) { return kind == osPathKindE::Folder; });
    }
    uint32_t reservedQuery8(mzPathHandle, uint8_t*) override { return 1; }
    uint32_t isDirectory(mzPathHandle path, uint8_t* out) override { return isFolder(path, out); }
    uint32_t toString(mzPathHandle path, mzStringHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerText(p, out); });
    }
    // Leaves the given path as it is and answers with a new handle; replaceExtension below instead
    // edits in place and creates none.
    uint32_t append(mzPathHandle path, mzStringHandle component, mzPathHandle* out) override {
        return withPathAndText(path, component, [&](pathTextT& p, const pathTextT& c) {
            return answerPath(osPathAppend(p, c), out);
        });
    }
    uint32_t extension(mzPathHandle path, mzStringHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerText(osPathExtension(p), out); });
    }
    uint32_t replaceExtension(mzPathHandle path, mzStringHandle extension) override {
        return withPathAndText(path, extension, [](pathTextT& p, const pathTextT& e) {
            // Everyone holding this handle sees the new text. Handles made by copyPath have a text
            // of their own and keep the old one.
            p = osPathReplaceExtension(p, e);
            return 0u;
        });
    }
    uint32_t remove(mzPathHandle path, uint8_t* out) override {
        return fileOperation(path, out, [](const pathTextT& p, std::error_code* error) {
            return osRemoveFileOrEmptyFolder(p, error);
        });
    }
    uint32_t copyTo(mzPathHandle path, mzStringHandle target, uint8_t* out) override {
        // Does not use fileOperation because the target has to be read as well, but follows the
        // same rule: an error gives status 1, otherwise the byte tells whether a copy was made.
        return withPathAndText(path, target, [&](pathTextT& p, const pathTextT& t) {
            std::error_code error;
            const bool copied = osCopyFile(p, t, &error);
            return error ? 1u : answerByte(copied, out);
        });
    }
    uint32_t createDirectory(mzPathHandle path, uint8_t* out) override {
        return fileOperation(path, out, [](const pathTextT& p, std::error_code* error) {
            return osCreateFolder(p, error);
        });
    }
    uint32_t parentPath(mzPathHandle path, mzPathHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerPath(osPathParent(p), out); });
    }
    uint32_t fileName(mzPathHandle path, mzStringHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerText(osPathFileName(p), out); });
    }
    uint32_t stem(mzPathHandle path, mzStringHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerText(osPathStem(p), out); });
    }
    uint32_t canonical(mzPathHandle path, mzPathHandle* out) override {
        return withPath(path,
                        [&](pathTextT& p) { return answerPath(osCanonicalPathText(p), out); });
    }

    uint32_t releasePath(mzPathHandle path) override {
        // The || binds before the ?:, so a null handle counts as released and answers 0, and for
        // others the table decides.
        return path == 0 || paths().remove(path) ? 0 : 1;
    }
    uint32_t copyPath(mzPathHandle path, mzPathHandle* out) override {
        return withPath(path, [&](pathTextT& p) { return answerPath(p, out); });
    }
    uint32_t assignPath(mzPathHandle target, mzPathHandle source) override {
        // A null target answers 0 without a look at the source. A null source also answers 0 and
        // leaves the target's text unchanged, while a dead handle on either side answers 1.
        return withPath(target, [&](pathTextT& t) {
            return withPath(source, [&](pathTextT& s) {
                t = pathTextT(s); // source and target may be one path
                return 0u;
            });
        });
    }
    uint32_t makeTempFileName(mzPathHandle path, mzStringHandle prefix,
                              mzStringHandle extension) override {
        // The path's old text plays no part in the new name, which is made from the temporary
        // folder, the prefix and the extension. The path is only where the result is put.
        return withPathAndText(path, prefix, [&](pathTextT& p, const pathTextT& prefixText) {
            pathTextT extensionText;
            if (!kivoReadText(extension, &extensionText)) {
                return 1u;
            }
            std::error_code error;
            pathTextT made =
                osCreateTemporaryFile(osTemporaryFolder(), prefixText, extensionText, &error);
            // An empty result is the sign of failure here. The path is overwritten only after this
            // test, so a failed call leaves its old text in place.
            if (made.empty()) {
                return 1u;
            }
            p = std::move(made);
            return 0u;
        });
    }
    uint32_t tempDirectory(mzPathHandle path) override {
        return withPath(path, [](pathTextT& p) {
            p = osTemporaryFolder();
            return 0u;
        });
    }

protected:
    bool offers(const mzIIDS& iid) const override {
        // With the switch off this returns at once, before the base class is asked, because the
        // base was constructed with this very name and is not to answer for it. The plain
        // mzIPathService is offered either way.
        if (isName(iid, mzIIDS("mzIPathService2"))) {
            return g_extended.load();
        }
        return isName(iid, mzIIDS("mzIPathService")) || kivoServiceObjectT::offers(iid);
    }
};

} // namespace

// One service serves the whole process and is never deleted, so it stays usable during exit.
mzIPathService* kivoPathService() {
    static kivoPathServiceC* const service = new kivoPathServiceC;
    return service;
}

extern "C" __attribute__((visibility("default"))) void kivoTestPathStats(kivoPathStatsS* out) {
    if (out != nullptr) {
        *out = {paths().live(), paths().misuses()};
    }
}

// Returns the earlier setting in the same atomic step, so a test can restore it afterwards.
extern "C" __attribute__((visibility("default"))) bool kivoTestPathServiceExtended(bool on) {
    return g_extended.exchange(on);
}

extern "C" __attribute__((visibility("default"))) bool kivoTestFailPathFolderQuestions(bool on) {
    return g_failFolderQuestions.exchange(on);
}
