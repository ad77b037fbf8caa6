// simdjson_dom: the second yardstick for kv3, simdjson's DOM parser doing for a JSON file what
// kv3 does for neutral text. "check" reads the whole file into a padded buffer, parses it into
// a DOM and frees it; "print" also writes the DOM back to standard output.
// Usage: simdjson_dom check|print FILE
#include <simdjson.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "check") != 0 && std::strcmp(argv[1], "print") != 0)) {
        std::fprintf(stderr, "Usage: simdjson_dom check|print FILE\n");
        return 2;
    }
    simdjson::padded_string content;
    if (simdjson::padded_string::load(argv[2]).get(content) != simdjson::SUCCESS) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[2]);
        return 1;
    }
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    simdjson::error_code error = parser.parse(content).get(document);
    if (error != simdjson::SUCCESS) {
        std::fprintf(stderr, "%s: %s\n", argv[2], simdjson::error_message(error));
        return 1;
    }
    if (std::strcmp(argv[1], "print") == 0) {
        std::string text = simdjson::to_string(document);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
            std::fflush(stdout) != 0) {
            return 1;
        }
    }
    return 0;
}
