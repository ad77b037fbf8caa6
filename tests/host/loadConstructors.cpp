// Reads the .init_array of a 64-bit ELF file and names its entries by the symbol table.

#include "loadConstructors.h"

#include "testSupport.h"

#include <elf.h>

#include <cstring>
#include <map>

namespace loadTimeTest {

namespace {

// Copies sizeof(T) bytes with memcpy, so the offset need not be aligned for T. On false, out keeps
// what it held.
template <class T> bool readAt(const std::string& bytes, uint64_t offset, T* out) {
    // The offset is compared first so that the subtraction cannot wrap below zero. With 100 bytes,
    // offset 96 and an 8-byte T, 4 bytes remain and the read is refused.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
        return false;
    }
    std::memcpy(out, bytes.data() + offset, sizeof(T));
    return true;
}

} // namespace

std::vector<std::string> loadConstructors(const std::filesystem::path& library) {
    const std::string bytes = testSupport::readFileBytes(library);
    Elf64_Ehdr header{};
    if (!readAt(bytes, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        return {};
    }
    // The headers are read before the loop over them because sh_link may point to a section that
    // comes later.
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        if (!readAt(bytes, header.e_shoff + uint64_t{i} * header.e_shentsize, &sections[i])) {
            return {};
        }
    }
    std::map<uint64_t, std::string> names;
    const Elf64_Shdr* initArray = nullptr;
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type == SHT_INIT_ARRAY) {
            initArray = &section;
        }
        // The sh_link of a symbol table is the index of the string table that holds its names.
        if (section.sh_type != SHT_SYMTAB || section.sh_link >= sections.size()) {
            continue;
        }
        const Elf64_Shdr& strings = sections[section.sh_link];
        for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol{};
            if (readAt(bytes, section.sh_offset + at, &symbol) &&
                ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_name < strings.sh_size) {
                // Of several functions at one address, the one read last gives the name.
                names[symbol.st_value] = bytes.c_str() + strings.sh_offset + symbol.st_name;
            }
        }
    }
    if (initArray == nullptr || names.empty()) {
        return {};
    }
    std::vector<std::string> constructors;
    // An entry is an 8-byte address; a size of 20 gives two entries and leaves the last 4 bytes
    // unread.
    for (uint64_t at = 0; at + 8 <= initArray->sh_size; at += 8) {
        uint64_t address = 0;
        if (!readAt(bytes, initArray->sh_offset + at, &address)) {
            return {};
        }
        const auto found = names.find(address);
        constructors.push_back(found != names.end() ? found->second : "?");
    }
    return constructors;
}

} // namespace loadTimeTest
