// autorun-disc medium for Windows as its users expect it: the author's icon for the drive, the
// author's product in autorun.exe, and autorun.exe signed with the author's certificate (made
// here by openssl, checked by osslsigncode verify); the failures, which leave nothing behind and
// never show the password; and autorun-disc check's notes on autorun.exe.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <set>

#include "authoring/authenticode.h"
#include "authoring/windows_program.h"
#include "platform/files.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

const std::string kTool = AUTORUN_DISC_TOOL;
// The demo's sources, without the pictures the build draws: `medium` writes them with --no-check.
const std::string kDemo = std::string(AUTORUN_SOURCE_DIR) + "/examples/demo-disc";
const std::string kPassword = "correct horse 7";

// A shell script with its arguments from $0 on.
test::RunResult Shell(const std::string& script, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv = {"/bin/sh", "-c", script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProgram(argv, environment);
}

// autorun-disc with its standard error in the result's output.
test::RunResult Tool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    return Shell(
        "exec \"$0\" \"$@\" 2>&1",
        [&] {
            std::vector<std::string> words = {kTool};
            words.insert(words.end(), arguments.begin(), arguments.end());
            return words;
        }(),
        environment);
}

using test::Put;
using test::WindowsProgram;

// An icon of one 1 x 1 bitmap image (32 bits, its mask row).
std::string IconFile() {
    std::string image;
    for (std::uint32_t v : {40u, 1u, 2u}) Put(image, v, 4);
    for (std::uint32_t v : {1u, 32u}) Put(image, v, 2);
    image += std::string(24, '\0') + "\x10\x20\x30\xFF" + std::string(4, '\0');
    std::string icon;
    for (std::uint32_t v : {0u, 1u, 1u}) Put(icon, v, 2);
    icon += std::string("\x01\x01\x00\x00", 4);
    for (std::uint32_t v : {1u, 32u}) Put(icon, v, 2);
    Put(icon, static_cast<std::uint32_t>(image.size()), 4);
    Put(icon, 22, 4);
    return icon + image;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string Bytes(const fs::path& path) { return ReadFileBytes(path.string()).value_or("<missing>"); }

// A certificate for code signing and its key in a PKCS#12 file under a password, the password
// in a file of its own (with the line end editors add), and an unsigned autorun.exe.
class Signing : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteFile(work / "password", kPassword + "\n");
        test::WriteFile(work / "autorun.exe", WindowsProgram());
        const auto made = Shell(
            "cd \"$0\" && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 "
            "-subj '/CN=Medium Author' -addext extendedKeyUsage=codeSigning 2>&1 && "
            "openssl pkcs12 -export -out author.p12 -inkey key.pem -in cert.pem -passout file:password 2>&1",
            {work.path()});
        ASSERT_EQ(made.status, 0) << made.out;
    }

    test::RunResult Medium(std::vector<std::string> options, const std::vector<std::string>& environment = {}) {
        std::vector<std::string> arguments = {"medium",        "--no-check",         kDemo,
                                              work / "medium", "--windows-launcher", work / "autorun.exe"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return Tool(arguments, environment);
    }

    std::vector<std::string> SignOptions() {
        return {"--sign-pkcs12", work / "author.p12", "--sign-password-file", work / "password"};
    }

    test::TempDir work;
};

TEST_F(Signing, SignsAutorunExeOnTheMediumAndLeavesTheGivenOneAsItWas) {
    const auto result = Medium(SignOptions());
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("autorun.exe for Windows, signed"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(kPassword), std::string::npos);
    const auto verified =
        Shell("osslsigncode verify -CAfile \"$0\" -in \"$1\" 2>&1", {work / "cert.pem", work / "medium/autorun.exe"});
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_NE(verified.out.find("Medium Author"), std::string::npos) << verified.out;
    EXPECT_EQ(Bytes(work / "autorun.exe"), WindowsProgram());
    EXPECT_EQ(fs::status(work / "medium/autorun.exe").permissions(), fs::perms(0755));
}

// check notes an unsigned autorun.exe and is content with a signed one.
TEST_F(Signing, CheckNotesAnUnsignedAutorunExe) {
    const std::string note = "autorun.exe: note: not signed";
    ASSERT_EQ(Medium({}).status, 0);
    const auto unsigned_ = test::RunProgram({kTool, "check", work / "medium"});
    EXPECT_NE(unsigned_.out.find(note), std::string::npos) << unsigned_.out;
    std::vector<std::string> signAgain = SignOptions();
    signAgain.push_back("--force");
    ASSERT_EQ(Medium(signAgain).status, 0);
    const auto signed_ = test::RunProgram({kTool, "check", work / "medium"});
    EXPECT_EQ(signed_.out.find("not signed"), std::string::npos) << signed_.out;
}

// Each failure says what is wrong, leaves no medium, and never shows the password.
TEST_F(Signing, FailuresSayWhatIsWrongAndLeaveNothing) {
    test::WriteFile(work / "wrong-password", "not the password\n");
    test::WriteFile(work / "not.p12", "a text, not a certificate");
    test::WriteFile(work / "bin/osslsigncode",
                    "#!/bin/sh\necho \"$@\" > \"$0.args\"; env > \"$0.env\"; cat > \"$0.stdin\"; exit 3\n");
    fs::permissions(work / "bin/osslsigncode", fs::perms(0755));
    const std::string p12 = work / "author.p12", password = work / "password";
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string message;  // the start of what the tool says
        std::vector<std::string> environment = {};
    } cases[] = {
        {"wrong password",
         {"--sign-pkcs12", p12, "--sign-password-file", work / "wrong-password"},
         "osslsigncode could not sign autorun.exe with " + p12 + " (exit status 255):\n"},
        {"not a certificate",
         {"--sign-pkcs12", work / "not.p12", "--sign-password-file", password},
         "osslsigncode could not sign autorun.exe with " + (work / "not.p12") + " (exit status 255):\n"},
        {"certificate missing",
         {"--sign-pkcs12", work / "none.p12", "--sign-password-file", password},
         "cannot read the certificate " + (work / "none.p12")},
        {"password file missing",
         {"--sign-pkcs12", p12, "--sign-password-file", work / "none"},
         "cannot read the password file " + (work / "none")},
        {"time-stamping server not answering",
         {"--sign-pkcs12", p12, "--sign-password-file", password, "--sign-timestamp", "http://127.0.0.1:9/"},
         "osslsigncode could not sign autorun.exe with " + p12},
        {"osslsigncode missing",
         {"--sign-pkcs12", p12, "--sign-password-file", password},
         "osslsigncode is not installed (Debian package osslsigncode); it signs autorun.exe",
         {"PATH=" + (work / "nowhere")}},
        {"osslsigncode fails",
         {"--sign-pkcs12", p12, "--sign-password-file", password},
         "osslsigncode could not sign autorun.exe with " + p12 + " (exit status 3):",
         {"PATH=" + (work / "bin") + ":/usr/bin:/bin"}},
        {"icon not an icon",
         {"--icon", work / "password"},
         work / "password" + " is not an icon file (.ico): it does not begin with an icon header"},
        {"icon missing", {"--icon", work / "none.ico"}, "cannot read the icon " + (work / "none.ico")},
    };
    const auto before = Names(work.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = Medium(c.options, c.environment);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out.rfind("autorun-disc: " + c.message, 0), 0u) << result.out;
        EXPECT_EQ(result.out.find(kPassword), std::string::npos) << result.out;
        EXPECT_EQ(Names(work.path()), before);
    }
    // The password reached osslsigncode through its standard input only: the first line alone.
    EXPECT_NE(Bytes(work / "bin/osslsigncode.args").find("-readpass /dev/stdin"), std::string::npos);
    EXPECT_EQ(Bytes(work / "bin/osslsigncode.stdin"), kPassword);
    EXPECT_EQ(Bytes(work / "bin/osslsigncode.args").find(kPassword), std::string::npos);
    EXPECT_EQ(Bytes(work / "bin/osslsigncode.env").find(kPassword), std::string::npos);
}

// The password from a FIFO that its writer writes once, as `some-vault show key > fifo &`
// does: read at the first opening, whose writer then leaves (a second opening here meets a
// writer of a wrong password); the first line only, with the line end of either system.
TEST_F(Signing, ReadsThePasswordOnceFromAFifo) {
    ASSERT_EQ(mkfifo((work / "password.fifo").c_str(), 0600), 0);
    const std::string writers =
        "(printf '%s\\r\\nsecond line\\n' \"$1\" > \"$0\"; printf 'wrong\\n' > \"$0\") & writer=$!; ";
    const std::string tool = kTool;
    const auto result = Shell(
        writers +
            "\"$2\" medium --no-check \"$3\" \"$4\" --windows-launcher \"$5\" "
            "--sign-pkcs12 \"$6\" --sign-password-file \"$0\" 2>&1; status=$?; kill $writer 2>/dev/null; exit $status",
        {work / "password.fifo", kPassword, tool, kDemo, work / "medium", work / "autorun.exe", work / "author.p12"});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out.find(kPassword), std::string::npos);
    const auto verified =
        Shell("osslsigncode verify -CAfile \"$0\" -in \"$1\" 2>&1", {work / "cert.pem", work / "medium/autorun.exe"});
    EXPECT_EQ(verified.status, 0) << verified.out;
}

TEST_F(Signing, UsageErrorsOfTheSigningOptions) {
    const std::string p12 = work / "author.p12", password = work / "password";
    for (const auto& options : std::vector<std::vector<std::string>>{
             {"--sign-pkcs12", p12},
             {"--sign-password-file", password},
             {"--sign-timestamp", "http://127.0.0.1:9/"},
             {"--sign-pkcs12"},
         }) {
        const auto result = Medium(options);
        EXPECT_EQ(result.status, 2) << result.out;
        EXPECT_FALSE(fs::exists(work / "medium"));
    }
}

// Without autorun.exe (none is installed beside a tool in its build folder) there is nothing to
// sign and no drive icon to show.
TEST_F(Signing, AMediumWithoutAutorunExeTakesNeitherIconNorSignature) {
    test::WriteFile(work / "product.ico", IconFile());
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {SignOptions(), "there is no autorun.exe to sign; give --windows-launcher FILE"},
        {{"--icon", work / "product.ico"},
         "the icon is for the drive of a medium with autorun.exe; give --windows-launcher FILE"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"medium", "--no-check", kDemo, work / "medium"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = Tool(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "autorun-disc: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(work / "medium"));
    }
}

// What check reads of a program's header: a Windows program, and whether its certificate
// table holds a signature; damaged headers read as no program or no signature, never past the end.
TEST(WindowsProgramHeader, TellsProgramsAndSignatures) {
    const std::string program = WindowsProgram();
    const auto withCertificateTable = [&](std::uint32_t offset, std::uint32_t size) {
        std::string bytes = program;
        const std::size_t entry = 0x40 + 24 + 96 + 4 * 8;  // PE32: data directory 4
        for (int i = 0; i < 4; ++i) bytes[entry + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i) bytes[entry + 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
        return bytes;
    };
    std::string farHeader = program;
    farHeader[0x3C] = '\x7F';
    farHeader[0x3F] = '\x7F';  // the PE header "at" 2 GB
    const struct {
        const char* name;
        std::string bytes;
        bool windowsProgram, signature;
    } cases[] = {
        {"empty", "", false, false},
        {"MZ alone", "MZ", false, false},
        {"PE header past the end", farHeader, false, false},
        {"unsigned program", program, true, false},
        {"certificate table inside the file", withCertificateTable(0x300, 0x100), true, true},
        {"certificate table past the end", withCertificateTable(0x300, 0x200), true, false},
        {"a text", "MZ is how it starts", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWindowsProgram(c.bytes), c.windowsProgram) << c.name;
        EXPECT_EQ(HasAuthenticodeSignature(c.bytes), c.signature) << c.name;
    }
}

// The program with `bytes` bytes of `value` at `offset`.
std::string Patched(std::string program, std::size_t offset, std::uint32_t value, int bytes) {
    std::string patch;
    Put(patch, value, bytes);
    return program.replace(offset, patch.size(), patch);
}

// Headers that Windows would refuse to start, each with what is said of it. The smallest
// program's PE header is at 0x40: the machine at 0x44, the section count at 0x46, the
// characteristics at 0x56, the optional header from 0x58 (SizeOfHeaders at 0x94, subsystem at 0x9C).
TEST(WindowsProgramHeader, RefusesWhatWindowsWouldNotStart) {
    const std::string program = WindowsProgram();
    const struct {
        std::string bytes;
        std::string fault;
    } cases[] = {
        {program, ""},
        {"MZ", "its DOS header lies past its end"},
        {program.substr(0, 70), "its PE header lies past its end"},
        {program.substr(0, 0x58 + 100), "its optional header lies past its end"},
        {program.substr(0, 0x58 + 224 + 20), "its headers (SizeOfHeaders) lie past its end"},
        {program.substr(0, 0x300), "its section 1 (.text) lies past its end"},
        {"ZM" + program.substr(2), "it does not begin with \"MZ\""},
        {Patched(program, 0x40, 0x4650, 4), "there is no PE header where its DOS header points"},
        {Patched(program, 0x44, 0x1C0, 2), "it is made for a machine Windows does not run (0x01C0)"},
        {Patched(program, 0x44, 0x8664, 2), "its optional header is not the PE32+ its machine needs"},
        {Patched(program, 0x56, 0x2102, 2), "it is a DLL, not a program"},
        {Patched(program, 0x56, 0x100, 2), "it is not marked as an executable image"},
        {Patched(program, 0x58, 0x20B, 2), "its optional header is not the PE32 its machine needs"},
        {Patched(program, 0x9C, 1, 2), "its subsystem 1 is neither the Windows GUI (2) nor the console (3)"},
        {Patched(program, 0x9C, 3, 2), ""},
        {Patched(program, 0x94, 0x10000, 4), "its headers (SizeOfHeaders) lie past its end"},
        {Patched(program, 0x46, 0, 2), "it has no sections"},
        {Patched(program, 0x46, 0xFFFF, 2), "its section table lies past its end"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWindowsProgramHeaders(c.bytes).fault, c.fault) << c.fault;
        EXPECT_EQ(IsWindowsProgram(c.bytes), c.fault.empty()) << c.fault;
    }
}

// check and medium say the same of a program cut short: Windows would not start it.
TEST(WindowsProgramHeader, CheckAndMediumRefuseAProgramCutShort) {
    test::TempDir work;
    test::WriteFile(work / "medium/autorun.exe", WindowsProgram().substr(0, 70));
    const auto checked = test::RunProgram({kTool, "check", work / "medium"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("autorun.exe: error: is not a Windows program that Windows starts (its PE header lies "
                               "past its end): AutoPlay cannot start it\n"),
              std::string::npos)
        << checked.out;
    test::WriteFile(work / "mz.exe", "MZ");
    const auto written = Tool({"medium", "--no-check", kDemo, work / "out", "--windows-launcher", work / "mz.exe"});
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(written.out, "autorun-disc: " + (work / "mz.exe") +
                               " is not a Windows program (autorun.exe): its DOS "
                               "header lies past its end\n");
    EXPECT_FALSE(fs::exists(work / "out"));
}

// The author's icon goes to the medium's root as autorun.ico, and autorun.inf names it.
TEST_F(Signing, PutsTheAuthorsIconOnTheMedium) {
    test::WriteFile(work / "product.ico", IconFile());
    const auto result = Medium({"--icon", work / "product.ico", "--label", "LUMEN 5"});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(Bytes(work / "medium/autorun.ico"), IconFile());
    EXPECT_EQ(Bytes(work / "medium/autorun.inf"),
              "[autorun]\r\nopen=autorun.exe\r\nicon=autorun.ico\r\nlabel=LUMEN 5\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n");
    EXPECT_EQ(fs::status(work / "medium/autorun.ico").permissions(), fs::perms(0644));
}

// The author's product in a program that has no resources yet (a resource section is added),
// signed afterwards: the signature holds, check reads what Explorer will show, and the given
// program stays as it was.
TEST_F(Signing, SignsAutorunExeWithTheAuthorsProduct) {
    test::WriteFile(work / "product.ico", IconFile());
    const auto plain = Medium({});
    ASSERT_EQ(plain.status, 0) << plain.out;
    EXPECT_NE(test::RunProgram({kTool, "check", work / "medium"})
                  .out.find("autorun.exe: note: has no version resource: Explorer shows no product or company\n"),
              std::string::npos);
    std::vector<std::string> options = SignOptions();
    for (const char* word : {"--force", "--product", "Lumen Office", "--company", "Lumen Works", "--copyright",
                             "\u00A9 2026 Lumen Works", "--product-version", "5.2", "--icon"}) {
        options.push_back(word);
    }
    options.push_back(work / "product.ico");
    const auto result = Medium(options);
    ASSERT_EQ(result.status, 0) << result.out;
    const auto verified =
        Shell("osslsigncode verify -CAfile \"$0\" -in \"$1\" 2>&1", {work / "cert.pem", work / "medium/autorun.exe"});
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_NE(
        test::RunProgram({kTool, "check", work / "medium"})
            .out.find(
                "autorun.exe: note: Explorer shows product \"Lumen Office\", company \"Lumen Works\", product version "
                "\"5.2\", copyright \"\u00A9 2026 Lumen Works\", description none"),
        std::string::npos);
    EXPECT_EQ(Bytes(work / "autorun.exe"), WindowsProgram());
    EXPECT_EQ(Names(work.path() + "/medium").count(".autorun-unsigned.exe"), 0u);
}

// Texts a version resource cannot carry as Explorer shows them, and options without their
// partners: each refused before anything is written.
TEST_F(Signing, RefusesProductTextsExplorerCannotShow) {
    const std::string longName(257, 'n');
    const struct {
        std::vector<std::string> options;
        int status;
        std::string message;
    } cases[] = {
        {{"--product", "Lumen"}, 2, "option '--product' needs '--company'"},
        {{"--company", "Lumen Works"}, 2, "option '--company' needs '--product'"},
        {{"--copyright", "(c) Lumen"}, 2, "option '--copyright' needs '--product'"},
        {{"--product-version", "5.2"}, 2, "option '--product-version' needs '--product'"},
        {{"--product", "", "--company", "Lumen Works"}, 1, "the product name (--product) is empty"},
        {{"--product", "Lumen", "--company", longName},
         1,
         "the company name (--company) is longer than 256 characters, more than Explorer shows"},
        {{"--product", "Lumen", "--company", "Lumen", "--copyright", "line\nbreak"},
         1,
         "the copyright (--copyright) holds a control character (a line break, a tab, ...)"},
        {{"--product", "Lumen \xFF", "--company", "Lumen"}, 1, "the product name (--product) is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        const auto result = Medium(c.options);
        EXPECT_EQ(result.status, c.status) << result.out;
        const std::string said =
            c.status == 2 ? "autorun-disc medium: " : "autorun-disc: ";  // a usage error names the command
        EXPECT_EQ(result.out.find(said + c.message + "\n"), 0u) << result.out;
        EXPECT_FALSE(fs::exists(work / "medium"));
    }
    for (const std::string version : {"5", "5.x", "1.2.3.4.5", "1.65536", "1..2", "-1.2", "1.2.", " 1.2"}) {
        const auto result = Medium({"--product", "Lumen", "--company", "Lumen", "--product-version", version});
        EXPECT_EQ(result.status, 1) << version;
        EXPECT_EQ(result.out,
                  "autorun-disc: the product version (--product-version) '" + version +
                      "' is not a version such as 1.2.3 (two to four numbers of 0 to 65535, joined by \".\")\n");
        EXPECT_FALSE(fs::exists(work / "medium"));
    }
    const auto linuxOnly =
        Tool({"medium", "--no-check", kDemo, work / "medium", "--product", "Lumen", "--company", "L"});
    EXPECT_EQ(linuxOnly.out,
              "autorun-disc: the product's names and version are for autorun.exe; give --windows-launcher FILE\n");
}

// check on a medium whose autorun.exe has a damaged resource directory: a warning with the
// reason, never a read outside the section or a walk without end. The program with the
// author's product has its resource section at 0x400: the root table, then the type table at 0x18.
TEST_F(Signing, CheckWarnsOfResourcesItCannotRead) {
    ASSERT_EQ(Medium({"--product", "Lumen", "--company", "Lumen Works"}).status, 0);
    const std::string branded = Bytes(work / "medium/autorun.exe");
    const struct {
        std::size_t offset;
        std::uint32_t value;
        int size;
        std::string reason;
    } cases[] = {
        {0x400 + 14, 0xFFFF, 2, "its resource directory has a table outside its section"},
        {0x400 + 0x18 + 20, 0x80000018, 4, "its resource directory is not the three levels of type, name and language"},
        {0x400 + 0x18 + 20, 0x80000000, 4, "its resource directory is not the three levels of type, name and language"},
    };
    for (const auto& c : cases) {
        test::WriteFile(work / "medium/autorun.exe", Patched(branded, c.offset, c.value, c.size));
        const auto checked = test::RunProgram({kTool, "check", work / "medium"});
        EXPECT_NE(checked.out.find("autorun.exe: warning: its resources cannot be read: " + c.reason + "\n"),
                  std::string::npos)
            << checked.out;
    }
}

}  // namespace
}  // namespace autorun
