#pragma once
// The resources of a Windows program (PE32 or PE32+) read, and replaced by rewriting the
// program around a new resource section.
//
// Reading takes the section that the resource data directory points at. Replacing writes the
// new section where the old one was (or, for a program without resources, as a new last
// section, where its headers leave room for one more section header), moves the sections that
// follow it by the change in size, and then corrects the section table, SizeOfImage,
// SizeOfInitializedData, the data directories that point into moved sections (the resource
// and base relocation tables) and the checksum. Everything else keeps its bytes.
//
// A program whose layout this cannot follow is refused with an Error saying why (for the user,
// after "it cannot ...", e.g. "it is signed"), never rewritten on a guess: headers Windows would
// not start (windows_program.h), an Authenticode signature (it would no longer match), a COFF
// symbol table or bytes after its last section (data found by file offset), resources in a
// section not of their own (".rsrc"), a section other than .reloc after them (its addresses may
// be written anywhere in the code), sections out of address order, debug data after them.
#include <string>
#include <string_view>
#include <vector>

#include "authoring/resource_directory.h"

namespace autorun {

// Every resource of the program; none when it has no resource section.
std::vector<Resource> ReadProgramResources(std::string_view program);

// The program with these resources in place of its own.
std::string ReplaceProgramResources(std::string_view program, const std::vector<Resource>& resources);

// The PE checksum: the 16-bit one's-complement sum of the file (its checksum field left out)
// plus the file's length. `checksumAt` is the field's offset.
std::uint32_t PeChecksum(std::string_view program, std::size_t checksumAt);

}  // namespace autorun
