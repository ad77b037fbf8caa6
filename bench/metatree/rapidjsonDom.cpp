// rapidjson_dom: the yardstick for kv3, doing for a JSON file what kv3 does for neutral text.
// "check" reads the whole file into memory, parses it into a DOM and frees it; "print" also
// writes the DOM back to standard output with the library's Writer.
// Usage: rapidjson_dom check|print FILE
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The whole file in one buffer of its size, read in one go.
bool readWholeFile(const char* path, std::vector<char>& content) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        std::fclose(file);
        return false;
    }
    content.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = std::fread(content.data(), 1, content.size() - 1, file);
    content.resize(got);
    bool isRead = std::ferror(file) == 0;
    std::fclose(file);
    return isRead;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "check") != 0 && std::strcmp(argv[1], "print") != 0)) {
        std::fprintf(stderr, "Usage: rapidjson_dom check|print FILE\n");
        return 2;
    }
    std::vector<char> content;
    if (!readWholeFile(argv[2], content)) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[2]);
        return 1;
    }
    rapidjson::Document document;
    document.Parse(content.data(), content.size());
    if (document.HasParseError()) {
        std::fprintf(stderr, "%s:%zu: %s\n", argv[2], document.GetErrorOffset(),
                     rapidjson::GetParseError_En(document.GetParseError()));
        return 1;
    }
    if (std::strcmp(argv[1], "print") == 0) {
        std::vector<char> buffer(std::size_t{1} << 16);
        rapidjson::FileWriteStream stream(stdout, buffer.data(), buffer.size());
        rapidjson::Writer<rapidjson::FileWriteStream> writer(stream);
        document.Accept(writer);
        stream.Flush();
    }
    return 0;
}
