/*
 * Takes the visible menu buttons and the catalogue actions of one entry through the token
 * expansion and command line building of the action code, then looks for the resulting files on
 * the medium. CheckActions makes one ActionChecker per entry and feeds it the items; Check sorts
 * them by kind, gives the expanded action to the verification file check and the built line to the
 * program check. Texts stay in the entry's code page until Path makes file-system paths of them.
 * CheckLayout stands apart and compares positions with the window size. Both need the entry's
 * state, so they must run before Settle releases it.
 */
#include "authoring/check_actions.h"

#include <algorithm>

#include "actions/action_kind.h"
#include "actions/action_line.h"
#include "actions/action_text.h"
#include "actions/launch_list.h"
#include "authoring/check_keys.h"
#include "config/config_keys.h"
#include "config/conversions.h"
#include "launcher/form_model.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/process/command_line.h"
#include "platform/process/program_interpreter.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

// The medium's root as the launcher's $PWD, in the entry's code page. A root the code page
// cannot write (a project under "Prüfung 日本" checked for 1252) is written "." instead: the
// author's folder is not where users mount the medium, and a lossy root would name files that
// are not there.
std::string RootAsCurrentDirectory(const std::string& root, CodePage cp) {
    std::string inCodePage = FromFileSystemText(root, cp);
    return ToFileSystemText(inCodePage, cp) == root ? inCodePage : std::string(".");
}

// Each finding names the key the author changes: the action's, or its verification file's.
struct ItemUnderCheck {
    std::string where;        // the action's key
    std::string verifyWhere;  // its verification file's key
    LaunchItem item;
    // Decides which ActionSource KindOfAction is given for the action's text.
    bool menuButton = false;
};

// Checks the items of one entry, one Check call each. It keeps references to the entry, the medium
// and the findings, which must outlive it.
class ActionChecker {
public:
    ActionChecker(const EntryUnderCheck& entry, const MediumFiles& medium, Findings& findings, std::int32_t actionCount)
        : entry_(entry),
          medium_(medium),
          findings_(findings),
          actionCount_(actionCount),
          places_{RootAsCurrentDirectory(medium.Root().string(), entry.cp()), "",
                  std::string(DocumentOpenerOf(entry.system))},
          pwd_(places_.currentDirectory) {}

    // The kinds that use no file of their own leave first, and a component list goes to its own
    // check. An empty action that is none of these is an error and ends the check, as there is no
    // command line to build from it.
    void Check(const ItemUnderCheck& item) {
        const std::string& action = item.item.ButtonAction;
        const ActionKind kind =
            KindOfAction(action, item.menuButton ? ActionSource::MenuButton : ActionSource::Catalogue);
        if (kind == ActionKind::Exit || kind == ActionKind::InformationText) return;
        if (kind == ActionKind::ComponentList) return CheckComponentList(item);
        if (action.empty()) {
            findings_.Add(item.where, Severity::Error, "no action: a click asks for the disc and starts nothing");
            return;
        }
        const bool discChange = kind == ActionKind::DiscChange;
        const bool java = Contains(action, "$JAVA");
        if (java) {
            findings_.Add(item.where, Severity::Note,
                          "$JAVA needs the Java location in the registry (PathName under RegKey " +
                              entry_.Shown(entry_.state->Text("RegKey")) + ")");
        }
        // A disc change is expanded without the text up to its first bracket, so that its marker
        // does not end up in the command line.
        const std::string expanded = ExpandActionTokens(discChange ? TextAfterFirstBracket(action) : action, places_);
        CheckVerifyFile(item, expanded, discChange);
        const std::string line =
            BuildActionCommandLine(expanded, item.item.ButtonCommand, item.item.ButtonDiskVerifyFile, places_).text;
        // Measured on the built line, after expansion, not on the text in the entry. A line of 512
        // passes, one of 513 is reported.
        if (line.size() > kMaxCommandLine) {
            findings_.Add(item.where, Severity::Warning,
                          "the command line has " + std::to_string(line.size()) + " characters, more than " +
                              std::to_string(kMaxCommandLine));
        }
        // A disc change's program lies on the other disc; $JAVA's outside the medium.
        if (!discChange && !java) CheckProgram(item, line);
    }

private:
    // A path for messages, with the medium's root written as $PWD.
    std::string ShownPath(const std::string& ansi) const {
        // The root is compared and cut off in the entry's code page, before Shown converts the
        // rest: with the root /media/cd, /media/cd/bin/a is shown as $PWD/bin/a.
        if (ansi.compare(0, pwd_.size(), pwd_) == 0) return "$PWD" + entry_.Shown(ansi.substr(pwd_.size()));
        return entry_.Shown(ansi);
    }

    // The launcher runs in the medium's root: relative paths start there.
    std::string Path(const std::string& ansi) const {
        // An absolute path is kept as it is, so that IsInside can tell when it lies elsewhere. The
        // "." that RootAsCurrentDirectory may return is relative, so a path built with it still
        // lands in the medium's real root.
        const std::filesystem::path path = std::filesystem::u8path(ToFileSystemPath(ansi, entry_.cp()));
        return (path.is_relative() ? medium_.Root() / path : path).string();
    }

    void CheckComponentList(const ItemUnderCheck& item) {
        LaunchActArray slots;
        const auto slotCount = static_cast<std::size_t>(actionCount_);
        // The catalogue's size is passed as the limit for the slots. When none is filled, the
        // error below is the only finding, since the loop has nothing to visit.
        const std::size_t used = FillLaunchList(slots, item.item.ButtonAction, slotCount);
        if (used == 0) findings_.Add(item.where, Severity::Error, "the component list names no catalogue action");
        for (std::size_t i = 0; i < used; ++i) {
            try {
                // Called only for the Error it throws on a name that is no catalogue action; the
                // number is dropped. Catching it inside the loop lets the remaining names be
                // checked too.
                CatalogueNumberOf(slots[i].Name, actionCount_, entry_.cp());
            } catch (const Error& e) {
                findings_.Add(item.where, Severity::Error,
                              entry_.Shown(slots[i].Name) + " is no catalogue action (ActionTotal " +
                                  std::to_string(actionCount_) + "): " + entry_.Shown(e.what()));
            }
        }
    }

    void CheckVerifyFile(const ItemUnderCheck& item, const std::string& expandedAction, bool discChange) {
        // A disc change explains a file that is missing here, so nothing is reported for it.
        if (expandedAction == "\\" || discChange) return;
        std::string verify = item.item.ButtonDiskVerifyFile;
        // Expanded before the test for empty, so a text that expands to nothing also counts as no
        // verification file. The message below shows the text as the entry has it, which is what
        // the author searches for.
        if (Contains(verify, "$")) verify = ExpandVerifyPath(verify, pwd_);
        if (verify.empty()) {
            findings_.Add(item.verifyWhere, Severity::Error, "no verification file: every click asks for the disc");
        } else if (!medium_.Holds(Path(verify))) {
            findings_.Add(item.verifyWhere, Severity::Error,
                          "the verification file " + entry_.Shown(item.item.ButtonDiskVerifyFile) +
                              " is not on this medium and no [DISKCHANGE: explains it: every click asks for the disc");
        }
    }

    // A command line can be read as naming more than one program. The medium is searched for each
    // reading in turn, and a missing program is reported only when no reading led to a file.
    void CheckProgram(const ItemUnderCheck& item, const std::string& line) {
        ProgramReading first;
        bool any = false;
        const bool onMedium = VisitProgramReadings(line, [&](const ProgramReading& reading) {
            // Kept for the case that no reading is found on the medium: the messages then name the
            // first one.
            if (!any) first = reading;
            any = true;
            if (!medium_.Holds(Path(reading.program))) return false;
            CheckStartable(item, Path(reading.program), reading);
            return true;
        });
        if (onMedium || !any) return;
        // A name without a slash is a command looked up outside the medium, so its absence here is
        // no fault; if it opens documents, its document is checked instead. A path that leads
        // outside the medium, such as /usr/bin/x, passes without a finding.
        if (ToFileSystemPath(first.program, entry_.cp()).find('/') == std::string::npos) {
            if (IsDocumentOpener(first.program)) CheckDocument(item, ArgumentsOf(line, first));
        } else if (medium_.IsInside(Path(first.program))) {
            findings_.Add(item.where, Severity::Error,
                          "the program " + ShownPath(first.program) + " is not on this medium");
        }
    }

    // Looks at the first argument only. A relative name is joined to the medium's root by Path, so
    // manual.pdf is searched for there; a document outside the medium is not reported.
    void CheckDocument(const ItemUnderCheck& item, const std::vector<std::string>& arguments) {
        if (arguments.empty()) return;
        const std::string document = Path(arguments.front());
        if (medium_.IsInside(document) && !medium_.Holds(document)) {
            findings_.Add(item.where, Severity::Error,
                          "the document " + ShownPath(arguments.front()) + " is not on this medium");
        }
    }

    // On Linux a program runs when it may be executed, and from a medium without execute
    // permission when it is a script with a "#!" line or a dynamically linked ELF program.
    void CheckStartable(const ItemUnderCheck& item, const std::string& path, const ProgramReading& reading) {
        if (entry_.system != HostSystem::Linux) return;
        std::error_code ec;
        const auto permissions = std::filesystem::status(std::filesystem::u8path(path), ec).permissions();
        // A failed status call yields perms::unknown, in which the execute bit is set too, so ec
        // has to be tested first. After a failure the file's start decides.
        if (!ec && (permissions & std::filesystem::perms::owner_exec) != std::filesystem::perms::none) return;
        const FileStart start = ReadFileStart(path);
        // An ELF program runs through the dynamic loader it names; a static one needs the execute bit.
        if ((start.IsElf() && !start.elfInterpreter.empty()) ||
            (start.IsScript() && !ScriptInterpreter(start.head).empty())) {
            return;
        }
        findings_.Add(
            item.where, Severity::Error,
            "the program " + ShownPath(reading.program) +
                " cannot be started on Linux: it is not executable, has no #! line and is no dynamically linked ELF program");
    }

    const EntryUnderCheck& entry_;
    const MediumFiles& medium_;
    Findings& findings_;
    const std::int32_t actionCount_;
    const ActionPlaces places_;  // $JAVA lies outside the medium: left empty
    // Refers into places_, so a copy of the checker would still use the string of the original.
    const std::string& pwd_;
};

}  // namespace

void CheckActions(const EntryUnderCheck& entry, const MediumFiles& medium, Findings& findings) {
    const LauncherState& state = *entry.state;
    const std::int32_t actionCount = CheckedActionCount(state);
    ActionChecker checker(entry, medium, findings, actionCount);
    for (int i = 1; i <= kMenuButtonCount; ++i) {
        const LaunchItem item = MenuItemOf(state, i);
        // A button without a caption is not visible, and its action is not checked.
        if (item.Caption.empty()) continue;
        checker.Check({entry.Where(KeyName(Key::ButtonAction, i)), entry.Where(KeyName(Key::ButtonDiskVerifyFile, i)),
                       item, true});
    }
    for (std::int32_t n = 1; n <= actionCount; ++n) {
        const CatalogueAction action = CheckedCatalogueAction(state, n);
        // LaunchItem is filled by position, so the order here has to follow its fields. The final
        // false marks the item as a catalogue action.
        checker.Check(
            {entry.Where(KeyName(Key::Action, n)), entry.Where(KeyName(Key::DiskVerifyFile, n)),
             LaunchItem{action.Action, action.Command, action.DiskVerifyFile, action.Text, action.Description}, false});
    }
}

void CheckLayout(const EntryUnderCheck& entry, Findings& findings) {
    const LauncherState& state = *entry.state;
    std::int32_t width = 0, height = 0;
    // Without both sizes there is no window to compare with, so one that does not convert ends the
    // whole check.
    try {
        width = StrToInt(state.Text(KeyName(Key::ImageSizeWidth)));
        height = StrToInt(state.Text(KeyName(Key::ImageSizeHeight)));
    } catch (const Error&) {
        return;  // reported by CheckValues
    }
    for (int i = 1; i <= kMenuButtonCount; ++i) {
        if (MenuItemOf(state, i).Caption.empty()) continue;
        // Caught per button, so a position that does not convert skips that button alone.
        try {
            const std::int32_t left = StrToInt(state.Text(KeyName(Key::ButtonLeft, i)));
            const std::int32_t top = StrToInt(state.Text(KeyName(Key::ButtonTop, i)));
            // Only the upper left corner is tested, as the button's size is not known here. In a
            // window 640 wide, left 639 is inside and 640 is outside. When both coordinates are
            // outside, the finding names the left key.
            const bool leftOutside = left < 0 || left >= width;
            if (leftOutside || top < 0 || top >= height) {
                findings.Add(entry.Where(KeyName(leftOutside ? Key::ButtonLeft : Key::ButtonTop, i)), Severity::Error,
                             "button " + std::to_string(i) + " at (" + std::to_string(left) + ", " +
                                 std::to_string(top) + ") lies outside the " + std::to_string(width) + " x " +
                                 std::to_string(height) + " window");
            }
        } catch (const Error&) {
            // reported by CheckValues
        }
    }
}

}  // namespace autorun
