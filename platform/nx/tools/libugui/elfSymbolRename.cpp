// Build tool: renames one dynamic symbol of an ELF shared library to a name of the same length
// and rebuilds the library's (System V) symbol hash table. NX's macro player is exported under
// a decorated name that holds "@@", which every ELF linker reads as a symbol version; the
// library is linked under a plain name of the same length and renamed afterwards.
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The System V ABI hash. The dynamic loader computes the same function when it looks a name up, so
// any deviation makes symbols unfindable. For "ab", h goes from 0x61 to 0x610 + 0x62 = 0x672.
uint32_t elfHash(const char* name) {
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        h = (h << 4) + *p;
        // The top four bits are folded into bits 4 to 7 and then cleared, so h stays below 2^28
        // and the next shift drops nothing.
        uint32_t g = h & 0xf0000000u;
        if (g) {
            h ^= g >> 24;
        }
        h &= ~g;
    }
    return h;
}

// The pointer leads into the image itself: writing through it edits the library, and resizing the
// vector would invalidate it.
template <class T> T* at(std::vector<char>& image, size_t offset, size_t count = 1) {
    if (offset + sizeof(T) * count > image.size()) {
        throw std::runtime_error("the file is truncated");
    }
    return reinterpret_cast<T*>(image.data() + offset);
}

Elf64_Shdr* section(std::vector<char>& image, uint32_t type) {
    auto* header = at<Elf64_Ehdr>(image, 0);
    auto* sections = at<Elf64_Shdr>(image, header->e_shoff, header->e_shnum);
    for (size_t i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type == type) {
            return &sections[i];
        }
    }
    return nullptr;
}

void rename(std::vector<char>& image, const std::string& from, const std::string& to) {
    auto* header = at<Elf64_Ehdr>(image, 0);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64) {
        throw std::runtime_error("not a 64-bit ELF file");
    }
    Elf64_Shdr* dynsym = section(image, SHT_DYNSYM);
    Elf64_Shdr* hash = section(image, SHT_HASH);
    // Only the System V table is rebuilt below. A GNU hash table would still hold the hash of the
    // old name, so a library with one is refused.
    if (!dynsym || !hash || section(image, SHT_GNU_HASH)) {
        throw std::runtime_error("the library needs a System V hash table only");
    }
    // The sh_link of a dynamic symbol table is the section index of its string table.
    Elf64_Shdr* dynstr = at<Elf64_Shdr>(image, header->e_shoff, header->e_shnum) + dynsym->sh_link;
    char* strings = at<char>(image, dynstr->sh_offset, dynstr->sh_size);
    size_t count = dynsym->sh_size / sizeof(Elf64_Sym);
    auto* symbols = at<Elf64_Sym>(image, dynsym->sh_offset, count);
    bool renamed = false;
    for (size_t i = 0; i < count; ++i) {
        char* name = strings + symbols[i].st_name;
        if (from == name) {
            // Overwrites the name in place. The equal length checked in main keeps the terminating
            // zero and the offsets of all other strings valid.
            std::memcpy(name, to.data(), to.size());
            renamed = true;
        }
    }
    if (!renamed) {
        throw std::runtime_error("no dynamic symbol " + from);
    }
    auto* table = at<uint32_t>(image, hash->sh_offset, 2);
    uint32_t buckets = table[0];
    uint32_t chains = table[1];
    // The table is two 32-bit counts (8 bytes), then the buckets, then one chain entry per symbol.
    uint32_t* bucket = at<uint32_t>(image, hash->sh_offset + 8, buckets + chains);
    uint32_t* chain = bucket + buckets;
    std::fill(bucket, bucket + buckets + chains, 0u);
    // Index 0 is the reserved undefined symbol and also marks the end of a chain, so real symbols
    // start at 1.
    for (uint32_t i = 1; i < chains && i < count; ++i) {
        uint32_t slot = elfHash(strings + symbols[i].st_name) % buckets;
        // Each symbol goes to the front of its bucket's chain. If symbols 1 and 4 share a slot,
        // the bucket ends at 4, chain[4] is 1 and chain[1] is 0.
        chain[i] = bucket[slot];
        bucket[slot] = i;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strlen(argv[2]) != std::strlen(argv[3])) {
        std::cerr << "usage: elfSymbolRename <library> <name> <new name of the same length>\n";
        return 2;
    }
    try {
        std::vector<char> image;
        {
            // The enclosing block closes the input before the same path is opened for writing.
            std::ifstream in(argv[1], std::ios::binary);
            if (!in) {
                throw std::runtime_error("cannot read the library");
            }
            image.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Works on the copy in memory and throws before the output is opened, so a failed rename
        // leaves the library file as it was.
        rename(image, argv[2], argv[3]);
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(image.data(), static_cast<std::streamsize>(image.size()));
        if (!out) {
            throw std::runtime_error("cannot write the library");
        }
    } catch (const std::exception& error) {
        std::cerr << "elfSymbolRename: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
