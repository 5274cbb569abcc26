/*
 * Builds small discs in temporary folders and checks what GetConfig makes of them. A test writes
 * an autorun.inf, an install.jar or neither; Load then runs GetConfig with that folder as the
 * current one and keeps the configuration, the charsets handed out and the error text. Text reads
 * single values back from the loaded table. The edition names the section to read, language and
 * system name the entry, and the cases follow these choices through missing, damaged and odd
 * input. The disc must be written before Load is called, and each call starts from a new
 * configuration.
 */
#include "config/config_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/error.h"
#include "test_support.h"

namespace autorun {
namespace {

const std::string kEntryFolder(kLauncherArchiveFolder);
const std::string kDefaultEntry = PropertiesEntryName("");

// The outcome of one load. After a failure config still holds what GetConfig had filled in before
// it threw, which the failure tests rely on.
struct Loaded {
    LoadedConfig config;
    std::vector<int> charsets;  // what reached setCharset
    std::string error;
};

// The defaults stand for the usual case: language 9, which has no suffix of its own, code page
// 1252 and the Linux launcher. An error does not leave this function; it becomes text in the
// result, so a test must check error itself to notice one.
std::unique_ptr<Loaded> Load(const test::TempDir& disc, std::uint16_t language = 9, CodePage cp = 1252,
                             HostSystem system = HostSystem::Linux) {
    auto loaded = std::make_unique<Loaded>();
    LoaderEnvironment environment{language, cp, "xdg-open"};
    environment.system = system;
    // GetConfig is given no path: it finds autorun.inf and install.jar in the current folder, so
    // this object must live until the call returns.
    test::ScopedCurrentDirectory inDisc(disc.path());
    try {
        // The callback records each charset as it arrives, so one handed over before a later error
        // is still counted.
        GetConfig(loaded->config, environment, [&](int charset) { loaded->charsets.push_back(charset); });
    } catch (const Error& e) {
        loaded->error = e.what();
    }
    return loaded;
}

// Turns the value back into bytes of code page 1252, whatever code page the disc was loaded with.
std::string Text(const Loaded& loaded, const std::string& key) { return ConfigText(loaded.config, key, 1252); }

TEST(ConfigLoader, LoadsTheEditionSectionOfTheLanguageEntry) {
    test::TempDir disc;
    // Section and key stand in small letters here and in capitals in other tests, and blanks
    // surround the equals sign; the edition is found either way.
    test::WriteFile(disc / "autorun.inf", "[config]\nsku = PRO\n");
    // The default entry has only an ENT section while the other two have PRO, so a wrong choice of
    // entry or section shows in the title. The last entry's name begins like the default one but
    // ends differently, and its junk must not be read.
    test::WriteZip(disc / "install.jar",
                   {{kDefaultEntry, "[ENT]\nTitle=Enterprise\n"},
                    {PropertiesEntryName("_de"), "[PRO]\nTitle=Professionell\nButton1Text=Installieren\n"},
                    {PropertiesEntryName("_ja"), "[PRO]\nTitle=J\n", true},
                    {kDefaultEntry.substr(0, kDefaultEntry.size() - 10) + "x", "junk"}});
    auto german = Load(disc, 7);
    EXPECT_EQ(german->error, "");
    EXPECT_EQ(german->config.edition, "PRO");
    EXPECT_EQ(german->config.LanguageSuffix, "_de");
    EXPECT_EQ(german->charsets, std::vector<int>{1});
    EXPECT_EQ(Text(*german, "Title"), "Professionell");
    EXPECT_EQ(german->config.LongestButtonText, "Installieren");
    EXPECT_EQ(german->config.ExplorerCommand, "xdg-open");
    EXPECT_TRUE(german->config.InstallJar.IsOpen());  // kept open for the pictures

    auto japanese = Load(disc, 17);
    EXPECT_EQ(japanese->config.LanguageSuffix, "_ja");
    EXPECT_EQ(japanese->charsets, std::vector<int>{128});
    EXPECT_EQ(Text(*japanese, "Title"), "J");

    auto portuguese = Load(disc, 22);  // no entry of its own: the default language, edition PRO missing
    EXPECT_EQ(portuguese->config.LanguageSuffix, "");
    ASSERT_TRUE(portuguese->config.ConfigTable);
    // A missing section is no error: the table is created and simply stays empty.
    EXPECT_TRUE(portuguese->config.addedItems.empty());
}

// Languages 7, 10, 12 and 17 have a suffix; the others tried here get the empty suffix and charset
// 1. Of these cases only 17 asks for charset 128.
TEST(ConfigLoader, LanguageTable) {
    struct Case {
        std::uint16_t language;
        const char* suffix;
        int charset;
    };
    const Case cases[] = {{7, "_de", 1}, {10, "_es", 1}, {12, "_fr", 1}, {17, "_ja", 128},
                          {9, "", 1},    {22, "", 1},    {0, "", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.language).suffix, c.suffix);
        EXPECT_EQ(ChooseLanguage(c.language).charset, c.charset);
    }
}

// The language decides first, the system second: the Linux launcher takes the Linux entry of
// the chosen suffix when there is one (even an empty one), else that suffix's Windows entry.
// A language with neither reads the default language's entries in the same order.
TEST(ConfigLoader, EachSystemReadsItsOwnEntryOfTheChosenLanguage) {
    const auto entry = [](const char* name) { return kEntryFolder + name; };
    struct Case {
        const char* name;
        std::vector<test::ZipEntry> entries;
        std::uint16_t language;
        HostSystem system;
        // Null when no entry may be read; the value expected is then the empty text.
        const char* entryRead;
        const char* value;
        // True only where the language has a suffix but a default entry was read instead. It stays
        // false when nothing is read at all, and when the default language reads its own entry.
        bool fallback = false;
    };
    // The Linux entry stands first in some archives and second in others, so the order inside the
    // archive cannot decide. As an example, language 10 gives the suffix _es; neither _es entry
    // exists, so the default names are tried, Linux before Windows, and "linux" is read with
    // fallback set.
    const std::vector<Case> cases = {
        {"only Windows entries",
         {{entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         9,
         HostSystem::Linux,
         "launcher_windows.properties",
         "windows"},
        {"only Linux entries",
         {{entry("launcher_linux.properties"), "[ENT]\nk=linux\n"}},
         9,
         HostSystem::Linux,
         "launcher_linux.properties",
         "linux"},
        {"both: Linux wins",
         {{entry("launcher_linux.properties"), "[ENT]\nk=linux\n"},
          {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         9,
         HostSystem::Linux,
         "launcher_linux.properties",
         "linux"},
        {"both, loaded as on Windows",
         {{entry("launcher_linux.properties"), "[ENT]\nk=linux\n"},
          {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         9,
         HostSystem::Windows,
         "launcher_windows.properties",
         "windows"},
        {"only Linux entries, loaded as on Windows: none read",
         {{entry("launcher_linux.properties"), "[ENT]\nk=linux\n"}},
         9,
         HostSystem::Windows,
         nullptr,
         ""},
        {"German asked, a Linux entry only for the default language",
         {{entry("launcher_linux.properties"), "[ENT]\nk=linux\n"},
          {entry("launcher_windows_de.properties"), "[ENT]\nk=windows de\n"}},
         7,
         HostSystem::Linux,
         "launcher_windows_de.properties",
         "windows de"},
        {"German Linux entry beside German Windows entry",
         {{entry("launcher_windows_de.properties"), "[ENT]\nk=windows de\n"},
          {entry("launcher_linux_de.properties"), "[ENT]\nk=linux de\n"}},
         7,
         HostSystem::Linux,
         "launcher_linux_de.properties",
         "linux de"},
        {"an empty Linux entry is still the Linux entry",
         {{entry("launcher_linux.properties"), ""}, {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         9,
         HostSystem::Linux,
         "launcher_linux.properties",
         ""},
        {"Linux entry name in capitals",
         {{"COM/ZELMONT/INTEGRATION/TOOLS/LAUNCHER/LAUNCHER_LINUX.PROPERTIES", "[ENT]\nk=upper\n"},
          {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         9,
         HostSystem::Linux,
         "launcher_linux.properties",
         "upper"},
        {"German asked, only the default Windows entry",
         {{entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         7,
         HostSystem::Linux,
         "launcher_windows.properties",
         "windows",
         true},
        {"Spanish asked, default Linux and Windows entries",
         {{entry("launcher_windows.properties"), "[ENT]\nk=windows\n"},
          {entry("launcher_linux.properties"), "[ENT]\nk=linux\n"}},
         10,
         HostSystem::Linux,
         "launcher_linux.properties",
         "linux",
         true},
        {"French asked on Windows, default Linux and Windows entries",
         {{entry("launcher_windows.properties"), "[ENT]\nk=windows\n"},
          {entry("launcher_linux.properties"), "[ENT]\nk=linux\n"}},
         12,
         HostSystem::Windows,
         "launcher_windows.properties",
         "windows",
         true},
        {"German asked on Windows, a German Linux entry only",
         {{entry("launcher_linux_de.properties"), "[ENT]\nk=linux de\n"},
          {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         7,
         HostSystem::Windows,
         "launcher_windows.properties",
         "windows",
         true},
        {"Japanese asked, German and default entries",
         {{entry("launcher_windows_de.properties"), "[ENT]\nk=windows de\n"},
          {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         17,
         HostSystem::Linux,
         "launcher_windows.properties",
         "windows",
         true},
        {"an empty German entry still wins over the default",
         {{entry("launcher_windows_de.properties"), ""}, {entry("launcher_windows.properties"), "[ENT]\nk=windows\n"}},
         7,
         HostSystem::Linux,
         "launcher_windows_de.properties",
         ""},
        {"German asked, no properties entry at all: none read",
         {{entry("image/main.jpg"), "x"}},
         7,
         HostSystem::Linux,
         nullptr,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir disc;
        test::WriteZip(disc / "install.jar", c.entries);
        auto loaded = Load(disc, c.language, 1252, c.system);
        EXPECT_EQ(loaded->error, "");
        // The name is expected as the loader spells it, not as the archive does: the case with
        // capitals in the archive still expects launcher_linux.properties in small letters.
        EXPECT_EQ(loaded->config.entryName,
                  c.entryRead ? std::optional<std::string>(kEntryFolder + c.entryRead) : std::nullopt);
        EXPECT_EQ(loaded->config.fallback, c.fallback);
        // The table must exist even where no entry was read; the check stops the test before Text
        // looks into it.
        ASSERT_TRUE(loaded->config.ConfigTable);
        EXPECT_EQ(Text(*loaded, "k"), c.value);
    }
}

// Loading names the entry it read, also one that proved damaged, and none it only asked for.
TEST(ConfigLoader, NamesOnlyAnEntryItRead) {
    test::TempDir disc;
    // The disc is still empty here. Both systems must stop with the same message and name no
    // entry, although a language with a suffix was asked for.
    for (HostSystem system : {HostSystem::Linux, HostSystem::Windows}) {
        auto loaded = Load(disc, 7, 1252, system);
        EXPECT_EQ(loaded->error, "Archive does not exist - Filename is blank");
        EXPECT_FALSE(loaded->config.entryName);
        EXPECT_FALSE(loaded->config.fallback);
    }
    test::WriteZip(disc / "install.jar", {{PropertiesEntryName(""), "[ENT]\nk=damaged here\n", true}});
    std::ifstream archive(disc / "install.jar", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(archive)), std::istreambuf_iterator<char>());
    // Changes one letter and no length, so the archive's structure stays whole and only the
    // entry's checksum stops matching. The text must lie uncompressed in the archive, or the
    // search would not find it.
    bytes[bytes.find("damaged here")] = 'D';
    test::WriteFile(disc / "install.jar", bytes);
    auto damaged = Load(disc, 7);
    // The wording is left open; what counts is that the load failed while the entry's name and the
    // fallback mark were already set.
    EXPECT_NE(damaged->error, "");
    EXPECT_EQ(damaged->config.entryName, PropertiesEntryName(""));
    EXPECT_TRUE(damaged->config.fallback);
}

TEST(ConfigLoader, EntryNamesMatchIgnoringAsciiCaseButNotSeparators) {
    test::TempDir disc;
    test::WriteZip(disc / "install.jar",
                   {{"COM/ZELMONT/INTEGRATION/TOOLS/LAUNCHER/LAUNCHER_WINDOWS.PROPERTIES", "[ENT]\nk=upper\n"}});
    // The loaded result is a temporary that lives to the end of the whole statement, long enough
    // for Text to read from it.
    EXPECT_EQ(Text(*Load(disc), "k"), "upper");
    test::WriteZip(disc / "install.jar",
                   {{"com\\zelmont\\integration\\tools\\launcher\\launcher_windows.properties", "[ENT]\nk=back\n"}});
    auto loaded = Load(disc);
    // A name with backslashes is simply not found: no error, and a table without the key.
    EXPECT_EQ(loaded->error, "");
    ASSERT_TRUE(loaded->config.ConfigTable);
    EXPECT_EQ(Text(*loaded, "k"), "");
}

TEST(ConfigLoader, DuplicateKeysAreAddedOncePerLineWithTheLastValue) {
    test::TempDir disc;
    test::WriteZip(disc / "install.jar",
                   {{kDefaultEntry,
                     "[ENT]\nTitle=A\nactiontotal=3\nTITLE=B\nButton1Text=Alpha\nButton2Text=Gamma\n"
                     "Button3ToolTip=A much longer tooltip\nbutton4text=a longer text\n"
                     "CancelButtonText=Stop\n"}});
    auto loaded = Load(disc);
    std::vector<std::string> addedKeys;
    for (const THashItem* item : loaded->config.addedItems) addedKeys.push_back(item->KeyText);
    // One item for each line, in the order of the lines and with each key spelled as its line
    // spells it; the second title does not replace the first item.
    EXPECT_EQ(addedKeys, (std::vector<std::string>{"Title", "actiontotal", "TITLE", "Button1Text", "Button2Text",
                                                   "Button3ToolTip", "button4text", "CancelButtonText"}));
    // While loading, Title and TITLE count as the same name, so both items carry the last value,
    // B. Looking up in the table does respect case: the line says actiontotal, so ActionTotal
    // finds nothing.
    EXPECT_EQ(Text(*loaded, "Title"), "B");
    EXPECT_EQ(Text(*loaded, "TITLE"), "B");
    EXPECT_EQ(Text(*loaded, "ActionTotal"), "");
    // Alpha and Gamma both have five bytes, so the first stays. The longer tooltip does not count
    // because its key is no button text, and button4text does not count because its case differs.
    EXPECT_EQ(loaded->config.LongestButtonText, "Alpha");  // the first of equally long values
}

TEST(ConfigLoader, LongestButtonTextCountsBytes) {
    test::TempDir disc;
    test::WriteZip(
        disc / "install.jar",
        {{kDefaultEntry, "[ENT]\nButton1Text=Install\nButton2Text=Documentation\nCancelButtonText=Cancel\n"}});
    // Thirteen bytes against seven for Install.
    EXPECT_EQ(Load(disc)->config.LongestButtonText, "Documentation");
    // Two double-byte characters count four bytes.
    test::WriteZip(disc / "install.jar", {{kDefaultEntry, "[ENT]\nButton1Text=abc\nButton2Text=\x83\x41\x83\x42\n"}});
    // Counted in characters, the second text would have two and lose to the three of abc; with
    // four bytes it wins. The result is kept in the disc's code page, so it is compared with the
    // raw bytes and not through Text.
    EXPECT_EQ(Load(disc, 9, 932)->config.LongestButtonText, "\x83\x41\x83\x42");
}

TEST(ConfigLoader, ValuesRoundTripThroughTheTable) {
    test::TempDir disc;
    // Bytes 0x80 and 0x9F stand for characters in code page 1252, while 0x81 and 0x8D have none
    // assigned.
    const std::string bytes = "\x80\x81\x8D\x9F\xA0\xFF";
    test::WriteZip(disc / "install.jar", {{kDefaultEntry, "[ENT]\nk=" + bytes + "\n"}});
    auto loaded = Load(disc);
    // The unassigned bytes become the control characters of the same number, 0x81 giving U+0081,
    // instead of a replacement mark. That is what lets the next check get the same bytes back.
    EXPECT_EQ(loaded->config.ConfigTable->Get("k"), u"\u20AC\u0081\u008D\u0178\u00A0\u00FF");
    EXPECT_EQ(Text(*loaded, "k"), bytes);
}

// What each broken disc leaves behind, and the message it stops with.
TEST(ConfigLoader, FailureTable) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table may capture nothing; they can use
        // kDefaultEntry because it is no local variable.
        void (*make)(const test::TempDir&);
        const char* error;
        const char* suffix;
        // Whether setCharset was called before the load ended.
        bool charsetHanded;
        bool tableCreated;
        const char* edition;
    };
    // The columns show how far each load came. A file that is no ZIP stops it after the edition is
    // read but before the language is chosen, so PRO stands beside an empty suffix and no charset.
    // A missing install.jar stops it later: suffix and charset are set, but there is no table. An
    // install.jar of zero bytes is no error and gives an empty table.
    const Case cases[] = {
        {"no autorun.inf",
         [](const test::TempDir& d) {
             // Without an autorun.inf the edition is ENT.
             test::WriteZip(d / "install.jar", {{kDefaultEntry, "[ENT]\nk=v\n"}});
         },
         "", "_de", true, true, "ENT"},
        {"install.jar missing", [](const test::TempDir&) {}, "Archive does not exist - Filename is blank", "_de", true,
         false, "ENT"},
        {"install.jar is a directory", [](const test::TempDir& d) { test::WriteFile(d / "install.jar/x", "x"); },
         "Archive does not exist - Filename is blank", "_de", true, false, "ENT"},
        {"install.jar not a ZIP",
         [](const test::TempDir& d) {
             // PRO differs from the edition used without this file, so the case proves that it was
             // read before the archive was refused.
             test::WriteFile(d / "autorun.inf", "[CONFIG]\nSKU=PRO\n");
             test::WriteFile(d / "install.jar", "this is not an archive");
         },
         "Unhandled Archive Type", "", false, false, "PRO"},
        {"install.jar empty", [](const test::TempDir& d) { test::WriteFile(d / "install.jar", ""); }, "", "_de", true,
         true, "ENT"},
        {"entry missing",
         [](const test::TempDir& d) {
             test::WriteZip(d / "install.jar", {{"other", "x"}});
         },
         "", "_de", true, true, "ENT"},
        {"section missing",
         [](const test::TempDir& d) {
             // A key with no value gives the empty edition, not ENT, and the ENT section is then
             // passed over.
             test::WriteFile(d / "autorun.inf", "[CONFIG]\nSKU=\n");
             test::WriteZip(d / "install.jar", {{PropertiesEntryName("_de"), "[ENT]\nk=v\n"}});
         },
         "", "_de", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir disc;
        c.make(disc);
        // Language 7 has a suffix, so an empty one in the result shows that the load stopped
        // before choosing a language.
        auto loaded = Load(disc, 7);
        EXPECT_EQ(loaded->error, c.error);
        EXPECT_EQ(loaded->config.edition, c.edition);
        EXPECT_EQ(loaded->config.LanguageSuffix, c.suffix);
        EXPECT_EQ(loaded->charsets.size(), c.charsetHanded ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(loaded->config.ConfigTable), c.tableCreated);
        EXPECT_EQ(Text(*loaded, "ActionTotal"), "");  // lookups without a table give the empty text
    }
}

TEST(ConfigLoader, EmptyEditionReadsOnlyASectionHeadedWithEmptyBrackets) {
    test::TempDir disc;
    test::WriteFile(disc / "autorun.inf", "[CONFIG]\nSKU=\n");
    // The same key stands in both sections with different values, so the value alone tells which
    // section was read.
    test::WriteZip(disc / "install.jar", {{kDefaultEntry, "[ENT]\nk=ent\n[]\nk=empty\n"}});
    EXPECT_EQ(Text(*Load(disc), "k"), "empty");
}

}  // namespace
}  // namespace autorun

namespace autorun {
namespace {

// Texts that are not what a properties text should be still load, and never crash.
TEST(ConfigLoader, MalformedTextsLoadWhatTheyHold) {
    std::string binary;
    for (unsigned i = 0; i < 70000; ++i) binary += static_cast<char>((i * 2654435761u) >> 24);
    const std::string longValue(3 * 1024 * 1024, 'v');
    struct Case {
        const char* name;
        std::string text;
        const char* key;
        // The length of the value in bytes; 0 when the key is not there.
        std::size_t valueSize;
    };
    // The text with the NUL needs its length of 17 spelled out, since a string made from a plain
    // literal would end at the NUL. The loader does end there: the value of k is "ab", two bytes.
    // The last text has a section head but no key, so the lookup gives the empty text.
    const Case cases[] = {
        {"a three-megabyte line", "[ENT]\nk=" + longValue + "\n", "k", longValue.size()},
        {"binary bytes after the section", "[ENT]\nk=x\n" + binary.substr(0, binary.find('\0')), "k", 1},
        {"a NUL inside the section", std::string("[ENT]\nk=ab\0c\nj=1\n", 17), "k", 2},
        {"no line ends at all", "[ENT]", "k", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir disc;
        test::WriteZip(disc / "install.jar", {{kDefaultEntry, c.text}});
        auto loaded = Load(disc);
        EXPECT_EQ(loaded->error, "");
        ASSERT_TRUE(loaded->config.ConfigTable);
        // Only the length is compared, so a failure prints two numbers rather than a value of
        // three megabytes.
        EXPECT_EQ(Text(*loaded, c.key).size(), c.valueSize);
    }
}

}  // namespace
}  // namespace autorun
