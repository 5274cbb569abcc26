#include "config/config_report.h"

#include "platform/error.h"
#include "platform/text/printable_text.h"

namespace autorun {

void WriteConfigReport(std::ostream& out, const LoadedConfig& config, const LoaderEnvironment& environment,
                       const std::optional<std::string>& error) {
    const CodePage cp = environment.codePage;
    // The medium's own bytes, shown with their control characters escaped.
    const auto utf8 = [cp](const std::string& ansi) { return PrintableText(AnsiToUtf8(ansi, cp)); };
    out << "edition: " << utf8(config.edition) << '\n'
        << "language: " << environment.language << '\n'
        << "suffix: " << config.LanguageSuffix << '\n'
        << "charset: " << (config.charset ? std::to_string(*config.charset) : "-") << '\n'
        << "explorer: " << utf8(config.ExplorerCommand) << '\n'
        << "entry: " << (config.entryName ? utf8(*config.entryName) : "-") << '\n'
        << "fallback: " << (config.fallback ? "yes" : "no") << '\n'
        << "longest-button-text: " << utf8(config.LongestButtonText) << '\n'
        << "table: " << (config.ConfigTable ? std::to_string(config.addedItems.size()) : "none") << '\n';
    // The items as added, not looked up again: a lookup walks a whole chain, and many keys may
    // share one.
    for (const THashItem* item : config.addedItems) {
        out << "  " << utf8(item->KeyText) << '=' << PrintableText(Utf16ToUtf8(item->ValueText)) << '\n';
    }
    if (error) out << "error: " << utf8(ErrorBoxText(*error, cp)) << '\n';
}

}  // namespace autorun
