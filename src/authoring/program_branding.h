#pragma once
// The author's product in the medium's autorun.exe (autorun-disc medium --product, --company,
// --copyright, --product-version, --icon): what Explorer shows of the program in its
// properties, and the program's own icon (the first icon group: Explorer's and the window's).
#include <optional>
#include <string>
#include <string_view>

#include "authoring/version_info.h"

namespace autorun {

struct ProgramBranding {
    std::optional<std::string> product;         // ProductName (UTF-8)
    std::optional<std::string> company;         // CompanyName
    std::optional<std::string> copyright;       // LegalCopyright
    std::optional<std::string> productVersion;  // ProductVersion: "X.Y", "X.Y.Z" or "X.Y.Z.W"
    std::optional<std::string> icon;            // the bytes of an icon file that CheckIconFile accepted

    bool Names() const { return product || company || copyright || productVersion; }
    bool Any() const { return Names() || icon; }
};

// Throws Error naming the option whose text a version resource cannot carry as Explorer would
// show it: empty, not UTF-8, a control character, longer than 256 characters; a version other
// than two to four numbers of 0 to 65535 joined by ".".
void CheckProgramBranding(const ProgramBranding& branding);

// The numbers of a version that CheckProgramBranding accepts, the missing ones 0.
VersionNumbers ProductVersionNumbers(const std::string& version);

// The program with the author's texts in every language's table of its version resource (one
// is added if it has none): ProductName, CompanyName and LegalCopyright as given,
// ProductVersion and the fixed product version from the given version (without one they are
// removed and 0.0.0.0: the program's own version is not the product's), and, once the product
// is named, the program's own name and version in Comments ("autorun-launcher 1.0.0"), where
// an author does not look first. FileDescription, FileVersion and the rest stay. With an
// icon, the first icon group holds its images in place of the old ones. Throws Error saying
// why the program cannot be changed (program_resources.h).
std::string BrandWindowsProgram(std::string_view program, const ProgramBranding& branding);

// What Explorer's Details show of a program (UTF-8; empty where a text is missing).
struct ProgramDetails {
    std::string description, product, company, productVersion, copyright;
};

// Nothing when the program has no version resource; throws Error when its resources cannot be read.
std::optional<ProgramDetails> ReadProgramDetails(std::string_view program);

}  // namespace autorun
