// Test helper: the functions a library file runs when it is loaded (the entries of its
// .init_array), named through its symbol table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace loadTimeTest {

// The names of the .init_array entries of the ELF file, in order ("?" for an entry without a
// symbol); empty when the file cannot be read as a 64-bit ELF file with a symbol table.
std::vector<std::string> loadConstructors(const std::filesystem::path& library);

} // namespace loadTimeTest
