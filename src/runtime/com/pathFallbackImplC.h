// The plug-in's local path service: it takes the core library's place when the library does
// not export getPathService, so that paths keep working without it.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIPathService.h"

/// The local path service. A handle is the address of a heap UTF-16 path text, made by the
/// operations with a path out cell and freed by releasePath. A null handle is no path: every
/// operation but createPath answers 0 on it and gives nothing. Every operation has the
/// meaning mzIPathService2 gives it and answers 0 when it did its work; the file operations
/// answer 0 with a 0 byte when there was nothing to do and 1 when the file system refused.
/// remove takes a file or an empty folder only. When the file system cannot answer (a
/// component too long for it, no permission) an operation answers 1 and gives nothing, as the
/// core library's service does: no operation ever throws. The service keeps no state besides
/// the texts of its handles; different handles may be used on different threads at once.
class pathFallbackImplC final : public mzComBaseC, public mzIPathService2 {
public:
    pathFallbackImplC() = default;

    /// Answers "mzIPathService" and "mzIPathService2" with the path interface; everything
    /// else as mzComBaseC does.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    // Positions 3 to 25, in interface order.
    // clang-format off
    uint32_t createPath(mzStringHandle text, mzPathHandle* out) override;
    uint32_t reserved4(uint64_t) override { return 1; }
    uint32_t exists(mzPathHandle path, uint8_t* out) override;
    uint32_t isFile(mzPathHandle path, uint8_t* out) override;
    uint32_t isFolder(mzPathHandle path, uint8_t* out) override;
    uint32_t reservedQuery8(mzPathHandle, uint8_t*) override { return 1; }
    uint32_t isDirectory(mzPathHandle path, uint8_t* out) override;
    uint32_t toString(mzPathHandle path, mzStringHandle* out) override;
    uint32_t append(mzPathHandle path, mzStringHandle component, mzPathHandle* out) override;
    uint32_t extension(mzPathHandle path, mzStringHandle* out) override;
    uint32_t replaceExtension(mzPathHandle path, mzStringHandle extension) override;
    uint32_t remove(mzPathHandle path, uint8_t* out) override;
    uint32_t copyTo(mzPathHandle path, mzStringHandle target, uint8_t* out) override;
    uint32_t createDirectory(mzPathHandle path, uint8_t* out) override;
    uint32_t parentPath(mzPathHandle path, mzPathHandle* out) override;
    uint32_t fileName(mzPathHandle path, mzStringHandle* out) override;
    uint32_t stem(mzPathHandle path, mzStringHandle* out) override;
    uint32_t canonical(mzPathHandle path, mzPathHandle* out) override;
    uint32_t releasePath(mzPathHandle path) override;
    uint32_t copyPath(mzPathHandle path, mzPathHandle* out) override;
    uint32_t assignPath(mzPathHandle target, mzPathHandle source) override;
    uint32_t makeTempFileName(mzPathHandle path, mzStringHandle prefix, mzStringHandle extension) override;
    uint32_t tempDirectory(mzPathHandle path) override;
    // clang-format on
};

/// A new local path service with one reference, for the caller that keeps it (the getter).
mzIPathService* pathFallback();
