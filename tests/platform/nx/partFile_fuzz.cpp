// Fuzz target: any bytes given as a part file are either read into a part or refused with an
// NX error, never a crash, a leak or undefined behaviour.
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_attr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>

namespace {

// The input goes to a file in memory, named through the process's descriptor table: nothing is
// left on disk, whether the run ends normally or the fuzzer stops it on a fault.
const std::string& inputPath() {
    static const std::string path = [] {
        int fd = memfd_create("nx_partfile_input", 0);
        return fd >= 0 ? "/proc/self/fd/" + std::to_string(fd) : std::string();
    }();
    return path;
}

bool writeInput(const std::string& path, const uint8_t* data, size_t size) {
    FILE* out = std::fopen(path.c_str(), "wb"); // truncates the file in memory
    if (!out) {
        return false;
    }
    bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputPath();
    if (path.empty() || !writeInput(path, data, size)) {
        return 0;
    }

    nxstandin::testctl::resetSession();
    int count = 0;
    UF_ATTR_part_attr_t* attributes = nullptr;
    if (UF_ATTR_ask_part_attrs_in_file(path.c_str(), &count, &attributes) == 0) {
        UF_free(attributes);
    }
    try {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status);
        delete status;
        part->SetUserAttribute("FUZZ", -1, "x", 0);
        part->Close(false, true);
    } catch (const NXOpen::NXException&) {
        // A refused file is the expected answer to most inputs.
    }
    return 0;
}
