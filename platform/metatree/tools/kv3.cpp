// kv3: the command-line tool for neutral text (".kv3") files. "check" tells whether a file
// parses and, when not, where and why, in the FILE:LINE:COLUMN form editors jump to; "print"
// writes the file's tree in the one-node-per-line layout.
#include "core/metaTreeCore.h"
#include "core/textCodec.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kValid = 0;
constexpr int kInvalid = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "Usage: kv3 check FILE\n"
    "       kv3 print FILE\n"
    "       kv3 --help\n"
    "\n"
    "Checks and prints neutral model text (.kv3) files.\n"
    "\n"
    "  check   parse FILE; print nothing and exit 0 when it is valid, else print\n"
    "          FILE:LINE:COLUMN: message (or FILE: message when it cannot be read)\n"
    "          on standard error and exit 1\n"
    "  print   write the tree of FILE to standard output, one node per line with\n"
    "          children indented by two spaces; an invalid FILE is reported as by\n"
    "          check, with nothing written to standard output\n"
    "\n"
    "Exit status: 0 valid, 1 invalid or unreadable file, 2 wrong usage.\n";

int usageError(const char* message) {
    std::fprintf(stderr, "kv3: %s\n\n%s", message, kUsageText);
    return kUsage;
}

// Loads the file or reports why it cannot be loaded; `root` may be 0 for a file with no node.
bool load(const char* file, metatree::nodeHandleT* root) {
    *root = metatree::loadFile(file);
    metatree::treeErrorC error = metatree::lastError();
    if (!error.hasError()) {
        return true;
    }
    std::string message = metatree::toUtf8(error.message);
    if (error.line == 0) {
        std::fprintf(stderr, "%s: %s\n", file, message.c_str());
    } else {
        std::fprintf(stderr, "%s:%u:%u: %s\n", file, error.line, error.column, message.c_str());
    }
    return false;
}

// The tree is not released: the process ends right after, and the system takes its memory back
// whole, where releasing it would visit every node.
int check(const char* file) {
    metatree::nodeHandleT root = 0;
    return load(file, &root) ? kValid : kInvalid;
}

// Writes the tree a part at a time as it is rendered, so its text never lies in memory whole.
int print(const char* file) {
    metatree::nodeHandleT root = 0;
    if (!load(file, &root)) {
        return kInvalid;
    }
    bool isPut = true;
    auto put = [&isPut](std::string_view part) {
        isPut = std::fwrite(part.data(), 1, part.size(), stdout) == part.size();
        return isPut;
    };
    bool isRendered = root == 0 || metatree::renderUtf8Parts(root, 1, put);
    std::string message =
        isRendered ? std::string() : metatree::toUtf8(metatree::lastError().message);
    metatree::releaseNode(root);
    if (!isPut || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kv3: cannot write to standard output\n");
        return kInvalid;
    }
    if (!isRendered) {
        std::fprintf(stderr, "%s: %s\n", file, message.c_str());
        return kInvalid;
    }
    return kValid;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsageText, stdout);
        return kValid;
    }
    if (argc < 2) {
        return usageError("no command given");
    }
    std::string_view command = argv[1];
    if (command != "check" && command != "print") {
        std::string message = "unknown command '" + std::string(command) + "'";
        return usageError(message.c_str());
    }
    if (argc != 3) {
        return usageError(argc < 3 ? "no FILE given" : "more than one FILE given");
    }
    if (command == "print") {
        return print(argv[2]);
    }
    // A check ends at once: nothing is left to flush or free that the system does not take
    // back, and the tree's nodes and strings are not handed back one by one on the way out.
    int status = check(argv[2]);
    std::fflush(stderr);
    std::_Exit(status);
}
