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
#include <unistd.h>

namespace {

const std::string& inputPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/nxstandin-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd >= 0) {
            close(fd);
        }
        return std::string(pattern) + ".prt";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = inputPath();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        return 0;
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);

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
    std::remove(path.c_str());
    return 0;
}
