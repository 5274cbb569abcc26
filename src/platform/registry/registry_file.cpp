// The registry stand-in: an export file read into keys and values.
//
// Rules beyond the export format itself:
// - The first line must be the header ("Windows Registry Editor Version 5.00" or
//   "REGEDIT4"), as the registry editor demands; any other file reads as an empty registry.
// - Key and value names are compared after the code page's upper-casing (AnsiUpper), which
//   for double-byte code pages folds ASCII letters only.
// - A section that cannot be parsed, or names an unknown root, ends the current key: the
//   value lines after it are skipped until the next good section.
// - The five roots always exist; a section deleting a root is ignored, as the registry
//   refuses to delete one.
#include "platform/registry/registry_file.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/registry/registry_file_syntax.h"

namespace autorun {
namespace {

using namespace registry_export;
using KeyMap = std::map<std::string, std::map<std::string, RegistryValue>>;

// Applies the lines after the header to the key map, one at a time.
class ExportApplier {
public:
    ExportApplier(KeyMap& keys, Version version, CodePage cp) : keys_(keys), version_(version), cp_(cp) {}

    void Apply(std::u16string_view line, LineReader& lines) {
        if (line.empty() || line.front() == u';') return;
        if (line.front() == u'[') {
            ApplySection(line);
        } else if (currentKey_) {
            ApplyValue(line, lines);
        }
    }

private:
    void ApplySection(std::u16string_view line) {
        currentKey_.reset();
        const std::optional<KeyLine> key = ParseKeyLine(line, cp_);
        if (!key) return;
        if (key->deletes) {
            DeleteKey(*key);
        } else {
            OpenKey(*key);
        }
    }

    void OpenKey(const KeyLine& key) {
        std::string path = key.root;
        keys_[path];
        for (const std::string& name : key.names) {
            path += '\\';
            path += AnsiUpper(name, cp_);
            keys_[path];
        }
        currentKey_ = path;
    }

    void DeleteKey(const KeyLine& key) {
        if (key.names.empty()) return;
        std::string path = key.root;
        for (const std::string& name : key.names) {
            path += '\\';
            path += AnsiUpper(name, cp_);
        }
        keys_.erase(path);
        const std::string subKeyPrefix = path + '\\';
        auto it = keys_.lower_bound(subKeyPrefix);
        while (it != keys_.end() && it->first.compare(0, subKeyPrefix.size(), subKeyPrefix) == 0) {
            it = keys_.erase(it);
        }
    }

    void ApplyValue(std::u16string_view line, LineReader& lines) {
        const std::optional<ValueHead> head = ParseValueHead(line);
        if (!head) return;
        const std::u16string data = JoinContinuedHex(head->data, lines);
        const std::optional<ValueData> value = ParseValueData(data, version_, cp_);
        if (!value) return;
        auto& values = keys_[*currentKey_];
        const std::string name = AnsiUpper(Utf16ToAnsi(head->name, cp_), cp_);
        if (value->deletes) {
            values.erase(name);
        } else {
            values[name] = value->value;
        }
    }

    // Hex data continues on the next line when it ends in "\"; the next line's leading
    // blanks are not part of it.
    static std::u16string JoinContinuedHex(std::u16string_view data, LineReader& lines) {
        std::u16string joined(data);
        if (!IsHexData(data)) return joined;
        std::u16string_view next;
        while (!joined.empty() && joined.back() == u'\\' && lines.Next(next)) {
            joined.pop_back();
            joined += next;
        }
        return joined;
    }

    KeyMap& keys_;
    Version version_;
    CodePage cp_;
    std::optional<std::string> currentKey_;
};

}  // namespace

RegistryFile RegistryFile::Parse(std::string_view fileBytes, CodePage cp) {
    return ParseText(DecodeExportText(fileBytes, cp), cp);
}

RegistryFile RegistryFile::ParseText(std::u16string_view text, CodePage cp) {
    RegistryFile registry;
    registry.cp_ = cp;
    LineReader lines(text);
    std::u16string_view line;
    if (!lines.Next(line)) return registry;
    const std::optional<Version> version = ReadHeader(line);
    if (!version) return registry;
    ExportApplier applier(registry.keys_, *version, cp);
    while (lines.Next(line)) applier.Apply(line, lines);
    return registry;
}

RegistryFile RegistryFile::FromEnvironment(CodePage cp) {
    const char* path = std::getenv("AUTORUN_REGISTRY");
    std::optional<FilePrefix> prefix;
    if (path != nullptr && *path != '\0') prefix = ReadFilePrefix(path, kRegistryFileLimit);
    if (!prefix) return RegistryFile::Parse(std::string_view(), cp);
    std::u16string text = DecodeExportText(prefix->bytes, cp);
    // A file cut at the limit ends in a line that may be cut too: it is left out.
    if (!prefix->whole) {
        const std::size_t lastEnd = text.find_last_of(u'\n');
        text.erase(lastEnd == std::u16string::npos ? 0 : lastEnd + 1);
    }
    return ParseText(text, cp);
}

std::optional<std::string> RegistryFile::KeyPath(std::string_view root, std::string_view subKey) const {
    std::string path = registry_export::CanonicalRoot(root);
    if (path.empty()) return std::nullopt;
    if (subKey.empty()) return path;
    path += '\\';
    path += subKey;
    return AnsiUpper(path, cp_);
}

bool RegistryFile::HasKey(std::string_view root, std::string_view subKey) const {
    const std::optional<std::string> path = KeyPath(root, subKey);
    return path && (subKey.empty() || keys_.count(*path) != 0);
}

std::optional<RegistryValue> RegistryFile::Find(std::string_view root, std::string_view subKey,
                                                std::string_view valueName) const {
    const std::optional<std::string> path = KeyPath(root, subKey);
    if (!path) return std::nullopt;
    const auto key = keys_.find(*path);
    if (key == keys_.end()) return std::nullopt;
    const std::string name = valueName == "@" ? std::string() : AnsiUpper(valueName, cp_);
    const auto value = key->second.find(name);
    if (value == key->second.end()) return std::nullopt;
    return value->second;
}

}  // namespace autorun
