/*
 * Holds the table that drives the tool: each entry ties a command's name and argument limits to
 * its help texts, its options and the function that runs it. ParseArguments checks a command line
 * against one entry, and WriteCommandHelp and WriteToolHelp print from the same data, so a change
 * here alters what is accepted and what is shown together. The preview command's entry is made
 * elsewhere and only joined to its function here. The table is built once and shared by all
 * callers.
 */
#include "app/disc/commands.h"

#include "app/disc/preview_spec.h"

namespace autorun::disc {

namespace {

// Works on its own copy, taken by value, so the caller's CommandSpec stays as it was. Whatever run
// held before is replaced; the other fields pass through untouched.
CommandSpec WithRun(CommandSpec command, int (*run)(const ParsedArguments&)) {
    command.run = run;
    return command;
}

}  // namespace

// The reference stays good until the program ends, and so do pointers to the entries and their
// options, since the vector is const and never grows. The first call builds the table, which is
// also when PreviewCommand and LanguageChoices are called.
const std::vector<CommandSpec>& DiscCommands() {
    // Values are matched to CommandSpec's fields by position: name, arguments, minimum, maximum,
    // summary, description, options, run. The two numbers must agree with the argument text, as
    // nothing derives one from the other: "[DIR]" goes with 0 and 1, "SRC_DIR OUT_DIR" with 2 and
    // 2. In an option, an empty value name and no choices make a flag, as for --json; --platform
    // has choices, so it takes a value and its help row reads "--platform linux|windows". Help
    // lists entries and options in the order given here. --launcher and --linux-launcher are
    // parsed as separate options, each with its values under its own name.
    static const std::vector<CommandSpec> commands = {
        {"init",
         "DIR",
         1,
         1,
         "write a new medium project",
         "Writes a new medium project into DIR (a new or empty folder): autorun.inf, disc/ with an\n"
         "installer for each system and a read-me, jar/ with the default language's Windows and\n"
         "Linux entries (every key the launcher reads, each with a comment) and two pictures.",
         {{"--title", "TEXT", {}, "the product's name in the window's title and texts"}},
         RunInit},
        {"check",
         "[DIR]",
         0,
         1,
         "report every fault of a medium or a medium project",
         "Reads the medium or medium project in DIR (the current folder by default) with the\n"
         "launcher's own code and reports every fault, one a line, in every language's Linux and\n"
         "Windows entry. Exit status 1 when there is an error, 2 when DIR cannot be read.",
         {{"--all-editions", "", {}, "check every edition, not only the one autorun.inf names"},
          {"--layout", "", {}, "also measure the menu buttons as the window lays them out (needs X)"},
          {"--json", "", {}, "write the findings as one JSON object"}},
         RunCheck},
        WithRun(PreviewCommand(), RunPreview),
        {"pack",
         "SRC_DIR OUT.jar",
         2,
         2,
         "pack a folder into a ZIP archive such as install.jar",
         "Packs every file under SRC_DIR into the ZIP archive OUT.jar (deflated, named relative to\n"
         "SRC_DIR with \"/\" between their parts). OUT.jar is replaced only once it is complete.",
         {},
         RunPack},
        {"config",
         "[DIR]",
         0,
         1,
         "load a medium's configuration as the launcher does and report it",
         "Loads the configuration of the medium or medium project in DIR (the current folder by\n"
         "default) as the launcher does: the edition from autorun.inf, the language from LC_ALL,\n"
         "LC_MESSAGES or LANG, its properties entry from install.jar (a project's jar/ packed first;\n"
         "the default language's when that language has none: the report says \"fallback: yes\").\n"
         "Reports one item per line; exit status 1 when loading failed, with the error the launcher\n"
         "would show.",
         {{"--platform", "", {"linux", "windows"}, "load as that system's launcher does (default: this system's)"},
          {"--lang", "", LanguageChoices(false), "load as a user of that language would (default: the locale's)"}},
         RunConfig},
        {"medium",
         "SRC_DIR OUT_DIR",
         2,
         2,
         "write the whole medium from a medium project, and its ISO image",
         "Writes the medium from the project SRC_DIR (autorun.inf, jar/, optionally disc/) into\n"
         "OUT_DIR: the files of disc/, autorun.inf, install.jar packed from jar/, each portable\n"
         "launcher under bin/linux-<machine>/ (by default the installed ones, one per machine) and\n"
         "autorun.sh, which starts the one for the computer it runs on; with a Windows launcher,\n"
         "autorun.exe and autorun.inf's [autorun] section that starts it, showing the author's\n"
         "product, company and icon in its properties (--product, --company, --icon), signed with\n"
         "--sign-pkcs12 (through osslsigncode; the given autorun.exe is not changed); without one,\n"
         "autorun.inf loses the open= and icon= lines naming autorun.exe. It runs `check` first and\n"
         "writes nothing when that finds an error. A failure leaves neither a half medium nor a half\n"
         "image behind.",
         {{"--iso", "FILE", {}, "also write the medium's ISO image (Rock Ridge and Joliet) to FILE"},
          {"--label", "LABEL", {}, "the image's volume label (default: autorun.inf's [autorun] label)"},
          {"--force", "", {}, "replace a non-empty OUT_DIR and an existing image"},
          {"--linux-launcher", "FILE", {}, "a portable Linux launcher for the medium, one per machine (repeatable)"},
          {"--launcher", "FILE", {}, "the same as --linux-launcher"},
          {"--windows-launcher", "FILE", {}, "autorun.exe for the medium (default: the installed one, if any)"},
          {"--icon", "FILE.ico", {}, "the icon of the drive and of autorun.exe, copied to the medium as autorun.ico"},
          {"--product", "NAME", {}, "the product's name in autorun.exe's properties (with --company)"},
          {"--company", "NAME", {}, "the company's name in autorun.exe's properties (with --product)"},
          {"--copyright", "TEXT", {}, "the copyright notice in autorun.exe's properties"},
          {"--product-version", "X.Y.Z", {}, "the product's version in autorun.exe's properties"},
          {"--sign-pkcs12", "FILE", {}, "sign autorun.exe (Authenticode, SHA-256) with this certificate and key"},
          {"--sign-password-file", "FILE", {}, "the certificate's password: the first line of FILE"},
          {"--sign-timestamp", "URL", {}, "have the signature time-stamped by this RFC 3161 server"},
          {"--no-check", "", {}, "write the medium even when check finds an error in the project"}},
         RunMedium},
    };
    // Handing out the table itself rather than a copy is what keeps such pointers valid between
    // calls.
    return commands;
}

}  // namespace autorun::disc
