// Helpers shared by the test binaries: guards that restore the process environment,
// temporary folders that remove themselves, shell commands run with their output, and the
// growth of the process's peak memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testSupport {

// Sets a process environment variable (or removes it, for nullopt) for the guard's lifetime
// and puts the previous state back on destruction.
class scopedEnvironmentC {
public:
    scopedEnvironmentC(std::string name, std::optional<std::string> value);
    ~scopedEnvironmentC();
    scopedEnvironmentC(const scopedEnvironmentC&) = delete;
    scopedEnvironmentC& operator=(const scopedEnvironmentC&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// A fresh folder under the system's temporary folder, removed with its contents on destruction.
class tempFolderC {
public:
    tempFolderC();
    ~tempFolderC();
    tempFolderC(const tempFolderC&) = delete;
    tempFolderC& operator=(const tempFolderC&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The path of an entry of the folder (not created).
    std::filesystem::path file(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The whole content of a file; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);
// Writes the file anew with the bytes; answers false when that fails.
bool writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The 1-based line of the text on which part first stands (0 when it does not).
std::size_t lineOf(const std::string& text, const std::string& part);

// The bytes as the DATA text of a model's binary payload: one bit string, most significant bit
// first, cut into groups of six bits, each a character of "0-9a-zA-Z,;" (the last group filled
// with zero bits).
std::string payloadText(const std::string& bytes);

// What a shell command printed (standard output and error as far as the command sends both to
// the pipe, in the order written) and its exit code (-1 when it did not exit normally or could
// not be started).
struct commandRunS {
    int exitCode = -1;
    std::string output;
};
commandRunS runShellCommand(const std::string& command);

// The number of the process's threads (its entries of /proc/self/task).
std::size_t threadsOfProcess();

// How far the process's peak resident memory rose above the present one while the action ran,
// in KiB (the peak is set back to the present first); -1 when this system cannot tell.
long peakGrowthKilobytes(const std::function<void()>& action);

} // namespace testSupport
