// corvane-pilot, and corvane-coop-pair for each side of a co-op flight, are the processes whose memory the bench and
// the soak read as the player's client's: each must hold the client's program and the pilot, and map the very libraries
// that the client maps, no more and no fewer.

#include "support/paths.h"

#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

struct Program {
    std::set<std::string> Needed; // The shared libraries that the loader maps for it.
    uint64_t Loaded = 0;          // The bytes of its own file that are mapped, code and data.
};

template <class T>
T At(std::ifstream& file, uint64_t offset) {
    T value;
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file.read(reinterpret_cast<char*>(&value), sizeof value))
        throw std::runtime_error("A program ends before its headers do");
    return value;
}

std::string TextAt(std::ifstream& file, uint64_t offset) {
    file.seekg(static_cast<std::streamoff>(offset));
    std::string text;
    std::getline(file, text, '\0');
    return text;
}

Program Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const auto header = At<Elf64_Ehdr>(file, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(path.string() + " is not a program");
    std::vector<Elf64_Phdr> segments;
    for (uint16_t i = 0; i < header.e_phnum; ++i)
        segments.push_back(At<Elf64_Phdr>(file, header.e_phoff + uint64_t{i} * header.e_phentsize));
    const auto offsetOf = [&](uint64_t address) {
        for (const Elf64_Phdr& segment : segments)
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address < segment.p_vaddr + segment.p_filesz)
                return address - segment.p_vaddr + segment.p_offset;
        throw std::runtime_error("An address outside the program's segments");
    };
    Program program;
    std::vector<uint64_t> names;
    uint64_t strings = 0;
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type == PT_LOAD)
            program.Loaded += segment.p_memsz;
        if (segment.p_type != PT_DYNAMIC)
            continue;
        for (uint64_t at = segment.p_offset; at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            const auto entry = At<Elf64_Dyn>(file, at);
            if (entry.d_tag == DT_NEEDED)
                names.push_back(entry.d_un.d_val);
            else if (entry.d_tag == DT_STRTAB)
                strings = offsetOf(entry.d_un.d_ptr);
        }
    }
    for (const uint64_t name : names)
        program.Needed.insert(TextAt(file, strings + name));
    return program;
}

bool Names(const std::set<std::string>& libraries, std::string_view start) {
    return std::ranges::any_of(libraries, [&](const std::string& library) { return library.starts_with(start); });
}

std::set<std::string> Beyond(const Program& program, const Program& client) {
    std::set<std::string> beyond;
    for (const std::string& library : program.Needed)
        if (!client.Needed.contains(library))
            beyond.insert(library);
    return beyond;
}

TEST(PilotProgram, MapsTheClientsLibrariesAndNoOthersAndLittleCodeBeyondIts) {
    const Program client = Read(BuildFolder() / "bin" / "corvane");
    EXPECT_TRUE(Names(client.Needed, "libSDL2")) << "the client's libraries were not read";
    // The content compiler's program, which links the picture and data libraries that the client does not, is told
    // from it.
    EXPECT_TRUE(Names(Beyond(Read(BuildFolder() / "bin" / "corvane-content"), client), "libyaml-cpp"));
    for (const std::string name : {"corvane-pilot", "corvane-coop-pair"}) {
        SCOPED_TRACE(name);
        const Program pilot = Read(BuildFolder() / "bin" / name);
        EXPECT_EQ(Beyond(pilot, client), std::set<std::string>()) << name << " maps libraries that corvane does not";
        // The linker keeps only the libraries that a program calls into, so a pilot that calls less of the client
        // than the client's own start does would map less, and read less than the player's client holds.
        EXPECT_EQ(Beyond(client, pilot), std::set<std::string>())
            << "corvane maps libraries that " << name << " does not";
        // The pilot, the flights, a soak's life and a co-op side are a few per cent of the client; the test
        // framework, the content compiler and the local server together are some twelve.
        EXPECT_LT(static_cast<double>(pilot.Loaded), static_cast<double>(client.Loaded) * 1.05)
            << name << " loads " << pilot.Loaded << " bytes of its own, corvane " << client.Loaded;
    }
}

} // namespace
} // namespace corvane
