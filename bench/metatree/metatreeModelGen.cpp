// metatree_model_gen: writes a generated assembly model as neutral text and as the same tree in
// JSON, for measuring by hand (for example with /usr/bin/time -v).
// Usage: metatree_model_gen SEED MEGABYTES OUTPUT_BASE  (writes OUTPUT_BASE.kv3 and .json)
#include "assemblyModelGeneratorC.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool isWritten = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && isWritten;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: metatree_model_gen SEED MEGABYTES OUTPUT_BASE\n");
        return 2;
    }
    std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    std::size_t megabytes = std::strtoull(argv[2], nullptr, 10);
    metatreeBench::generatedModelC model =
        metatreeBench::assemblyModelGeneratorC(seed).generate(megabytes << 20);
    std::string base = argv[3];
    if (!writeFile(base + ".kv3", model.neutralText) || !writeFile(base + ".json", model.json)) {
        std::fprintf(stderr, "metatree_model_gen: cannot write %s.kv3 or %s.json\n", argv[3],
                     argv[3]);
        return 1;
    }
    return 0;
}
