/*
 * Writes the files of a starter project into a new or empty folder. WriteNewProject checks the
 * folder and the title first, then writes autorun.inf, the disc files, a properties text for each
 * system and the pictures. StarterProperties gathers a text as a list of Line records, which
 * WindowKeys, AddButtons and AddCatalogue fill in turn and Render prints in that order. The title
 * exists in two encodings: UTF-8 for the disc label and code page 1252 for the properties and the
 * read-me.
 */
#include "authoring/project_init.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "authoring/jpeg_writer.h"
#include "authoring/new_file.h"
#include "authoring/volume_label.h"
#include "config/archive_layout.h"
#include "platform/error.h"
#include "platform/text/codepage.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

// These sizes go both into the ImageSize keys and to the drawing of the pictures, which keeps the
// two in step.
constexpr int kWidth = 620;
constexpr int kHeight = 440;
constexpr CodePage kProjectCodePage = 1252;

// One key of the properties text. An empty `comment` prints no comment line, so the key falls
// under the comment above it; the pointer must not be null, as Render reads its first character.
struct Line {
    const char* comment;
    std::string key;
    std::string value;
};

std::string Number(int n) { return std::to_string(n); }

std::vector<Line> WindowKeys(const std::string& title) {
    return {
        {"The window's caption", "LauncherTitle", title + " Setup"},
        {"The product; the launcher calls this disc \"<Title> disc\" when it asks for a disc", "Title", title},
        {"The window's outer size in pixels; the pictures have this size", "ImageSizeWidth", Number(kWidth)},
        {"", "ImageSizeHeight", Number(kHeight)},
        {"The menu page's picture, in the archive folder image/; main@2x.jpg beside it, the same drawn at twice "
         "the size, serves dense screens",
         "MainImage", "main.jpg"},
        {"The component page's picture", "SecondImage", "components.jpg"},
        {"Registry key whose value PathName locates Java for $JAVA (unused here)", "RegKey", ""},
        {"Title of the information window that a [DIALOG] action shows", "AdditionalActionTitle", "About " + title},
        {"Title and text of the prompt for another disc ([DISKCHANGE:name]); the disc's name goes between the texts",
         "DiskChangeTitle", "Change disc"},
        {"", "InstallInsertMsg1", "Please insert the<br>"},
        {"", "InstallInsertMsg2", "<br>and press OK."},
        {"Title and text when a button's verification file is missing; \"disk\" becomes the disc's name",
         "FileNotFoundDiskPromptTitle", "Disc not found"},
        {"", "FileNotFoundDiskText", "<br>was not found.<br>Please insert the disk."},
        {"Shown before each component is installed", "InstallProgressMessage", "Now installing:"},
        {"The dialogs' buttons", "OKButtonText", "OK"},
        {"", "RetryButtonText", "Retry"},
        {"", "CancelButtonText", "Cancel"},
        {"The component page: its title, the description's heading and its two buttons", "InstallDialiogTitle",
         "Choose the components to install"},
        {"", "InstallDialiogComponentInfo", "About the component"},
        {"", "InstallDialiogInstallButton", "Install"},
        {"", "InstallDialiogCancelButton", "Back"},
    };
}

struct Button {
    std::string text, tip, action, verify;
};

// The order here is the order of the menu: the first entry becomes Button1. The installer paths
// name the scripts that WriteNewProject puts under disc/setup, and Action1,Action2 name the
// entries of AddCatalogue, so these must change together.
std::vector<Button> MenuButtons(const std::string& title, bool forLinux) {
    const std::string installer = forLinux ? "$PWD\\setup\\install.sh" : "$PWD\\setup\\install.cmd";
    return {
        {"Install " + title, "Installs " + title, installer, installer},
        {"Choose components", "Pick the parts you need", "Action1,Action2", "$PWD\\autorun.inf"},
        {"Read me first", "Opens the read-me", "$IE $PWD\\readme.txt", "$PWD\\readme.txt"},
        {"Exit", "Closes this window", "$EXIT$", ""},
    };
}

// Fills all 11 slots. Those beyond MenuButtons get an empty text, a position and a colour, but no
// tooltip, action or verification file; only the first slot carries the comments for the rest.
void AddButtons(std::vector<Line>& lines, const std::string& title, bool forLinux) {
    const std::vector<Button> buttons = MenuButtons(title, forLinux);
    for (int i = 1; i <= 11; ++i) {
        const std::string prefix = "Button" + Number(i);
        const bool used = i <= static_cast<int>(buttons.size());
        const Button button = used ? buttons[static_cast<std::size_t>(i - 1)] : Button{};
        const bool first = i == 1;
        lines.push_back({first ? "Menu button 1 to 11: its text (no text hides it), tooltip, action, and the file that "
                                 "proves the right disc is in the drive"
                               : "",
                         prefix + "Text", button.text});
        if (used) {
            lines.push_back({"", prefix + "ToolTip", button.tip});
            lines.push_back({"", prefix + "Action", button.action});
            lines.push_back({"", prefix + "DiskVerifyFile", button.verify});
        }
        lines.push_back({first
                             ? "Its position in the window (every button needs one, also a hidden one) and its colour: "
                               "black, blue, gray or a number $00BBGGRR"
                             : "",
                         prefix + "Left", Number(20)});
        // Buttons are 36 pixels apart from 160 down: the first at 160, the fourth at 160 + 36 * 3
        // = 268. An eighth would start at 412, a ninth at 448, below the window's height of 440.
        // Hidden ones get 0.
        lines.push_back({"", prefix + "Top", Number(used ? 160 + 36 * (i - 1) : 0)});
        lines.push_back({"", prefix + "Color", "gray"});
    }
}

void AddCatalogue(std::vector<Line>& lines, bool forLinux) {
    const std::string installer = forLinux ? "$PWD\\setup\\install.sh" : "$PWD\\setup\\install.cmd";
    // The total must equal the number of rounds in the loop below. Keys count from 1 and the
    // arrays from 0, so Action2 ends in "--component documentation".
    lines.push_back(
        {"The components that a button lists (Action1,Action2) as: action, caption, description, "
         "console launch (0 or 1), verification file",
         "ActionTotal", "2"});
    const char* names[] = {"Program", "Documentation"};
    const char* words[] = {"program", "documentation"};
    for (int n = 1; n <= 2; ++n) {
        const std::string k = Number(n);
        lines.push_back({"", "Action" + k, installer + " --component " + words[n - 1]});
        lines.push_back({"", "Text" + k, names[n - 1]});
        lines.push_back({"", "Description" + k, std::string("Installs the ") + names[n - 1]});
        lines.push_back({"", "Command" + k, "0"});
        lines.push_back({"", "DiskVerifyFile" + k, installer});
    }
}

// The section name [ENT] has to match the SKU that WriteNewProject writes to autorun.inf. `lines`
// are expected in code page 1252 already; nothing is converted here.
std::string Render(const std::vector<Line>& lines, bool forLinux) {
    std::string text = std::string("; The launcher's texts in the default language (code page 1252), for the ") +
                       (forLinux ? "Linux launcher" : "Windows launcher") +
                       ".\r\n; One section per edition; autorun.inf names the edition.\r\n[ENT]\r\n";
    for (const Line& line : lines) {
        if (*line.comment) text += std::string("; ") + line.comment + "\r\n";
        text += line.key + "=" + line.value + "\r\n";
    }
    return text;
}

void Write(const fs::path& path, const std::string& bytes, unsigned mode = 0644) {
    fs::create_directories(path.parent_path());
    WriteNewFile(path.string(), bytes, mode);
}

std::string TitleInCodePage(const std::string& utf8) {
    if (utf8.empty()) throw Error("the title is empty");
    const std::string ansi = Utf16ToAnsi(Utf8ToUtf16(utf8), kProjectCodePage);
    // Converting back and comparing finds characters the code page cannot hold: "é" comes back
    // unchanged, while a Greek "Ω" does not and is refused instead of being written as something
    // else.
    if (AnsiToUtf8(ansi, kProjectCodePage) != utf8) {
        throw Error("the title \"" + utf8 + "\" has characters that code page 1252 lacks");
    }
    return ansi;
}

// The ISO label: the title's printable ASCII, at most 32 characters.
std::string LabelOf(const std::string& title) {
    std::string label;
    // Works on the bytes of the UTF-8 title, so a character outside ASCII drops out whole, whether
    // char is signed or not: "Café Pro" becomes "Caf Pro". A title with nothing left falls back to
    // AUTORUN.
    for (char c : title) {
        if (c >= 0x20 && c < 0x7F && label.size() < kVolumeLabelMax) label += c;
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label.empty() ? "AUTORUN" : label;
}

void CheckFolder(const fs::path& folder) {
    std::error_code ec;
    // Links are not followed, so a symbolic link is refused as not a folder even when it leads to
    // an empty one.
    const auto status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) return;
    if (!fs::is_directory(status)) throw Error(folder.string() + " exists and is not a folder");
    if (!fs::is_empty(folder))
        throw Error(folder.string() + " is not empty; a new project needs a new or empty folder");
}

}  // namespace

// `lines` is shared by the three steps, and their order is the order of the keys in the file.
std::string StarterProperties(const std::string& title, bool forLinux) {
    std::vector<Line> lines = WindowKeys(title);
    AddButtons(lines, title, forLinux);
    AddCatalogue(lines, forLinux);
    return Render(lines, forLinux);
}

void WriteNewProject(const InitRequest& request) {
    const fs::path root = fs::u8path(request.directory);
    // Both checks stand before the first write, so a refused folder or title leaves nothing on
    // disk. A failure later keeps the files written so far, and the next attempt then finds the
    // folder not empty.
    CheckFolder(root);
    const std::string title = TitleInCodePage(request.title);
    Write(root / "autorun.inf",
          "[autorun]\r\nopen=autorun.exe\r\nlabel=" + LabelOf(request.title) + "\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n");
    // Unlike the other files this one gets mode 0755, since Linux has to execute it.
    Write(root / "disc/setup/install.sh",
          "#!/bin/sh\n# The installer the menu starts on Linux; replace it with your own.\n"
          "echo \"Installing ($*)\"\n",
          0755);
    Write(
        root / "disc/setup/install.cmd",
        "@echo off\r\nrem The installer the menu starts on Windows; replace it with your own.\r\necho Installing (%*)\r\n");
    Write(root / "disc/readme.txt", "Read me first: " + title + "\r\n");
    const fs::path folder = root / "jar" / std::string(kLauncherArchiveFolder);
    Write(folder / "launcher_windows.properties", StarterProperties(title, false));
    Write(folder / "launcher_linux.properties", StarterProperties(title, true));
    for (int density : {1, 2}) {
        const std::string suffix = density == 2 ? "@2x" : "";
        Write(folder / ("image/main" + suffix + ".jpg"),
              DrawStarterPicture(StarterPicture::Menu, kWidth, kHeight, density));
        Write(folder / ("image/components" + suffix + ".jpg"),
              DrawStarterPicture(StarterPicture::Components, kWidth, kHeight, density));
    }
}

}  // namespace autorun
