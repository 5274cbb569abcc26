// The registry stand-in read from real export files.
#include "platform/registry/registry_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "hostile_media.h"
#include "test_support.h"

namespace autorun {
namespace {

// The header does more than identify an export: it decides how the bytes of hex(2) are read.
// Version 5.00 takes them as UTF-16LE and converts them, REGEDIT4 takes them as ANSI.
constexpr const char* kEditor5 = "Windows Registry Editor Version 5.00";
constexpr const char* kRegedit4 = "REGEDIT4";
constexpr const char* kMachine = "HKEY_LOCAL_MACHINE";
constexpr const char* kUser = "HKEY_CURRENT_USER";

// A temporary directory for export files, and AUTORUN_REGISTRY restored afterwards.
class RegistryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/registry_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // The value is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional means the variable was not set at all, which TearDown restores with
        // unsetenv.
        if (const char* old = std::getenv("AUTORUN_REGISTRY")) savedVariable_ = old;
    }

    void TearDown() override {
        // rmdir removes only empty directories, so the files go first, then subdir, then the
        // directory itself. Only one test creates subdir; in the others that rmdir fails and its
        // result is ignored.
        for (const std::string& file : files_) unlink(file.c_str());
        rmdir((dir_ + "/subdir").c_str());
        rmdir(dir_.c_str());
        if (savedVariable_) {
            setenv("AUTORUN_REGISTRY", savedVariable_->c_str(), 1);
        } else {
            unsetenv("AUTORUN_REGISTRY");
        }
    }

    // Names come from the number of files so far, export0.reg and then export1.reg, so files_ must
    // only grow during a test or an earlier file would be overwritten. The temporary stream closes
    // at the end of its statement, so the bytes are written out before the path is used.
    std::string WriteFile(const std::string& bytes) {
        const std::string path = dir_ + "/export" + std::to_string(files_.size()) + ".reg";
        std::ofstream(path, std::ios::binary) << bytes;
        files_.push_back(path);
        return path;
    }

    // Writes the bytes to a file and reads it back the way the launcher does.
    RegistryFile Load(const std::string& bytes, CodePage cp = 1252) {
        // setenv copies the string, so the temporary path need not outlive this line. The variable
        // keeps pointing at the newest file until the next change or TearDown.
        setenv("AUTORUN_REGISTRY", WriteFile(bytes).c_str(), 1);
        return RegistryFile::FromEnvironment(cp);
    }

    std::string dir_;
    // Paths that TearDown unlinks. A test that creates a file without WriteFile must add it here,
    // or the directory stays behind.
    std::vector<std::string> files_;
    std::optional<std::string> savedVariable_;
};

// Builds an export from a body written with plain line feeds: header, blank line, body, with each
// line feed then replaced by lineEnd. REGEDIT4 with the body "[K]\n" becomes
// "REGEDIT4\r\n\r\n[K]\r\n". Line feeds after a continuation backslash are replaced too, so those
// rows also run with both line ends.
std::string Export(const char* header, const std::string& body, const std::string& lineEnd = "\r\n") {
    std::string text = std::string(header) + "\n\n" + body;
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += lineEnd;
        } else {
            result += c;
        }
    }
    return result;
}

// UTF-16LE with byte-order mark, as the registry editor writes version 5.00 exports.
std::string Utf16LeFile(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        // The low byte goes first: U+20AC becomes AC 20. The loop writes code units as they are,
        // so a character outside the basic plane would come out as its surrogate pair.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Takes int because values such as 0xfe in a braced list of char would be a narrowing error where
// char is signed. Appending byte by byte also keeps zeros, at which construction from a C string
// would stop.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

struct ValueCase {
    const char* name;
    const char* header;
    std::string body;
    const char* subKey;  // below HKEY_LOCAL_MACHINE
    const char* valueName;
    std::uint32_t type;
    // A std::string, since the expected bytes may contain NULs. Strings are stored with their
    // terminating NUL, so "v" is expected as two bytes.
    std::string data;
};

// The s suffix on the expected data keeps embedded NULs that a plain literal would lose. Quoted
// text gains a NUL, but hex data gets none added: an empty quoted string yields one byte, while
// hex(1) with no bytes yields none. In the 5.00 multi-string row, 61,00,00,00,ac,20,00,00,00,00 is
// five UTF-16 units, which become a, NUL, 0x80, NUL, NUL in code page 1252. With 61,00,62 the odd
// last byte is dropped and only a remains.
std::vector<ValueCase> ValueCases() {
    using namespace std::string_literals;
    // Some rows share a body and look up different values: the continuation rows check both the
    // joined bytes and that the next line is still read as its own value. The row with broken
    // lines puts seven unusable lines before "Ok", so one bad line must not end the reading.
    return {
        {"string with escapes", kEditor5, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n\"Path\"=\"C:\\\\Java \\\"1.5\\\"\"\n",
         "SOFTWARE\\A", "Path", 1, "C:\\Java \"1.5\"\0"s},
        {"other backslashes stand for themselves", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"P\"=\"a\\nb\\x\"\n", "A", "P",
         1, "a\\nb\\x\0"s},
        {"empty string keeps its NUL", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"E\"=\"\"\n", "A", "E", 1, "\0"s},
        {"escaped quote in the value name", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"a\\\"b\"=\"x\"\n", "A", "a\"b", 1,
         "x\0"s},
        {"default value by @", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n@=\"def\"\n", "A", "@", 1, "def\0"s},
        {"default value by empty name", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n@=\"def\"\n", "A", "", 1, "def\0"s},
        {"empty quoted name is the default value", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"\"=\"d\"\n", "A", "@", 1,
         "d\0"s},
        {"blanks around =", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"N\" = \"v\"  \n", "A", "N", 1, "v\0"s},
        {"dword little-endian", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=dword:0000001f\n", "A", "N", 4,
         Bytes({0x1f, 0, 0, 0})},
        {"dword all bits", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=dword:FEDCBA98\n", "A", "N", 4,
         Bytes({0x98, 0xba, 0xdc, 0xfe})},
        {"binary", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:01,ab,FF\n", "A", "B", 3, Bytes({1, 0xab, 0xff})},
        {"binary of size 0", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:\n", "A", "B", 3, ""},
        {"string type of size 0", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"S\"=hex(1):\n", "A", "S", 1, ""},
        {"qword", kRegedit4, "[HKEY_LOCAL_MACHINE\\A]\n\"Q\"=hex(b):01,00,00,00,00,00,00,80\n", "A", "Q", 11,
         Bytes({1, 0, 0, 0, 0, 0, 0, 0x80})},
        {"type 0", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"Z\"=hex(0):00\n", "A", "Z", 0, "\0"s},
        {"large type number", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"Z\"=hex(ffff0001):7f\n", "A", "Z", 0xffff0001,
         "\x7f"},
        {"expandable string in REGEDIT4 is ANSI", kRegedit4,
         "[HKEY_LOCAL_MACHINE\\A]\n\"X\"=hex(2):25,50,41,54,48,25,e9,00\n", "A", "X", 2, "%PATH%\xe9\0"s},
        {"expandable string in 5.00 is UTF-16LE", kEditor5,
         "[HKEY_LOCAL_MACHINE\\A]\n\"X\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,e9,00,00,00\n", "A", "X", 2,
         "%PATH%\xe9\0"s},
        {"multi-string in 5.00 keeps its NUL separators", kEditor5,
         "[HKEY_LOCAL_MACHINE\\A]\n\"M\"=hex(7):61,00,00,00,ac,20,00,00,00,00\n", "A", "M", 7, "a\0\x80\0\0"s},
        {"multi-string in 5.00 with an odd byte count", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"M\"=hex(7):61,00,62\n",
         "A", "M", 7, "a"},
        {"binary in 5.00 stays as written", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:61,00\n", "A", "B", 3,
         "a\0"s},
        {"continuation lines", kEditor5,
         "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:01,02,\\\n  03,04,\\\n\t05\n\"C\"=\"next\"\n", "A", "B", 3,
         Bytes({1, 2, 3, 4, 5})},
        {"line after continuation is read", kEditor5,
         "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:01,02,\\\n  03,04,\\\n\t05\n\"C\"=\"next\"\n", "A", "C", 1, "next\0"s},
        {"one trailing comma", kEditor5, "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:01, 02 ,\n", "A", "B", 3, Bytes({1, 2})},
        {"later value replaces earlier", kEditor5,
         "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"old\"\n[HKEY_LOCAL_MACHINE\\A]\n\"n\"=dword:00000002\n", "A", "N", 4,
         Bytes({2, 0, 0, 0})},
        {"key and value names ignore case", kEditor5, "[hkey_local_machine\\Software\\JavaSoft]\n\"PathName\"=\"j\"\n",
         "SOFTWARE\\javasoft", "PATHNAME", 1, "j\0"s},
        {"accented names fold in code page 1252", kEditor5, "[HKEY_LOCAL_MACHINE\\\xc9t\xe9]\n\"\xe9\"=\"v\"\n",
         "\xe9T\xc9", "\xc9", 1, "v\0"s},
        {"comments and blank lines", kEditor5,
         "; comment\n\n[HKEY_LOCAL_MACHINE\\A]\n; \"N\"=\"no\"\n\n\"N\"=\"yes\"\n", "A", "N", 1, "yes\0"s},
        {"broken lines are skipped, the rest read", kEditor5,
         "\"Early\"=\"before any key\"\n[HKEY_LOCAL_MACHINE\\A]\n\"U\"=\"unterminated\n\"H\"=hex:01,0g\n"
         "\"D\"=dword:123456789\n\"T\"=\"x\" trailing\ngarbage line\n\"Q\"=quux\n\"Ok\"=\"fine\"\n",
         "A", "Ok", 1, "fine\0"s},
        {"leading blanks on lines", kEditor5, "  [HKEY_LOCAL_MACHINE\\A]\n\t\"N\"=\"v\"\n", "A", "N", 1, "v\0"s},
        {"key name with ] inside", kEditor5, "[HKEY_LOCAL_MACHINE\\a]b]\n\"N\"=\"v\"\n", "a]b", "N", 1, "v\0"s},
    };
}

TEST_F(RegistryFileTest, ReadsValuesWithEitherLineEnd) {
    for (const char* lineEnd : {"\r\n", "\n"}) {
        for (const ValueCase& c : ValueCases()) {
            SCOPED_TRACE(std::string(c.name) + (lineEnd[0] == '\r' ? " (CRLF)" : " (LF)"));
            const RegistryFile registry = Load(Export(c.header, c.body, lineEnd));
            const std::optional<RegistryValue> value = registry.Find(kMachine, c.subKey, c.valueName);
            // Fatal, because the lines below dereference the optional. A failure therefore ends
            // the whole test and the remaining rows do not run; the trace names the row.
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(value->type, c.type);
            EXPECT_EQ(value->data, c.data);
        }
    }
}

struct MissingCase {
    const char* name;
    std::string body;
    const char* subKey;
    const char* valueName;
};

// Each row must end with no value, for one of three reasons: its line is malformed, a later line
// deletes it, or it belongs somewhere other than where the lookup goes.
TEST_F(RegistryFileTest, BrokenOrDeletedValuesAreMissing) {
    // The rows named "after" open key A first and then give a section line that is broken, unknown
    // or a deletion. The value that follows must be dropped; a parser that kept the previous key
    // current would store it in A and fail here. The row with nine dword digits is refused for its
    // length, although its value would be 1. Opening a deleted key again creates it without its
    // old values.
    const std::vector<MissingCase> cases = {
        {"value before any key", "\"N\"=\"v\"\n[HKEY_LOCAL_MACHINE\\A]\n", "A", "N"},
        {"unterminated quote", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\n", "A", "N"},
        {"unterminated name", "[HKEY_LOCAL_MACHINE\\A]\n\"N=\"v\"\n", "A", "N"},
        {"escaped closing quote", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\\\"\n", "A", "N"},
        {"bad hex digit", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex:0x\n", "A", "N"},
        {"three hex digits", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex:123\n", "A", "N"},
        {"empty byte between commas", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex:01,,02\n", "A", "N"},
        {"bad type number", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex(z):01\n", "A", "N"},
        {"unclosed type", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex(2:01\n", "A", "N"},
        {"dword too long", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=dword:000000001\n", "A", "N"},
        {"dword empty", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=dword:\n", "A", "N"},
        {"no data", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\n", "A", "N"},
        {"no =", "[HKEY_LOCAL_MACHINE\\A]\n\"N\" \"v\"\n", "A", "N"},
        {"continuation at end of file", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=hex:01,\\", "A", "N"},
        {"value deleted", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n\"n\"=-\n", "A", "N"},
        {"default value deleted", "[HKEY_LOCAL_MACHINE\\A]\n@=\"v\"\n@=-\n", "A", "@"},
        {"after an unknown root", "[HKEY_LOCAL_MACHINE\\A]\n[HKEY_DYN_DATA\\A]\n\"N\"=\"v\"\n", "A", "N"},
        {"after a broken section", "[HKEY_LOCAL_MACHINE\\A]\n[HKEY_LOCAL_MACHINE\\A\n\"N\"=\"v\"\n", "A", "N"},
        {"after an empty key name", "[HKEY_LOCAL_MACHINE\\A]\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n\"N\"=\"v\"\n", "A", "N"},
        {"after a key deletion", "[HKEY_LOCAL_MACHINE\\A]\n[-HKEY_LOCAL_MACHINE\\B]\n\"N\"=\"v\"\n", "A", "N"},
        {"value of a deleted key",
         "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n[-HKEY_LOCAL_MACHINE\\A]\n"
         "[HKEY_LOCAL_MACHINE\\A]\n",
         "A", "N"},
        {"value in another key", "[HKEY_LOCAL_MACHINE\\A\\B]\n\"N\"=\"v\"\n", "A", "N"},
        {"other value name", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n", "A", "M"},
        {"key with trailing backslash", "[HKEY_LOCAL_MACHINE\\A]\n\"N\"=\"v\"\n", "A\\", "N"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryFile registry = Load(Export(kEditor5, c.body));
        EXPECT_FALSE(registry.Find(kMachine, c.subKey, c.valueName).has_value());
    }
}

TEST_F(RegistryFileTest, SectionsCreateParentKeys) {
    const RegistryFile registry = Load(Export(kEditor5, "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product]\n"));
    EXPECT_TRUE(registry.HasKey(kMachine, "SOFTWARE\\Vendor\\Product"));
    EXPECT_TRUE(registry.HasKey(kMachine, "software\\vendor"));
    EXPECT_TRUE(registry.HasKey("hkey_local_machine", "SOFTWARE"));
    EXPECT_TRUE(registry.HasKey(kMachine, ""));
    EXPECT_FALSE(registry.HasKey(kMachine, "SOFTWARE\\Vendor\\Product\\Sub"));
    // Paths match by whole components, so the beginning of a name is not enough.
    EXPECT_FALSE(registry.HasKey(kMachine, "SOFTWARE\\Vend"));
    EXPECT_FALSE(registry.HasKey(kUser, "SOFTWARE"));
    // A key can exist without holding a value: this parent came only from the longer path.
    EXPECT_FALSE(registry.Find(kMachine, "SOFTWARE\\Vendor", "").has_value());
}

TEST_F(RegistryFileTest, KeyDeletionRemovesSubKeysOnly) {
    // Deletions apply in file order, so they stand after the sections they affect. Removing s\v
    // takes V, its values and everything below it, in any letter case, but leaves the sibling V2,
    // whose name merely starts the same. Deleting a missing key changes nothing, and deleting a
    // whole root is ignored, or V2 would be gone as well.
    const RegistryFile registry = Load(Export(kEditor5,
                                              "[HKEY_LOCAL_MACHINE\\S\\V\\P\\Deep]\n"
                                              "[HKEY_LOCAL_MACHINE\\S\\V2]\n\"N\"=\"kept\"\n"
                                              "[HKEY_LOCAL_MACHINE\\S\\V]\n\"N\"=\"gone\"\n"
                                              "[-hkey_local_machine\\s\\v]\n"
                                              "[-HKEY_LOCAL_MACHINE\\S\\Missing]\n"
                                              "[-HKEY_LOCAL_MACHINE]\n"));
    EXPECT_FALSE(registry.HasKey(kMachine, "S\\V"));
    EXPECT_FALSE(registry.HasKey(kMachine, "S\\V\\P"));
    EXPECT_FALSE(registry.HasKey(kMachine, "S\\V\\P\\Deep"));
    EXPECT_FALSE(registry.Find(kMachine, "S\\V", "N").has_value());
    EXPECT_TRUE(registry.HasKey(kMachine, "S"));
    ASSERT_TRUE(registry.Find(kMachine, "S\\V2", "N").has_value());
    // Length 5 takes in the literal's own NUL, which is part of the stored data.
    EXPECT_EQ(registry.Find(kMachine, "S\\V2", "N")->data, std::string("kept", 5));
}

TEST_F(RegistryFileTest, RootsAreTheFiveKnownOnes) {
    // Each root gets a different digit, so a value filed under the wrong root shows up as a wrong
    // digit.
    const RegistryFile registry = Load(Export(kRegedit4,
                                              "[HKEY_CLASSES_ROOT\\K]\n@=\"1\"\n"
                                              "[HKEY_CURRENT_USER\\K]\n@=\"2\"\n"
                                              "[HKEY_USERS\\K]\n@=\"3\"\n"
                                              "[hkey_current_config\\K]\n@=\"4\"\n"
                                              "[HKLM\\K]\n@=\"5\"\n"
                                              "[HKEY_CURRENT_USER]\n\"AtRoot\"=\"6\"\n"));
    EXPECT_EQ(registry.Find("HKEY_CLASSES_ROOT", "K", "")->data, std::string("1", 2));
    EXPECT_EQ(registry.Find("Hkey_Current_User", "k", "")->data, std::string("2", 2));
    EXPECT_EQ(registry.Find("HKEY_USERS", "K", "")->data, std::string("3", 2));
    EXPECT_EQ(registry.Find("HKEY_CURRENT_CONFIG", "K", "")->data, std::string("4", 2));
    EXPECT_EQ(registry.Find(kUser, "", "AtRoot")->data, std::string("6", 2));
    // The short form HKLM is not an alias: its section is skipped, and lookups by that name find
    // nothing.
    EXPECT_FALSE(registry.HasKey("HKLM", ""));
    EXPECT_FALSE(registry.HasKey("HKLM", "K"));
    EXPECT_FALSE(registry.Find("", "K", "").has_value());
    EXPECT_TRUE(registry.HasKey("HKEY_USERS", ""));
}

// The registry editor writes version 5.00 exports in UTF-16LE: names and strings come out in
// the ANSI code page.
TEST_F(RegistryFileTest, Utf16FileInCodePage1252) {
    const RegistryFile registry = Load(
        Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Gr\u00f6\u00dfe]\r\n"
                    u"\"Name\u00e9\"=\"\u00e0 \u20ac\"\r\n\"X\"=hex(2):e9,00,00,00\r\n"));
    // The lookup uses the other letter case in code page 1252: D6 for the F6 in the file and C9
    // for E9, while DF stays the same. The literal is split before E because a hex escape would
    // otherwise take in that letter as another digit.
    const std::optional<RegistryValue> text = registry.Find(kUser,
                                                            "SOFTWARE\\GR\xd6\xdf"
                                                            "E",
                                                            "NAME\xc9");
    ASSERT_TRUE(text.has_value());
    // The euro sign U+20AC is the single byte 80 in code page 1252, so the data is E0, blank, 80
    // and NUL.
    EXPECT_EQ(text->data, std::string("\xe0 \x80", 4));
    EXPECT_EQ(registry
                  .Find(kUser,
                        "Software\\Gr\xf6\xdf"
                        "e",
                        "X")
                  ->data,
              std::string("\xe9", 2));
}

// In code page 932 the second byte of a character may be "\": the parser must not take it for
// a separator or an escape.
TEST_F(RegistryFileTest, Utf16FileInCodePage932) {
    // U+8868 is 95 5C in code page 932. Splitting the converted key name at each 5C byte would cut
    // the character in half and leave an empty component before Sub.
    const RegistryFile registry =
        Load(Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\\u8868\\Sub]\r\n"
                         u"\"\u8868\"=\"\u8868\u793a\"\r\n"),
             932);
    EXPECT_TRUE(registry.HasKey(kUser, "Software\\\x95\x5c"));
    const std::optional<RegistryValue> value = registry.Find(kUser, "software\\\x95\x5c\\sub", "\x95\x5c");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->data, std::string("\x95\x5c\x8e\xa6", 5));
}

TEST_F(RegistryFileTest, AnsiFileInCodePage932) {
    // Here the file itself holds the 5C bytes. One of them stands right before the closing quote
    // in both the name and the data, so a parser working byte by byte would see an escaped quote
    // and run on. Finding "Next" shows that the line ended where it should.
    const RegistryFile registry =
        Load(Export(kRegedit4, "[HKEY_CURRENT_USER\\\x95\x5c]\n\"\x95\x5c\"=\"\x95\x5c\"\n\"Next\"=\"n\"\n"), 932);
    const std::optional<RegistryValue> value = registry.Find(kUser, "\x95\x5c", "\x95\x5c");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->data, std::string("\x95\x5c", 3));
    EXPECT_TRUE(registry.Find(kUser, "\x95\x5c", "next").has_value());
}

TEST_F(RegistryFileTest, Utf8FileWithByteOrderMark) {
    // The mark makes the text UTF-8 although the code page is 1252: C3 A9 is one character and
    // comes out as E9. Without that conversion the data would be two characters.
    const RegistryFile registry =
        Load("\xEF\xBB\xBF" + Export(kEditor5, "[HKEY_CURRENT_USER\\K]\n\"N\"=\"\xC3\xA9\"\n"));
    ASSERT_TRUE(registry.Find(kUser, "K", "N").has_value());
    EXPECT_EQ(registry.Find(kUser, "K", "N")->data, std::string("\xe9", 2));
}

TEST_F(RegistryFileTest, FilesThatAreNoExportReadAsEmpty) {
    const std::string body = "[HKEY_CURRENT_USER\\K]\n\"N\"=\"v\"\n";
    // The header must be the very first line and match a known one. Removing the two mark bytes
    // leaves UTF-16 text that starts with R and a zero byte, which is no header. The last row has
    // one byte after its mark, half a UTF-16 unit.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"header only", kEditor5},
        {"no header", body},
        {"header not on the first line", "\n" + Export(kEditor5, body)},
        {"misspelt header", Export("Windows Registry Editor Version 4.00", body)},
        {"UTF-16 without byte-order mark", Utf16LeFile(u"REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n").substr(2)},
        {"binary garbage", std::string("\x00\xff\x01[\\\"\n\r\x81", 9) + std::string(300, '\x5c')},
        {"lone byte-order mark", "\xFF\xFE\x57"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const RegistryFile registry = Load(bytes);
        EXPECT_FALSE(registry.HasKey(kUser, "K"));
        EXPECT_FALSE(registry.Find(kUser, "K", "N").has_value());
        EXPECT_TRUE(registry.HasKey(kUser, ""));
    }
}

TEST_F(RegistryFileTest, UnreadableOrUnnamedFileReadsAsEmpty) {
    mkdir((dir_ + "/subdir").c_str(), 0700);
    // None of these may fail loudly or hang. /dev/zero opens normally but never reaches an end, so
    // reading until end of file would not return.
    for (const char* path : {"", "/nonexistent/registry.reg", "subdir", "/dev/zero"}) {
        SCOPED_TRACE(path);
        // "subdir" is only a marker, because the temporary directory's name is not known until the
        // test runs.
        const std::string fullPath = std::string(path) == "subdir" ? dir_ + "/subdir" : path;
        setenv("AUTORUN_REGISTRY", fullPath.c_str(), 1);
        EXPECT_FALSE(RegistryFile::FromEnvironment(1252).HasKey(kUser, "K"));
    }
    unsetenv("AUTORUN_REGISTRY");
    EXPECT_FALSE(RegistryFile::FromEnvironment(1252).HasKey(kUser, "K"));
}

TEST_F(RegistryFileTest, FifoIsNotWaitedFor) {
    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    files_.push_back(fifo);
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait forever
    // and the test would hang instead of failing.
    setenv("AUTORUN_REGISTRY", fifo.c_str(), 1);
    EXPECT_FALSE(RegistryFile::FromEnvironment(1252).HasKey(kUser, "K"));
}

// Only the first kRegistryFileLimit bytes are read; a line cut by the limit is left out.
TEST_F(RegistryFileTest, ReadsOnlyTheFirstBytesOfAHugeFile) {
    const std::uint64_t limit = kRegistryFileLimit;
    const std::string head = "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"First\"=\"1\"\r\n";
    const std::string path = dir_ + "/huge.reg";
    files_.push_back(path);
    // The pieces are placed to meet the limit exactly. "Inside" with its line ends is 16 bytes, so
    // starting at limit - 24 it ends at limit - 8, where "Cut" begins. Of that line only the eight
    // bytes up to the digit 3 fit; its closing quote lies beyond the limit. The gaps of a sparse
    // file read as zeros, so "Inside" and "After" start with a line end that separates them from
    // the zeros before.
    hostile::WriteSparseFile(path, 200ull << 20,
                             {{0, head},
                              {limit - 24, "\r\n\"Inside\"=\"2\"\r\n"},
                              {limit - 8, "\"Cut\"=\"3\"\r\n"},
                              {limit + 100, "\r\n\"After\"=\"4\"\r\n"}});
    setenv("AUTORUN_REGISTRY", path.c_str(), 1);
    const RegistryFile registry = RegistryFile::FromEnvironment(1252);
    EXPECT_TRUE(registry.Find(kUser, "K", "First").has_value());
    EXPECT_TRUE(registry.Find(kUser, "K", "Inside").has_value());
    EXPECT_FALSE(registry.Find(kUser, "K", "Cut").has_value());
    EXPECT_FALSE(registry.Find(kUser, "K", "After").has_value());
}

}  // namespace
}  // namespace autorun
