// Fuzz target: any bytes opened as a foreign file (read by the STEP reader when they start as a
// STEP file, by the IGES reader when they start as an IGES file, whatever the name) are either
// opened as a part of their solids or refused with an NX error: never a crash, a hang, a leak or
// undefined behaviour, whatever the reader meets in them.
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of the process's own for the input file, gone when the process ends normally.
class inputFolderC {
public:
    inputFolderC() {
        std::string pattern = (fs::temp_directory_path() / "nx_foreign_fuzz_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~inputFolderC() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    inputFolderC(const inputFolderC&) = delete;
    inputFolderC& operator=(const inputFolderC&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

bool writeInput(const fs::path& path, const uint8_t* data, size_t size) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

void openAndClose(const fs::path& file) {
    nxstandin::testctl::resetSession();
    try {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->OpenBase(file.string(), &status);
        delete status;
        part->Close(false, true);
    } catch (const NXOpen::NXException&) {
        // A refused file is the expected answer to most inputs.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const inputFolderC folder;
    if (folder.path().empty()) {
        return 0;
    }
    const fs::path file = folder.path() / "input.stp";
    if (writeInput(file, data, size)) {
        openAndClose(file);
    }
    return 0;
}
