// Fuzz target of the whole conversion: a mutated neutral model goes through "ConvertFile" as the
// catalogue asks for it, the plug-in loaded and started once as NX starts it, on the NX and
// catalogue stand-ins, in this process. Every input either converts or fails with its error;
// a crash, a sanitizer report, a build that spins (the per-input timeout) or one that eats
// memory (the per-input memory limit) is a finding. The mutator knows the model's syntax: it
// replaces numbers with values that strain a build, repeats and drops whole nodes and swaps
// keywords, besides libFuzzer's byte mutations.
#include "kivocat/Driver.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

namespace fs = std::filesystem;

using entryFn = void (*)(char* param, int* returnCode, int length);

struct fuzzFolderS {
    fs::path root;
    fs::path model;
    fs::path target;
};

const fuzzFolderS& folders() {
    static const fuzzFolderS paths = [] {
        fuzzFolderS made;
        std::string pattern = (fs::temp_directory_path() / "conversion-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            made.root = pattern;
            made.model = made.root / "model.kv3";
            made.target = made.root / "target";
        }
        return made;
    }();
    return paths;
}

// Loads and starts the plug-in as NX does; false when it cannot be started.
bool startPlugin() {
    if (getenv("QUENTAR_SETUP") == nullptr) {
        (void)setenv("QUENTAR_SETUP", VORMNX_QUENTAR_DIR "/setup", 1);
    }
    // The builders' trace lines would drown the fuzzer's own; a sanitizer's report still shows.
    (void)setenv("KIVOCORE_LOG_FILE", "/dev/null", 0);
    if (!kivocat::testctl::install({}).empty()) {
        return false;
    }
    void* module = dlopen(VORMNX_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    auto start = module != nullptr ? reinterpret_cast<entryFn>(dlsym(module, "ufsta")) : nullptr;
    if (start == nullptr) {
        std::fprintf(stderr, "conversion fuzzer: %s cannot be started: %s\n", VORMNX_PLUGIN,
                     module == nullptr ? dlerror() : "no ufsta");
        return false;
    }
    int code = 0;
    start(nullptr, &code, 0);
    return !kivocat::driver::application().isEmpty();
}

bool writeModel(const uint8_t* data, size_t size) {
    FILE* out = std::fopen(folders().model.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

// ---- the mutator ----------------------------------------------------------------------------

// Numbers that strain a build: zero and signs, the edges of counts, NX's modelling range and
// far beyond it, tiny steps, overlapping copies.
const char* const kStrainingNumbers[] = {
    "0",  "-1",   "1",     "2",      "0.5",   "-0.000001",  "1e-12",      "50",
    "99", "1000", "10001", "100000", "1e6",   "1e12",       "1e300",      "-1e300",
    "6",  "360",  "-360",  "1e-300", "65536", "4294967296", "2147483647", "3.14159",
};

bool startsNumber(const std::string& text, size_t i) {
    const char c = text[i];
    return (c >= '0' && c <= '9') || ((c == '-' || c == '.') && i + 1 < text.size() &&
                                      text[i + 1] >= '0' && text[i + 1] <= '9');
}

bool isTagCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

struct spanS {
    size_t begin = 0;
    size_t end = 0; // one past
};

// The number tokens outside strings.
std::vector<spanS> numberSpans(const std::string& text) {
    std::vector<spanS> spans;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) {
            inString = !inString;
        } else if (!inString && startsNumber(text, i) && (i == 0 || !isTagCharacter(text[i - 1]))) {
            size_t end = i + 1;
            while (end < text.size() && (std::strchr("0123456789.eE+-", text[end]) != nullptr)) {
                ++end;
            }
            spans.push_back({i, end});
            i = end - 1;
        }
    }
    return spans;
}

// The name nodes "TAG( ... )" with balanced brackets (strings not looked into closely).
std::vector<spanS> nodeSpans(const std::string& text) {
    std::vector<spanS> spans;
    std::vector<size_t> open;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' && (i == 0 || text[i - 1] != '\\')) {
            inString = !inString;
        } else if (!inString && c == '(') {
            size_t start = i;
            while (start > 0 && isTagCharacter(text[start - 1])) {
                --start;
            }
            open.push_back(start);
        } else if (!inString && c == ')' && !open.empty()) {
            spans.push_back({open.back(), i + 1});
            open.pop_back();
        }
    }
    return spans;
}

std::string tagOf(const std::string& text, const spanS& node) {
    const size_t bracket = text.find('(', node.begin);
    return text.substr(node.begin, bracket - node.begin);
}

bool mutateStructure(std::string& text, std::mt19937& random) {
    const std::vector<spanS> numbers = numberSpans(text);
    const std::vector<spanS> nodes = nodeSpans(text);
    switch (random() % 4) {
    case 0: { // a number replaced by a straining one
        if (numbers.empty()) {
            return false;
        }
        const spanS at = numbers[random() % numbers.size()];
        text.replace(at.begin, at.end - at.begin,
                     kStrainingNumbers[random() % std::size(kStrainingNumbers)]);
        return true;
    }
    case 1: { // a node repeated after itself, up to a few times
        if (nodes.empty()) {
            return false;
        }
        const spanS at = nodes[random() % nodes.size()];
        const std::string node = " " + text.substr(at.begin, at.end - at.begin);
        std::string copies;
        for (unsigned n = 1 + random() % 3; n > 0; --n) {
            copies += node;
        }
        text.insert(at.end, copies);
        return true;
    }
    case 2: { // a node dropped
        if (nodes.empty()) {
            return false;
        }
        const spanS at = nodes[random() % nodes.size()];
        text.erase(at.begin, at.end - at.begin);
        return true;
    }
    default: { // a keyword swapped for another keyword of the model
        if (nodes.size() < 2) {
            return false;
        }
        const spanS at = nodes[random() % nodes.size()];
        const std::string other = tagOf(text, nodes[random() % nodes.size()]);
        text.replace(at.begin, tagOf(text, at).size(), other);
        return true;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (folders().root.empty() || !startPlugin()) {
        std::fprintf(stderr, "conversion fuzzer: the plug-in did not start\n");
        std::abort();
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    std::mt19937 random(seed);
    if (random() % 3 != 0) {
        std::string text(reinterpret_cast<const char*>(data), size);
        if (mutateStructure(text, random) && text.size() <= maxSize) {
            std::memcpy(data, text.data(), text.size());
            return text.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzFolderS& paths = folders();
    std::error_code error;
    fs::remove_all(paths.target, error);
    fs::create_directories(paths.target, error);
    if (error || !writeModel(data, size)) {
        return 0;
    }
    // Batch mode closes what the conversion loaded, so every input starts from the same session.
    const kivocat::variantC request =
        kivocat::driver::convertRequest(u"META3DV2", kivocat::fromUtf8(paths.model.string()),
                                        kivocat::fromUtf8(paths.target.string()), true);
    (void)kivocat::driver::appCall(u"ConvertFile", {request});
    kivocat::journal().clear();
    return 0;
}
