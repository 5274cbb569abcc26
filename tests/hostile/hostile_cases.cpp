/*
 * Builds a list of hostile media and runs them one at a time. A case joins a function that writes
 * the disc folder, a text that must turn up, and bounds on memory and processor time. RunCase has
 * the folder written, starts the launcher or the authoring tool on it through Measure, and
 * searches the trace or the output for the text. For the launcher, conditions polled by Measure
 * follow the trace file, answer error boxes and click with xdotool; they write what they see into
 * the CaseResult that RunCase holds, so they must not outlive it.
 */
#include "hostile_cases.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/archive_layout.h"
#include "hostile_media.h"
#include "x_server_memory.h"

namespace autorun::hostile {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGiB = 1ull << 30;
// The memory bounds are in KiB, as Measurement counts them: 64 * 1024 KiB is 64 MiB.
constexpr long kToolBoundKiB = 64 * 1024;
constexpr long kLauncherBoundKiB = 160 * 1024;
// A picture of any size within the limits: a window's pixels (1240 x 880 at factor 2) and the
// decoder's buffers, beside what the launcher needs anyway.
constexpr long kPictureBoundKiB = 64 * 1024;
constexpr double kSecondsBound = 10;  // processor time
// The worst text within the properties limit: one table item (about 88 bytes) per two bytes.
constexpr long kShortestLinesBoundKiB = 224 * 1024;

// Writes both files a medium has at least. The autorun.inf is also what LaunchingButton names as
// its verification file, so cases with a launching button rely on it being here.
void WriteMedium(const std::string& disc, std::vector<RawEntry> entries, bool zip64 = false) {
    WriteArchive(disc + "/install.jar", entries, zip64);
    WriteTextFile(disc + "/autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");
}

void PlainMedium(const std::string& disc, const std::string& extra) {
    WriteMedium(disc, {DeflatedEntry(PropertiesEntryName(""), WindowProperties(extra))});
}

// Numbers start at 12, so a count of 100,000 gives Button12Text up to Button100011Text.
std::string ManyButtonTexts(int count) {
    std::string lines;
    for (int i = 12; i < 12 + count; ++i)
        lines += "Button" + std::to_string(i) + "Text=Item " + std::to_string(i) + "\r\n";
    return lines;
}

// Lines of a one-letter key and value, as many as fit under the properties limit.
std::string TinyKeys() {
    // The limit is 4 MiB; the 4,096 bytes kept back leave room for the window's own text in the
    // same entry. Lines of 5 bytes fill 4,190,208 bytes after 838,042 rounds.
    std::string lines;
    while (lines.size() < (4u << 20) - 4096) lines += "k=v\r\n";
    return lines;
}

// Two-byte lines of a key without "=", as many as fit under the properties limit: each is an
// item of the table, the most items a text within the limit can make.
std::string ShortestLines() {
    // At 2 bytes a line the same 4,190,208 bytes make 2,095,104 lines.
    std::string lines;
    while (lines.size() < (4u << 20) - 4096) lines += "k\n";
    return lines;
}

// Sections of one key each, as many as `count`.
std::string ManySections(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "[S" + std::to_string(i) + "]\r\nTitle=x\r\n";
    return text;
}

// Sections without keys, as many as `count`: each an edition of its own to --all-editions.
std::string EmptySections(int count) {
    // With 400,000 sections, the names S0 to S399999 take 5 to 10 bytes a line, 3,888,890 bytes in
    // all, which stays under the 4 MiB limit.
    std::string text;
    for (int i = 0; i < count; ++i) text += "[S" + std::to_string(i) + "]\n";
    return text;
}

// An export with one key and value per 100 bytes or so for its first 8 MiB, and 200 MB in all.
void HugeRegistry(const std::string& path) {
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (int i = 0; text.size() < (8u << 20); ++i) {
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product\\Key" + std::to_string(i) + "]\r\n\"Name\"=\"Value " +
                std::to_string(i) + "\"\r\n\r\n";
    }
    // Only the text at offset 0 is real data; the rest up to 200 MiB is left as a hole that reads
    // as NUL bytes, so the file costs little disc space.
    WriteSparseFile(path, 200u << 20, {{0, text}});
}

// The window's text with one key set to another value.
std::string WithKey(std::string text, const std::string& key, const std::string& value) {
    // The line break before the key keeps Button1Text from matching the tail of a longer key. A
    // key on the very first line has no break before it, so it is not found and the pair is
    // appended instead.
    const std::size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return text + key + "=" + value + "\r\n";
    // The search starts behind the leading break, so it finds the end of this line. In
    // "\r\nA=1\r\n" `at` is 0 and `end` is 5: the 3 characters from position 2 are replaced and
    // both line breaks stay.
    const std::size_t end = text.find("\r\n", at + 2);
    return text.replace(at + 2, end - at - 2, key + "=" + value);
}

// `pictures` is a copy, so the properties entry can be put in front of it without touching the
// caller's list; the properties are thus the first entry of the archive.
void MediumWith(const std::string& disc, const std::string& properties, std::vector<RawEntry> pictures = {}) {
    pictures.insert(pictures.begin(), DeflatedEntry(PropertiesEntryName(""), properties));
    WriteMedium(disc, pictures);
}

// The window with button 1 launching `action` (its verification file is on the medium).
std::string LaunchingButton(const std::string& action) {
    // WithKey replaces an action the window's text already has, rather than adding a second line
    // for the same key.
    return WithKey(WindowProperties(), "Button1Action", action) + "Button1DiskVerifyFile=$PWD\\autorun.inf\r\n";
}

// An action of `words` words of one letter, no program anywhere.
std::string ManyWords(int words) {
    std::string action;
    for (int i = 0; i < words; ++i) action += "a ";
    return action;
}

// Blank lines are passed over, so the result is the last line that says something; a file that
// cannot be opened gives "".
std::string LastLine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

using Clock = std::chrono::steady_clock;

// Both are searched for as plain text, not parsed as JSON, so they match only while the trace is
// written without blanks around the colon.
const char kWindowEvent[] = "\"event\":\"window\"";
const char kErrorEvent[] = "\"event\":\"error\"";

// Counts lines, not matches: a line that holds the text twice adds one. A trace that does not
// exist yet counts 0, the normal state of the first polls, since RunCase removes the old one.
std::size_t Occurrences(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
    return count;
}

// The first visible window of an X class, or "".
std::string VisibleWindow(const char* windowClass) {
    const std::string ids = RunHelper({"xdotool", "search", "--onlyvisible", "--class", windowClass});
    // Without a line break find gives npos and substr keeps the whole text, so no output from
    // xdotool stays "".
    return ids.substr(0, ids.find('\n'));
}

// Start-up up to the window: each error box is answered with Return, as a user would; the
// first box (or the window) ends the start-up's time.
std::function<bool()> UntilWindow(const std::string& trace, CaseResult& result) {
    // The clock starts when the condition is built, shortly before Measure spawns the child, so
    // the start-up time includes the spawn.
    const Clock::time_point start = Clock::now();
    // The count is shared because a std::function copies its lambda: a copy with a count of its
    // own would answer the same box again.
    auto answered = std::make_shared<std::size_t>(0);
    return [trace, &result, start, answered]() {
        const std::size_t errors = Occurrences(trace, kErrorEvent);
        const bool window = FileContains(trace, kWindowEvent);
        // A startSeconds of 0 stands for "not set yet", so later polls leave the first time alone.
        if ((window || errors > 0) && result.startSeconds == 0) {
            result.startSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        result.sawWindow = window;
        if (window) return true;
        // The trace may name an error before its box is visible. Then `box` is empty, `answered`
        // stays as it is and the next poll looks again: with 2 errors traced and 1 answered, the
        // search goes on until the second box is found.
        const std::string box = errors > *answered ? VisibleWindow("autorun-message") : std::string();
        if (!box.empty()) {
            // The pointer moves onto the box before the key is sent: where the X focus follows the
            // pointer, Return goes to the window under it.
            RunHelper({"xdotool", "mousemove", "--window", box, "50", "10", "key", "Return"});
            ++*answered;
        }
        return false;
    };
}

// The factor the window event names (1 when none): a click aims at the scaled button.
double TracedScale(const std::string& trace) {
    std::ifstream in(trace, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("\"scale\":");
    // The 8 is the length of "scale": with its quotes and colon; strtod reads the number from
    // there and stops at the first character that is no part of it.
    return at == std::string::npos ? 1.0 : std::strtod(text.c_str() + at + 8, nullptr);
}

// After the window, one click on button 1; done when `expected` is traced.
// Error boxes before the window are answered as in UntilWindow.
std::function<bool()> UntilClickAnswered(const std::string& trace, const std::string& expected, CaseResult& result) {
    // The epoch, a time point's default, means "not clicked yet". Like the flag below, it is
    // shared so that copies of the condition agree on how far the run has come.
    auto clicked = std::make_shared<Clock::time_point>();
    auto window = std::make_shared<bool>(false);
    std::function<bool()> untilWindow = UntilWindow(trace, result);
    return [trace, expected, &result, clicked, window, untilWindow]() {
        if (*clicked == Clock::time_point()) {
            // Once the window has been seen, UntilWindow's condition is not asked again.
            if (!*window) *window = untilWindow();
            if (!*window) return false;
            const std::string id = VisibleWindow("TInstallWindows");
            *clicked = Clock::now();
            const double scale = TracedScale(trace);
            // The position is given for factor 1 and scaled with the window: (40, 160) becomes
            // (80, 320) at factor 2.
            RunHelper({"xdotool", "mousemove", "--window", id, std::to_string(std::lround(40 * scale)),
                       std::to_string(std::lround(160 * scale)), "click", "1"});
            // The answer is looked for from the next poll on. The click's time was taken before
            // xdotool ran, so clickSeconds includes the helper's own run.
            return false;
        }
        // The whole trace is searched, so `expected` must be a text that only the click brings
        // about; one traced during start-up would end the wait at once.
        if (!FileContains(trace, expected)) return false;
        result.clickSeconds = std::chrono::duration<double>(Clock::now() - *clicked).count();
        return true;
    };
}

// The X server's growth, read when `until` is done, while the launcher still runs.
std::function<bool()> WithXServerGrowth(std::function<bool()> until, CaseResult& result) {
    // Read when the condition is built, thus before the launcher starts and opens its first
    // window.
    const long before = XServerResidentKiB();
    return [until = std::move(until), &result, before]() {
        if (!until()) return false;
        const long now = XServerResidentKiB();
        // A negative reading means that the server's memory could not be read; the result is then
        // left as it was.
        if (before >= 0 && now >= 0) result.xServerGrowthKiB = now - before;
        return true;
    };
}

std::string Expanded(std::string text, const std::string& disc) {
    // Only the first $DISC is replaced, which is enough for variables that name one path; the 5 is
    // its length.
    const std::size_t at = text.find("$DISC");
    if (at != std::string::npos) text.replace(at, 5, disc);
    return text;
}

}  // namespace

// The cases are filled by position: after name and input, the first boolean picks the launcher
// over the authoring tool and the second asks for a click on button 1. Then come the maker, the
// environment, the expected text and the two bounds. Makers run only later, in RunCase, so they
// capture what they need by value; a reference to a local of this function would dangle by then.
std::vector<HostileCase> HostileCases(std::uint64_t actionTotal) {
    std::vector<HostileCase> cases;
    // Pictures far larger than the window (first, while the X server has no memory freed by
    // others to reuse): the launcher and the X server pay for the window's pixels only.
    const std::string huge = FlatJpeg(8192, 8192);
    const auto hugePicture = [&cases](const std::string& name, const std::string& input,
                                      std::function<void(const std::string&)> make,
                                      std::vector<std::string> environment) {
        HostileCase picture{name,
                            input,
                            true,
                            true,
                            std::move(make),
                            std::move(environment),
                            "\"event\":\"dialog\"",
                            kPictureBoundKiB,
                            kSecondsBound};
        // The other cases do not set this bound. At 4 bytes a pixel the full 8192 x 8192 picture
        // is 256 MiB, four times the bound, while a window of 1240 x 880 takes about 4.2 MiB;
        // keeping the whole picture in the server fails the case.
        picture.xServerGrowthBoundKiB = kPictureBoundKiB;
        cases.push_back(picture);
    };
    hugePicture("picture-8192x8192", "MainImage of 8192 x 8192 pixels (790 KB) in a window of 620 x 440, one click",
                [huge](const std::string& disc) {
                    MediumWith(disc, WindowProperties(), {DeflatedEntry(PictureEntryName("main.jpg"), huge)});
                },
                {});
    hugePicture("picture-8192x8192-@2x",
                "the same as the @2x picture of a 4096 x 4096 MainImage, at factor 2 (GDK_SCALE=2), one click",
                [huge](const std::string& disc) {
                    // The @2x picture is exactly twice as wide and high as the plain one, so at
                    // factor 2 both cover the same area of the window.
                    MediumWith(disc, WindowProperties(),
                               {DeflatedEntry(PictureEntryName("main.jpg"), FlatJpeg(4096, 4096)),
                                DeflatedEntry(PictureEntryName("main@2x.jpg"), huge)});
                },
                {"GDK_SCALE=2"});
    hugePicture("picture-8192x8192-scaled",
                "MainImage of 8192 x 8192 pixels scaled to factor 2 (GDK_SCALE=2), one click",
                [huge](const std::string& disc) {
                    // No @2x picture is on this medium, so factor 2 has to be reached from the
                    // plain one.
                    MediumWith(disc, WindowProperties(), {DeflatedEntry(PictureEntryName("main.jpg"), huge)});
                },
                {"GDK_SCALE=2"});
    cases.push_back({"properties-declares-4GiB",
                     "install.jar (4.4 MB) whose properties entry declares 4 GiB and inflates to 4.4 GB of zeros",
                     false,
                     false,
                     [](const std::string& disc) {
                         // The declared size is 4,294,967,040, just under what the 32-bit field
                         // holds; 0xFFFFFFFF there would point to a ZIP64 field instead. The data
                         // inflates to 4,613,734,400 bytes, more than declared, so trusting the
                         // header would not bound the output either.
                         WriteMedium(disc, {ZeroBombEntry(PropertiesEntryName(""), 4400ull << 20, 0xFFFFFF00)});
                     },
                     {},
                     "allowed for a properties text",
                     kToolBoundKiB,
                     kSecondsBound});
    cases.push_back(
        {"properties-declares-10GiB-zip64",
         "install.jar (11 MB, ZIP64) whose properties entry declares 10 GiB and inflates to 10.5 GB of zeros",
         false,
         false,
         [](const std::string& disc) {
             // 10 GiB does not fit into 32 bits, hence the ZIP64 form. Here too the data,
             // 11,010,048,000 bytes, is longer than the 10,737,418,240 declared.
             WriteMedium(disc, {ZeroBombEntry(PropertiesEntryName(""), 10500ull << 20, 10 * kGiB)}, true);
         },
         {},
         "allowed for a properties text",
         kToolBoundKiB,
         kSecondsBound});
    cases.push_back({"autorun-inf-2GB",
                     "autorun.inf of 2 GB (sparse, NUL bytes), a plain install.jar",
                     false,
                     false,
                     [](const std::string& disc) {
                         // The plain medium comes first because it writes an autorun.inf of its
                         // own, which would otherwise replace the 2 GB one.
                         PlainMedium(disc, "");
                         WriteSparseFile(disc + "/autorun.inf", 2 * kGiB, {});
                     },
                     {},
                     "edition: ENT",
                     kToolBoundKiB,
                     kSecondsBound});
    // The expected "table: 100" is only the beginning of a number: the digits behind it may vary
    // with the window's own keys. The same holds for "table: 8" and "table: 2" below.
    cases.push_back({"button-texts-100000",
                     "properties text with 100,000 Button<i>Text keys (2.5 MB)",
                     false,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, ManyButtonTexts(100000)); },
                     {},
                     "table: 100",
                     3 * kToolBoundKiB,
                     kSecondsBound});
    cases.push_back({"button-texts-100000-launcher",
                     "the same text, the launcher's start-up to its window",
                     true,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, ManyButtonTexts(100000)); },
                     {},
                     "\"event\":\"window\"",
                     kLauncherBoundKiB,
                     kSecondsBound});
    // The largest text the limit lets through, in the keys that cost the most: one per line.
    cases.push_back({"properties-4MiB-of-keys",
                     "properties text just under 4 MiB: about 840,000 lines \"k=v\"",
                     false,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, TinyKeys()); },
                     {},
                     "table: 8",
                     kToolBoundKiB * 4,
                     kSecondsBound});
    cases.push_back({"properties-4MiB-of-keys-launcher",
                     "the same text, the launcher's start-up to its window",
                     true,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, TinyKeys()); },
                     {},
                     "\"event\":\"window\"",
                     kLauncherBoundKiB * 2,
                     kSecondsBound});
    // At about 88 bytes an item, 2,095,104 items need some 176 MiB, which leaves about 48 MiB of
    // the 224 MiB bound for the rest of the launcher.
    cases.push_back({"properties-2M-short-lines-launcher",
                     "properties text just under 4 MiB: about 2,095,000 lines \"k\"",
                     true,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, ShortestLines()); },
                     {},
                     "\"event\":\"window\"",
                     kShortestLinesBoundKiB,
                     kSecondsBound});
    cases.push_back({"properties-2M-short-lines",
                     "the same text, autorun-disc config",
                     false,
                     false,
                     [](const std::string& disc) { PlainMedium(disc, ShortestLines()); },
                     {},
                     "table: 2",
                     kShortestLinesBoundKiB,
                     kSecondsBound});
    // A machine with little memory: the same text needs more than the launcher may have. The
    // failed allocation is an error box like any other, and the window follows it.
    HostileCase small{"properties-2M-short-lines-in-120MB",
                      "2,095,000 lines \"k\", the launcher limited to 120 MB of address space",
                      true,
                      false,
                      [](const std::string& disc) { PlainMedium(disc, ShortestLines()); },
                      {},
                      "\"text\":\"Out of memory.\"",
                      kLauncherBoundKiB,
                      kSecondsBound};
    // 120 MiB is well below the 176 MiB or so that the table alone needs, so the allocation has to
    // fail. As there is no click, the run goes on until the window event, past the error box.
    small.addressSpace = 120ull << 20;
    cases.push_back(small);
    // The expected text belongs to an error box, yet the run waits for the window, so the box has
    // to be answered and start-up has to go on after it.
    cases.push_back({"action-total",
                     "ActionTotal=" + std::to_string(actionTotal) + " and no Command<n> key",
                     true,
                     false,
                     [actionTotal](const std::string& disc) {
                         PlainMedium(disc, "ActionTotal=" + std::to_string(actionTotal) + "\r\n");
                     },
                     {},
                     "is not a valid boolean value",
                     kLauncherBoundKiB,
                     kSecondsBound});
    cases.push_back({"picture-declares-4GiB",
                     "MainImage entry (4.4 MB) that declares 4 GiB and inflates to 4.4 GB of zeros",
                     true,
                     false,
                     [](const std::string& disc) {
                         // The properties entry is a good one, so the size limit is met at the
                         // picture and not before it.
                         WriteMedium(disc, {DeflatedEntry(PropertiesEntryName(""), WindowProperties()),
                                            ZeroBombEntry(PictureEntryName("main.jpg"), 4400ull << 20, 0xFFFFFF00)});
                     },
                     {},
                     "allowed for a picture",
                     kLauncherBoundKiB,
                     kSecondsBound});
    cases.push_back({"registry-200MB-click",
                     "AUTORUN_REGISTRY file of 200 MB (8 MiB of keys, then NUL bytes), one click on a button",
                     true,
                     true,
                     [](const std::string& disc) {
                         PlainMedium(disc, "");
                         // The export lies in the disc folder, whose path is known only in
                         // RunCase; that is why the variable below says $DISC and is expanded
                         // there.
                         HugeRegistry(disc + "/registry.reg");
                     },
                     {"AUTORUN_REGISTRY=$DISC/registry.reg"},
                     "\"event\":\"dialog\"",
                     kLauncherBoundKiB,
                     kSecondsBound});
    // Two bytes a word make 32,000 bytes. The launcher and the check get the same action, so both
    // are measured on one input.
    const std::string words = ManyWords(16000);
    cases.push_back({"action-16000-words-click",
                     "Button1Action of 16,000 one-letter words (32 KB), one click",
                     true,
                     true,
                     [words](const std::string& disc) { MediumWith(disc, LaunchingButton(words)); },
                     {},
                     "\"event\":\"launch-end\"",
                     kLauncherBoundKiB,
                     kSecondsBound});
    HostileCase wordsCheck{"action-16000-words-check",
                           "the same text, autorun-disc check",
                           false,
                           false,
                           [words](const std::string& disc) { MediumWith(disc, LaunchingButton(words)); },
                           {},
                           "main.jpg",
                           kToolBoundKiB,
                           kSecondsBound};
    // The command goes between the program and the disc folder in RunCase. It is set by name since
    // it is not among the fields filled by position.
    wordsCheck.toolCommand = {"check"};
    cases.push_back(wordsCheck);
    // 1,500 scans that each code all blocks as one end-of-band run: 40 KB, a pass over 65,536
    // blocks each.
    const auto manyScans = [](const std::string& disc) {
        // 2048 x 2048 pixels are 256 x 256 blocks of 8 x 8, thus 65,536; 1,500 scans make
        // 98,304,000 block visits out of a file of 40 KB. Time is at stake here rather than
        // memory.
        MediumWith(disc, WindowProperties(), {DeflatedEntry(PictureEntryName("main.jpg"), FlatJpeg(2048, 2048, 1500))});
    };
    cases.push_back({"jpeg-1500-empty-scans-click",
                     "MainImage: a 2048 x 2048 progressive JPEG of 1,500 empty scans (40 KB), one click",
                     true,
                     true,
                     manyScans,
                     {},
                     "\"event\":\"dialog\"",
                     kLauncherBoundKiB,
                     kSecondsBound});
    HostileCase scansCheck{"jpeg-1500-empty-scans-check",
                           "the same medium, autorun-disc check",
                           false,
                           false,
                           manyScans,
                           {},
                           "JPEG error #41",
                           kToolBoundKiB,
                           kSecondsBound};
    scansCheck.toolCommand = {"check"};
    cases.push_back(scansCheck);
    // Every text the window draws or names, 2,000,000 characters long; the click shows one in a dialog.
    const std::string hugeText(2000000, 'W');
    cases.push_back(
        {"texts-2M-characters-click",
         "Button1Text of 2,000,000 characters; its tool tip, the titles, OK and the information text of 300,000 each; one click",
         true,
         true,
         [hugeText](const std::string& disc) {
             // The long text and the six of 300,000 characters add up to 3,800,000 bytes, which
             // leaves 394,304 under the 4 MiB limit for the remaining keys.
             std::string text = WithKey(WindowProperties(), "Button1Text", hugeText);
             const std::string long_(300000, 'W');  // the rest, as long as the 4 MiB limit lets them be
             // With the prefix [DIALOG] the click opens a dialog, the event this case waits for,
             // instead of starting a program.
             text = WithKey(text, "Button1Action", "[DIALOG]" + long_);
             text = WithKey(text, "LauncherTitle", long_);
             text = WithKey(text, "AdditionalActionTitle", long_);
             text = WithKey(text, "OKButtonText", long_);
             text = WithKey(text, "InstallDialiogComponentInfo", long_);
             MediumWith(disc, WithKey(text, "Button1ToolTip", long_));
         },
         {},
         "\"event\":\"dialog\"",
         kLauncherBoundKiB,
         kSecondsBound});
    // A picture whose pixels would need more than the launcher may have: only the part the
    // window shows is decoded, and it fits.
    HostileCase bigPicture{"picture-8192x8192-in-120MB",
                           "MainImage of 8192 x 8192 pixels (790 KB), the launcher limited to 120 MB of address space",
                           true,
                           true,
                           [huge](const std::string& disc) {
                               MediumWith(disc, WindowProperties(),
                                          {DeflatedEntry(PictureEntryName("main.jpg"), huge)});
                           },
                           {},
                           "\"event\":\"dialog\"",
                           kLauncherBoundKiB,
                           kSecondsBound};
    // Even at 3 bytes a pixel the whole picture would need 192 MiB, more than this limit on the
    // address space.
    bigPicture.addressSpace = 120ull << 20;
    cases.push_back(bigPicture);
    // The medium's folder has a blank and a double quote; programs wait where a line cut at either leads.
    HostileCase folder{
        "folder-with-blank-and-quote-click",
        "medium in a folder named 'sp ace\"q', Button1Action $PWD\\setup\\install.sh -x, one click",
        true,
        true,
        [](const std::string& disc) {
            MediumWith(disc, LaunchingButton("$PWD\\setup\\install.sh -x"));
            // With the folder "sp ace\"q", a line cut at the blank leads to "sp" and one cut at
            // the quote to "sp ace". Both wait beside the disc folder and exit with 0 like the
            // right one, so a wrong start would not fail; only the traced path tells them apart.
            for (const std::string& program : {disc + "/setup/install.sh", disc + "/../sp", disc + "/../sp ace"}) {
                fs::create_directories(fs::path(program).parent_path());
                WriteTextFile(program, "#!/bin/sh\nexit 0\n");
                // WriteTextFile is followed by the owner's execute permission, without which none
                // of the three scripts could be started.
                fs::permissions(program, fs::perms::owner_all);
            }
        },
        {},
        "/sp ace\\\"q/setup/install.sh\",\"-x\"]",
        kLauncherBoundKiB,
        kSecondsBound};
    // RunCase takes this name for the disc folder. The expected text has the quote escaped as JSON
    // writes it and -x as an argument of its own.
    folder.folder = "sp ace\"q";
    cases.push_back(folder);
    cases.push_back(
        {"window-100000-pixels-wide",
         "ImageSizeWidth=100000",
         true,
         false,
         [](const std::string& disc) { MediumWith(disc, WithKey(WindowProperties(), "ImageSizeWidth", "100000")); },
         {},
         "\"event\":\"window\"",
         kLauncherBoundKiB,
         kSecondsBound});
    // Here the message about the cut width is expected; the launcher case before it asks only that
    // the window still opens.
    HostileCase wideCheck{
        "window-100000-pixels-wide-check",
        "the same text, autorun-disc check",
        false,
        false,
        [](const std::string& disc) { MediumWith(disc, WithKey(WindowProperties(), "ImageSizeWidth", "100000")); },
        {},
        "it is cut to 4096",
        kToolBoundKiB,
        kSecondsBound};
    wideCheck.toolCommand = {"check"};
    cases.push_back(wideCheck);
    // The authoring tool's check: every section of a text of many as an edition, and keys the
    // launcher never reads (each searched for the nearest key it does read).
    HostileCase sections{"check-all-editions-32000-sections",
                         "properties text of 32,000 sections (600 KB), check --all-editions",
                         false,
                         false,
                         [](const std::string& disc) {
                             // The text is the sections alone, without WindowProperties, so the
                             // editions found are S0 to S31999 and all have the same content,
                             // which the single entry in the expected text reflects.
                             WriteMedium(disc, {DeflatedEntry(PropertiesEntryName(""), ManySections(32000))});
                         },
                         {},
                         "in 1 entry (edition S0, S1, ",
                         kToolBoundKiB,
                         2 * kSecondsBound};
    sections.toolCommand = {"check", "--all-editions"};
    cases.push_back(sections);
    // The most editions the text limit lets through, all empty: checked as one, the summary
    // naming five of them.
    HostileCase emptySections{"check-all-editions-400000-empty-sections",
                              "properties text of 400,000 empty sections (3.9 MB), check --all-editions",
                              false,
                              false,
                              [](const std::string& disc) {
                                  // The five names come in text order, not by number, so S10
                                  // follows S1; 5 named and 399,995 more make the 400,000
                                  // sections.
                                  WriteMedium(disc, {DeflatedEntry(PropertiesEntryName(""), EmptySections(400000))});
                              },
                              {},
                              "in 1 entry (edition S0, S1, S10, S100, S1000 and 399995 more)",
                              3 * kToolBoundKiB,
                              kSecondsBound};
    emptySections.toolCommand = {"check", "--all-editions"};
    cases.push_back(emptySections);
    // check looks at autorun.exe's headers, never reads the whole program.
    HostileCase bigProgram{"check-autorun-exe-1GB",
                           "autorun.exe of 1 GB (sparse: \"MZ\" and zeros), check",
                           false,
                           false,
                           [](const std::string& disc) {
                               PlainMedium(disc, "");
                               // Behind "MZ" there are only zeros, so no PE header can be found.
                               // The bound of 64 MiB is a sixteenth of the file: a check that
                               // loaded all of it would fail here.
                               WriteSparseFile(disc + "/autorun.exe", kGiB, {{0, "MZ"}});
                           },
                           {},
                           "autorun.exe: error: is not a Windows program that Windows starts (there is no PE header",
                           kToolBoundKiB,
                           kSecondsBound};
    bigProgram.toolCommand = {"check"};
    cases.push_back(bigProgram);
    // The key has 4,194,304 - 8,192 = 4,186,112 letters; the 8 KiB kept back hold the window's own
    // text, so that the entry stays under the limit and the key gets as far as the check.
    HostileCase longKey{
        "check-unknown-key-4MiB",
        "properties text of one unknown key of 4 MiB, check",
        false,
        false,
        [](const std::string& disc) { PlainMedium(disc, std::string((4u << 20) - 8192, 'K') + "=1\r\n"); },
        {},
        "never read by the launcher",
        kToolBoundKiB,
        kSecondsBound};
    longKey.toolCommand = {"check"};
    cases.push_back(longKey);
    HostileCase unknownKeys{"check-unknown-keys-300000",
                            "ActionTotal=999 and 300,000 unknown keys (3.3 MB), check",
                            false,
                            false,
                            [](const std::string& disc) {
                                std::string lines = "ActionTotal=999\r\n";
                                // Adding 1,000,000 gives all keys seven digits, k1000000 to
                                // k1299999, so each line has 12 bytes. The expected warning names
                                // the last of them, so the check must report keys to the very end.
                                for (int i = 0; i < 300000; ++i) lines += "k" + std::to_string(1000000 + i) + "=1\r\n";
                                PlainMedium(disc, lines);
                            },
                            {},
                            "k1299999: warning: never read by the launcher",
                            kToolBoundKiB * 4,
                            2 * kSecondsBound};
    unknownKeys.toolCommand = {"check"};
    cases.push_back(unknownKeys);
    return cases;
}

CaseResult RunCase(const HostileCase& c, const Programs& programs, const std::string& work,
                   std::chrono::seconds limit) {
    const std::string disc = work + "/" + c.folder;
    // A folder left by an earlier case is removed first, so that the medium holds just what this
    // maker writes. The folder exists before the maker runs, which paths such as disc + "/../sp"
    // need.
    fs::remove_all(disc);
    fs::create_directories(disc);
    c.make(disc);
    const std::string trace = work + "/trace.jsonl";
    const std::string output = work + "/output.txt";
    // A trace from the case before would show its window event at the first poll and end this run
    // at once.
    fs::remove(trace);
    ChildRun run;
    run.directory = disc;
    run.output = output;
    run.addressSpace = c.addressSpace;
    for (const std::string& variable : c.environment) run.environment.push_back(Expanded(variable, disc));
    CaseResult result;
    // Stays empty for the authoring tool: Measure then waits until the tool ends by itself or the
    // limit passes.
    std::function<bool()> until;
    if (c.inLauncher) {
        // The launcher gets no folder as an argument, only the disc folder as its working
        // directory; the tool is given the folder as its last argument.
        run.argv = {programs.launcher};
        run.environment.push_back("AUTORUN_TRACE=" + trace);
        until = c.clickFirstButton ? UntilClickAnswered(trace, c.expected, result) : UntilWindow(trace, result);
        // Wrapped last, so the server's memory is read only once the inner condition holds, while
        // the launcher still has its window open.
        until = WithXServerGrowth(std::move(until), result);
    } else {
        run.argv = {programs.disc};
        run.argv.insert(run.argv.end(), c.toolCommand.begin(), c.toolCommand.end());
        run.argv.push_back(disc);
    }
    // A value of -1 means "not measured"; the difference is then not taken below.
    const double xServerBefore = c.inLauncher ? XServerProcessorSeconds() : -1;
    result.run = Measure(run, until, limit);
    if (c.inLauncher && xServerBefore >= 0) {
        RunHelper({"xdotool", "getmouselocation"});  // returns once the server has done what was asked of it
        result.xServerProcessorSeconds = XServerProcessorSeconds() - xServerBefore;
    }
    // Searched once more after the run, since for cases without a click the condition waited for
    // the window and not for this text.
    result.sawExpected = FileContains(c.inLauncher ? trace : output, c.expected);
    result.lastWords = LastLine(c.inLauncher ? trace : output);
    // The media are removed one by one, so that their files do not add up over the whole list.
    fs::remove_all(disc);
    return result;
}

}  // namespace autorun::hostile
