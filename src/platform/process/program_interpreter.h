#pragma once
// What the start of a program file says about running it: the "#!" line of a script, the
// dynamic loader an ELF program asks for.
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

struct FileStart {
    std::string head;  // the first bytes, as many as the kernel reads for "#!" (256)
    bool elf = false;
    std::string elfInterpreter;  // PT_INTERP of an ELF program; "" for a static or unreadable one

    bool IsScript() const { return head.compare(0, 2, "#!") == 0; }
    bool IsElf() const { return elf; }
};

// The start of the file; empty when it cannot be read.
FileStart ReadFileStart(const std::string& path);

// The interpreter and its one optional argument from a "#!" line, split as the kernel splits
// it: blanks and tabs around the interpreter, the rest of the line (trailing blanks and tabs
// removed) as a single argument. Empty when the line names no interpreter.
std::vector<std::string> ScriptInterpreter(std::string_view head);

// The dynamic loader of this system: the one the launcher itself was loaded with.
const std::string& DefaultDynamicLoader();

}  // namespace autorun
