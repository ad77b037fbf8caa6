// Helpers shared by the test binaries (see testSupport.h).

#include "testSupport.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace testSupport {

scopedEnvironmentC::scopedEnvironmentC(std::string name, std::optional<std::string> value)
    : m_name(std::move(name)) {
    // The old value is copied before the variable changes, because the pointer from getenv may no
    // longer hold it after setenv or unsetenv.
    if (const char* previous = std::getenv(m_name.c_str())) {
        m_previous = previous;
    }
    if (value) {
        setenv(m_name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

scopedEnvironmentC::~scopedEnvironmentC() {
    // A variable that was set but empty comes back as empty, and one that was not set is removed
    // again. The optional keeps these two apart.
    if (m_previous) {
        setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

tempFolderC::tempFolderC() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vormnx-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X, so pattern must be a writable string and
    // holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    m_path = pattern;
}

tempFolderC::~tempFolderC() {
    // With an error code remove_all reports a failure there instead of throwing, which a
    // destructor must not let out.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read: 0 bytes if the file did not open, fewer than the size if it
    // shrank in between.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

bool writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

std::size_t lineOf(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    // Counts the line breaks before the match: in "a\nb\nc" the part "c" stands after two of them,
    // so the answer is 3.
    return at == std::string::npos
               ? 0
               : 1 + static_cast<std::size_t>(std::count(
                         text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Three bytes give four characters. The single byte 0xFF gives ";" for its first six bits; the
// remaining two, 11, are filled up to 110000, which is 48 and gives "M".
std::string payloadText(const std::string& bytes) {
    static const char kSymbols[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;";
    std::string text;
    uint32_t accumulator = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        // Old bits run out at the top of the accumulator without harm, since at most four bits are
        // still waiting when a new byte arrives.
        accumulator = (accumulator << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(kSymbols[(accumulator >> bits) & 0x3f]);
        }
    }
    if (bits > 0) {
        text.push_back(kSymbols[(accumulator << (6 - bits)) & 0x3f]);
    }
    return text;
}

long peakGrowthKilobytes(const std::function<void()>& action) {
    // Finds the line by its beginning. stol skips the blanks before the number and stops at the
    // unit, and a missing line gives -1.
    auto field = [](const char* name) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(name, 0) == 0) {
                return std::stol(line.substr(std::strlen(name)));
            }
        }
        return -1L;
    };
    std::ofstream refs("/proc/self/clear_refs");
    // Sets the peak, VmHWM, back to the present resident size. Without it an earlier, higher peak
    // would hide what the action uses.
    refs << "5";
    refs.flush();
    long before = field("VmRSS:");
    // The action does not run at all when the reset or the reading failed.
    if (!refs || before < 0) {
        return -1;
    }
    action();
    return field("VmHWM:") - before;
}

commandRunS runShellCommand(const std::string& command) {
    commandRunS run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before pclose, since closing it early could break off a command
    // that is still writing.
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    // A command ended by a signal has no exit code, and neither has a failed pclose; both give -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The calling thread has an entry too, so a process with no other threads gives 1.
std::size_t threadsOfProcess() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

} // namespace testSupport
