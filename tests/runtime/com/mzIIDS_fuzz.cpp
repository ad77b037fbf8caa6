// Fuzz target of identity text forms: any text either fails to parse and leaves the record
// alone, or parses into a record whose text form parses back into the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/com/mzIIDS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const mzIIDS untouched(text.c_str());
    mzIIDS id = untouched;
    if (!fromText(id, text.c_str(), static_cast<uint32_t>(text.size()))) {
        if (std::memcmp(&id, &untouched, sizeof(id)) != 0) {
            std::abort();
        }
        return 0;
    }
    char form[kIIDSTextCapacity];
    toText(id, form);
    mzIIDS again;
    if (!fromText(again, form, static_cast<uint32_t>(std::strlen(form))) ||
        std::memcmp(&id, &again, sizeof(id)) != 0) {
        std::abort();
    }
    return 0;
}
