/*
 * Looks values up in one in-memory registry export and checks which key a path selects, including
 * paths whose root name is misspelt in case, empty or absent. Two tests hand a parsed RegistryFile
 * to GetRegistryValue, while the last uses the overload without one and steers it through the
 * AUTORUN_REGISTRY environment variable. A missing key, value or file must give an empty string,
 * but a value of a non-string type must throw Error.
 */
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace autorun {
namespace {

// PathName stands under five keys with five different texts, so the text a lookup returns shows
// which key it reached. The bytes of Expand are UTF-16LE: 25,00 is "%", 4a,00 is "J" and 00,00
// ends the string.
const char* const kExport =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\r\n"
    "\"PathName\"=\"C:\\\\Java machine\"\r\n"
    "\"Expand\"=hex(2):25,00,4a,00,00,00\r\n"
    "\"Number\"=dword:00000001\r\n"
    "\"Empty\"=hex:\r\n"
    "\"Blob\"=hex:41,42\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\X]\r\n"
    "\"PathName\"=\"user\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER]\r\n"
    "\"PathName\"=\"user root\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Plain]\r\n"
    "\"PathName\"=\"plain\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\SOFTWAREX]\r\n"
    "\"PathName\"=\"all backslashes removed\"\r\n";

TEST(RegistryValue, ReadsStringValuesByThePathRules) {
    const RegistryFile registry = RegistryFile::Parse(kExport, 1252);
    struct Case {
        const char* path;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "PathName", "C:\\Java machine"},
        {"HKEY_LOCAL_MACHINE\\software\\x", "pathname", "C:\\Java machine"},  // names ignore case
        {"hkey_local_machine\\SOFTWARE\\X", "PathName", "user"},              // prefix removed, root not recognised
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "Expand", "%J"},                  // returned unexpanded
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "Empty", ""},                     // size 0, whatever its type
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "Missing", ""},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Missing", "PathName", ""},
        {"", "PathName", "user root"},
        {"Plain", "PathName", "plain"},                            // no "\": a sub-key of HKEY_CURRENT_USER
        {"\\SOFTWARE\\X", "PathName", "all backslashes removed"},  // empty root name: every "\" goes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRegistryValue(registry, c.path, c.name, 1252), c.value) << c.path << " " << c.name;
    }
}

TEST(RegistryValue, NonStringValueIsAnError) {
    const RegistryFile registry = RegistryFile::Parse(kExport, 1252);
    for (const char* name : {"Number", "Blob"}) {
        // FAIL is reached only if the call returns instead of throwing, and it leaves the test at
        // once.
        try {
            GetRegistryValue(registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\X", name, 1252);
            FAIL() << name;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid data type for '") + name + "'");
        }
    }
}

TEST(RegistryValue, WithoutARegistryFileEveryKeyIsMissing) {
    unsetenv("AUTORUN_REGISTRY");
    EXPECT_EQ(GetRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "PathName", 1252), "");
    // A variable that names a nonexistent file must behave like an unset one.
    setenv("AUTORUN_REGISTRY", "/nonexistent/registry.reg", 1);
    EXPECT_EQ(GetRegistryValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\X", "PathName", 1252), "");
    unsetenv("AUTORUN_REGISTRY");
}

}  // namespace
}  // namespace autorun
