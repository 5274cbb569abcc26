#include "config/config_report.h"

#include "platform/error.h"

namespace autorun {

void WriteConfigReport(std::ostream& out, const LoadedConfig& config, const LoaderEnvironment& environment,
                       const std::optional<std::string>& error) {
    const CodePage cp = environment.codePage;
    const auto utf8 = [cp](const std::string& ansi) { return AnsiToUtf8(ansi, cp); };
    out << "edition: " << utf8(config.edition) << '\n'
        << "language: " << environment.language << '\n'
        << "suffix: " << config.LanguageSuffix << '\n'
        << "charset: " << (config.charset ? std::to_string(*config.charset) : "-") << '\n'
        << "explorer: " << utf8(config.ExplorerCommand) << '\n'
        << "entry: " << (config.entryName ? utf8(*config.entryName) : "-") << '\n'
        << "longest-button-text: " << utf8(config.LongestButtonText) << '\n'
        << "table: " << (config.ConfigTable ? std::to_string(config.addedKeys.size()) : "none") << '\n';
    if (config.ConfigTable) {
        for (const std::string& key : config.addedKeys) {
            out << "  " << utf8(key) << '=' << Utf16ToUtf8(config.ConfigTable->Get(key)) << '\n';
        }
    }
    if (error) out << "error: " << utf8(ErrorBoxText(*error, cp)) << '\n';
}

}  // namespace autorun
