/*
 * Turns the words after a command's name into ParsedArguments and prints the help texts, both from
 * the same CommandSpec tables. ParseArguments looks for a help request first, then walks the words
 * from left to right, hands each option word to ReadOption, keeps the others as positional
 * arguments and checks their number last. A mistake leaves as a UsageError, so a caller gets
 * complete arguments or none. The help writers measure their left column before they print a row.
 */
#include "app/disc/command_spec.h"

#include <algorithm>

namespace autorun::disc {

namespace {

constexpr char kTool[] = "autorun-disc";
constexpr char kHelpOption[] = "-h, --help";
constexpr char kHelpText[] = "show this help and exit";

// The match is exact, so a shortened name is not found. The pointer leads into command.options and
// holds only while that vector stays unchanged.
const OptionSpec* FindOption(const CommandSpec& command, const std::string& name) {
    for (const OptionSpec& option : command.options) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string Choices(const std::vector<std::string>& choices, const std::string& separator) {
    std::string text;
    for (const std::string& choice : choices) text += (text.empty() ? "" : separator) + choice;
    return text;
}

// The choices take the place of the value's name: "linux" and "windows" show as "linux|windows".
// The result is empty for a flag, which is how OptionColumn knows to print the name alone.
std::string ValueName(const OptionSpec& option) {
    return option.choices.empty() ? option.value : Choices(option.choices, "|");
}

// An option without choices takes any value, an empty one too.
void CheckChoice(const OptionSpec& option, const std::string& value) {
    if (option.choices.empty() || std::count(option.choices.begin(), option.choices.end(), value)) return;
    throw UsageError("option '" + option.name + "' takes " + Choices(option.choices, " or ") + ", not '" + value + "'");
}

// Reads one option word (and its value) at words[i]; returns the index of the last word used.
std::size_t ReadOption(const CommandSpec& command, const std::vector<std::string>& words, std::size_t i,
                       ParsedArguments& parsed) {
    const std::string& word = words[i];
    const auto equals = word.find('=');
    // Without "=" the position is npos, and substr then returns the whole word.
    const std::string name = word.substr(0, equals);
    const OptionSpec* option = word.rfind("--", 0) == 0 ? FindOption(command, name) : nullptr;
    if (option == nullptr) throw UsageError("unknown option '" + name + "'");
    // A flag has neither a value name nor choices; an option with choices alone still takes a
    // value. Even "--json=" is refused, since the sign itself counts.
    if (option->value.empty() && option->choices.empty()) {
        if (equals != std::string::npos) throw UsageError("option '" + name + "' takes no value");
        parsed.options[name] = "";
        return i;
    }
    std::string value;
    if (equals != std::string::npos) {
        // Only the first "=" splits the word: "--label=A=B" gives "A=B".
        value = word.substr(equals + 1);
    } else if (i + 1 < words.size()) {
        // The next word is the value even when it starts with a dash. Moving i on makes the caller
        // skip it; otherwise it would be read a second time.
        value = words[++i];
    } else {
        throw UsageError("option '" + name + "' needs a value (" + ValueName(*option) + ")");
    }
    CheckChoice(*option, value);
    // A repeated option overwrites its value here, while everyValue keeps them all. Flags return
    // earlier, so Values() is empty for them.
    parsed.options[name] = value;
    parsed.everyValue[name].push_back(value);
    return i;
}

void CheckArgumentCount(const CommandSpec& command, const std::vector<std::string>& positional) {
    if (positional.size() < command.minArguments) throw UsageError("missing arguments: expected " + command.arguments);
    if (positional.size() > command.maxArguments) {
        // Names the first word too many: with a maximum of 1 and the words "a b c", that is
        // positional[1], "b".
        throw UsageError("unexpected argument '" + positional[command.maxArguments] + "'");
    }
}

std::string OptionColumn(const OptionSpec& option) {
    const std::string value = ValueName(option);
    return value.empty() ? option.name : option.name + " " + value;
}

// The width must be at least the length of left: the subtraction is unsigned, and a much longer
// left would wrap it to a huge count of spaces.
void WriteRow(std::ostream& out, const std::string& left, const std::string& right, std::size_t width) {
    out << "  " << left << std::string(width - left.size() + 2, ' ') << right << '\n';
}

// --help anywhere before "--" shows the help, whatever else the line holds.
bool AsksForHelp(const std::vector<std::string>& words) {
    // The scan does not know which words are values, so "--title -h" asks for help too.
    for (const std::string& word : words) {
        if (word == "--") return false;
        if (word == "--help" || word == "-h") return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ParsedArguments::Value(const std::string& name) const {
    const auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> ParsedArguments::Values(const std::string& name) const {
    const auto found = everyValue.find(name);
    return found == everyValue.end() ? std::vector<std::string>{} : found->second;
}

std::optional<ParsedArguments> ParseArguments(const CommandSpec& command, const std::vector<std::string>& words) {
    if (AsksForHelp(words)) return std::nullopt;
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone "-" and an empty word are arguments. So is each word after the first "--", a
        // second "--" included.
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            parsed.positional.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else {
            // Takes the index of the last word used, because the loop's own step then moves to the
            // next one.
            i = ReadOption(command, words, i, parsed);
        }
    }
    CheckArgumentCount(command, parsed.positional);
    return parsed;
}

void WriteCommandHelp(std::ostream& out, const CommandSpec& command) {
    out << "Usage: " << kTool << ' ' << command.name << (command.options.empty() ? "" : " [OPTION...]")
        << (command.arguments.empty() ? "" : " " + command.arguments) << "\n\n"
        << command.description << "\n\nOptions:\n";
    std::size_t width = std::string(kHelpOption).size();
    for (const OptionSpec& option : command.options) width = std::max(width, OptionColumn(option).size());
    for (const OptionSpec& option : command.options) WriteRow(out, OptionColumn(option), option.help, width);
    WriteRow(out, kHelpOption, kHelpText, width);
}

void WriteToolHelp(std::ostream& out, const std::vector<CommandSpec>& commands) {
    out << "Usage: " << kTool << " COMMAND [OPTION...] [ARGUMENT...]\n"
        << "       " << kTool << " --help | --version\n\n"
        << "Makes installation media whose menu window opens when the medium is inserted: the\n"
           "archive of its texts and pictures, the whole medium with its launchers, its ISO image.\n\n"
           "Commands:\n";
    std::size_t width = 0;
    for (const CommandSpec& command : commands) width = std::max(width, command.name.size());
    for (const CommandSpec& command : commands) WriteRow(out, command.name, command.summary, width);
    out << "\nOptions:\n";
    // 13 is the length of "-V, --version", the longer of the two rows.
    WriteRow(out, kHelpOption, kHelpText, 13);
    WriteRow(out, "-V, --version", "show the version and exit", 13);
    out << "\n'" << kTool << " COMMAND --help' shows a command's arguments and options; see also " << kTool << "(1).\n";
}

}  // namespace autorun::disc
