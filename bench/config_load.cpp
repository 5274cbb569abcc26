// Loading the configuration from a large install.jar: `autorun-disc config DIR` against
// `unzip -p install.jar ENTRY`, both as whole processes, wall clock, warm page cache.
//
//   bench_config_load [--work DIR] [--tool AUTORUN_DISC] [--runs N]
//
// DIR (default build/bench-work) receives install.jar (50,000 small deflated entries, one
// 300 MB stored entry and the properties entry) and autorun.inf; an existing archive is reused.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/archive_layout.h"

// Handed to posix_spawn, so the children see the environment as main has changed it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Used both to write the entry and to ask unzip for it, so the two cannot drift apart.
const std::string kPropertiesEntry = autorun::PropertiesEntryName("");
constexpr int kSmallEntries = 50000;
constexpr std::size_t kLargeEntryBytes = 300u * 1024 * 1024;

struct Options {
    fs::path work = "build/bench-work";
    fs::path tool;
    // Timed runs of each command; ParseOptions keeps it at 1 or more, which Summarise relies on.
    int runs = 15;
};

// Leaves through std::exit, so destructors of the callers' locals do not run.
[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "bench_config_load: %s\n", message.c_str());
    std::exit(1);
}

// Starts from the running executable, not the current directory: BUILD/bench/bench_config_load
// leads to BUILD/autorun-disc.
fs::path DefaultTool() {
    // The bench is built in BUILD/bench, the authoring tool in BUILD.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "autorun-disc";
}

// Flags come in pairs with a value, so a flag in last place ends in the usage message. A --runs
// value that is no number reads as 0 and is raised to 1.
Options ParseOptions(int argc, char** argv) {
    Options options;
    options.tool = DefaultTool();
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) Die("usage: bench_config_load [--work DIR] [--tool AUTORUN_DISC] [--runs N]");
        std::string value = argv[++i];
        if (flag == "--work") options.work = value;
        else if (flag == "--tool") options.tool = value;
        else if (flag == "--runs") options.runs = std::max(1, std::atoi(value.c_str()));
        else Die("unknown option " + flag);
    }
    // TimedRun changes the directory before it spawns, so relative paths would no longer lead to
    // the same files.
    options.work = fs::absolute(options.work);
    options.tool = fs::absolute(options.tool);
    return options;
}

// A properties text as a product's disc would carry it: an [ENT] section of about 4 KB.
std::string PropertiesText() {
    // Must give the same bytes on each call: one call fills the archive entry, another is compared
    // with what unzip prints. After a change here an existing install.jar has to be deleted, as
    // PrepareDisc reuses it.
    std::string text =
        "; launcher texts for the default language\r\n"
        "[ENT]\r\n"
        "Title=Zelmont Integration Suite 7.2 Enterprise Edition\r\n"
        "Width=640\r\nHeight=480\r\nFontName=MS Sans Serif\r\nFontSize=8\r\n"
        "RegKey=SOFTWARE\\JavaSoft\\Java Development Kit\\1.5\r\n"
        "OKButtonText=OK\r\nRetryButtonText=Retry\r\nCancelButtonText=Cancel\r\n"
        "ActionTotal=6\r\n";
    for (int i = 1; i <= 11; ++i) {
        std::string n = std::to_string(i);
        text += "Button" + n + "Text=Install component number " + n + " of the suite\r\n";
        text += "Button" + n + "Action=$JAVA -jar $PWD\\install.jar -component " + n + "\r\n";
        text += "Button" + n + "ToolTip=Installs component " + n + " with the graphical installer\r\n";
        // Equal bytes give greys from 0 to 0xC0C0C0, written in decimal: i = 8 gives 2105376, i =
        // 7 gives 0.
        text += "Button" + n + "Color=" + std::to_string(0x202020 * (i % 7)) + "\r\n";
        // Runs from 96 for the first button to 456 for the eleventh, below the Height of 480.
        text += "Button" + n + "Top=" + std::to_string(60 + 36 * i) + "\r\n";
    }
    // Six pairs, to agree with ActionTotal=6 above.
    for (int i = 1; i <= 6; ++i) {
        std::string n = std::to_string(i);
        text += "Action" + n + "=$PWD\\components\\part" + n + "\\setup.exe /s\r\n";
        text += "Description" + n + "=Component " + n + ": server, tools and documentation<br>about 120 MB\r\n";
    }
    // Its title differs from the [ENT] one, so this section cannot satisfy main's search for the
    // Enterprise title.
    text += "\r\n[PRO]\r\nTitle=Zelmont Integration Suite 7.2 Professional Edition\r\n";
    return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, since a write to a stream that did not open leaves it failed.
    if (!out) Die("cannot write " + path.string());
}

void AddEntry(zip_t* archive, const std::string& name, const void* data, std::size_t size, bool stored) {
    // The final 0 means libzip does not free the buffer: it stays the caller's, who must keep it
    // alive and unmoved.
    zip_source_t* source = zip_source_buffer(archive, data, size, 0);
    // A null source becomes index -1, so both failures share the one check below.
    zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
    if (index < 0) Die("cannot add " + name + ": " + zip_strerror(archive));
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
}

// Writes under a .partial name and renames only after a successful close. An interrupted run
// therefore leaves no half-written install.jar for PrepareDisc to reuse, and ZIP_TRUNCATE discards
// the leftover next time.
void CreateArchive(const fs::path& archivePath) {
    std::printf("creating %s (once)...\n", archivePath.c_str());
    std::fflush(stdout);
    fs::path partial = archivePath.string() + ".partial";
    int code = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) Die("cannot create " + partial.string());
    // libzip reads the buffers at zip_close, so they live until then.
    std::vector<std::string> small;
    // Growth would move the strings, and the data() pointers already given to libzip have to stay
    // valid.
    small.reserve(kSmallEntries);
    for (int i = 0; i < kSmallEntries; ++i) {
        // For i = 13 the class number is 102947 % 100003 = 2944. The largest product, 49999 * 7919
        // = 395942081, still fits an int.
        small.push_back("package " + std::to_string(i) + "; class C" + std::to_string(i * 7919 % 100003) + " {}\n");
        // 500 entries to a directory make p0 to p99: entry 1234 is p2/C1234.class.
        AddEntry(archive,
                 "com/zelmont/integration/classes/p" + std::to_string(i / 500) + "/C" + std::to_string(i) + ".class",
                 small.back().data(), small.back().size(), false);
    }
    std::vector<unsigned char> large(kLargeEntryBytes);
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The top byte is taken
    // because the low bits repeat after short periods. The fixed seed gives the same bytes each
    // time, the first being 3554416254 >> 24 = 211.
    for (unsigned char& byte : large) byte = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    AddEntry(archive, "com/zelmont/integration/payload/suite.bin", large.data(), large.size(), true);
    std::string properties = PropertiesText();
    AddEntry(archive, kPropertiesEntry, properties.data(), properties.size(), false);
    // The entries are compressed and written here, so trouble with their data can surface this
    // late.
    if (zip_close(archive) < 0) Die("cannot write " + partial.string() + ": " + zip_strerror(archive));
    fs::rename(partial, archivePath);
}

// autorun.inf is rewritten on each start, but an install.jar is accepted by its existence alone,
// whatever it holds.
void PrepareDisc(const fs::path& work) {
    fs::create_directories(work);
    WriteFile(work / "autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");
    if (!fs::exists(work / "install.jar")) CreateArchive(work / "install.jar");
}

// Runs argv with standard output to /dev/null; returns the wall time in milliseconds.
double TimedRun(const std::vector<std::string>& argv, const fs::path& directory) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers lead into argv's own strings, which outlive the spawn; the list must end in a
    // null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // The child inherits the directory, so it is changed before the clock starts and restored
    // after it stops, and before any Die.
    fs::path previous = fs::current_path();
    fs::current_path(directory);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    int status = 0;
    // Waiting inside the timed span makes the figure cover process start, work and exit.
    if (rc == 0) waitpid(pid, &status, 0);
    auto stop = std::chrono::steady_clock::now();
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) Die("cannot start " + argv[0] + ": " + std::strerror(rc));
    // A failed run may be a short one, so it ends the benchmark instead of counting as a time. The
    // message shows the raw wait status: exit code 1 appears as 256 on Linux.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Die(argv[0] + " failed (status " + std::to_string(status) + ")");
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

// Standard output of argv, for checking once that the command really read the entry.
std::string OutputOf(const std::vector<std::string>& argv) {
    // Unlike TimedRun this stays in the current directory and does not look at the exit status;
    // main judges the text instead.
    int fds[2];
    if (pipe(fds) != 0) Die("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the output.
    close(fds[1]);
    if (rc != 0) Die("cannot start " + argv[0] + ": " + std::strerror(rc));
    std::string out;
    char buffer[4096];
    // Reads to the end before waiting: a child with more output than the pipe holds would block,
    // and waiting first would then hang both.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return out;
}

// All in milliseconds, as TimedRun returns them.
struct Stats {
    double median, min, max;
};

// Sorts its own copy, so the caller's order is kept. The list must not be empty.
Stats Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::size_t n = times.size();
    // With 15 times this is the one at index 7; with 4 it is the mean of those at 1 and 2.
    double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return {median, times.front(), times.back()};
}

}  // namespace

// Checks once that both commands really deliver the entry, then times them in turn. The
// environment is set first because every child inherits it.
int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (!fs::exists(options.tool)) Die(options.tool.string() + " not found (build autorun-disc, or pass --tool)");
    // The default-language entry is the one both commands read.
    setenv("LC_ALL", "C", 1);
    unsetenv("AUTORUN_CODEPAGE");
    PrepareDisc(options.work);

    const fs::path archive = options.work / "install.jar";
    const std::vector<std::string> ours = {options.tool.string(), "config", options.work.string()};
    const std::vector<std::string> unzip = {"/usr/bin/unzip", "-p", archive.string(), kPropertiesEntry};

    std::string report = OutputOf(ours);
    if (report.find("Title=Zelmont Integration Suite 7.2 Enterprise Edition") == std::string::npos) {
        Die("autorun-disc did not load the properties entry:\n" + report);
    }
    // Byte for byte, so an archive made from a different properties text is noticed too.
    if (OutputOf(unzip) != PropertiesText()) Die("unzip -p did not give the properties entry");
    std::printf("archive: %s (%.1f MB, %d + 2 entries)\n", archive.c_str(),
                static_cast<double>(fs::file_size(archive)) / 1e6, kSmallEntries);

    TimedRun(ours, options.work);  // warm the page cache and the binaries
    TimedRun(unzip, options.work);
    std::vector<double> oursTimes, unzipTimes;
    // Alternating spreads a slow spell of the machine over both commands instead of burdening one.
    for (int i = 0; i < options.runs; ++i) {
        oursTimes.push_back(TimedRun(ours, options.work));
        unzipTimes.push_back(TimedRun(unzip, options.work));
    }
    Stats a = Summarise(oursTimes), b = Summarise(unzipTimes);
    std::printf("runs: %d each, alternating\n", options.runs);
    std::printf("autorun-disc config: median %7.2f ms  min %7.2f  max %7.2f\n", a.median, a.min, a.max);
    std::printf("unzip -p           : median %7.2f ms  min %7.2f  max %7.2f\n", b.median, b.min, b.max);
    // Below 1 means autorun-disc was the faster; medians keep a single slow run from deciding it.
    std::printf("ratio ours/unzip (medians): %.3f\n", a.median / b.median);
    return 0;
}
