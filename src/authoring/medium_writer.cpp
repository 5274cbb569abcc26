/*
 * Builds a medium's folder, and an ISO image of it when asked, from a project folder. Write checks
 * the request and loads the launchers and the icon into memory first, then opens a Staging folder
 * beside the output, has WriteTree fill it and puts the result in place by renaming. The image is
 * made from the staged tree, so it has to come before that rename. Until Keep() is called, the
 * Staging destructor removes the tree, which is how a throw from a step in between cleans up.
 * WriteMedium turns the standard library's filesystem errors into Error.
 */
#include "authoring/medium_writer.h"

#include <filesystem>
#include <map>

#include "authoring/autorun_inf.h"
#include "authoring/autorun_script.h"
#include "authoring/icon_file.h"
#include "authoring/iso_image.h"
#include "authoring/interruption.h"
#include "authoring/launcher_binary.h"
#include "authoring/new_file.h"
#include "authoring/program_branding.h"
#include "authoring/reader_plugin_file.h"
#include "authoring/volume_label.h"
#include "authoring/windows_program.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry/profile_ini.h"
#include "authoring/zip_writer.h"

namespace autorun {

namespace fs = std::filesystem;

namespace {

constexpr char kDefaultLabel[] = "AUTORUN";
// WriteNewFile sets these modes exactly, so the medium does not depend on the umask of whoever
// makes it.
constexpr unsigned kProgramMode = 0755;
constexpr unsigned kFileMode = 0644;

void CheckProject(const fs::path& project) {
    if (!fs::is_directory(project)) throw Error(project.string() + " is not a folder");
    const std::string what = project.string() + " is not a medium project: ";
    if (!fs::is_regular_file(project / "autorun.inf")) throw Error(what + "it has no autorun.inf");
    if (!fs::is_directory(project / "jar")) throw Error(what + "it has no jar folder (what goes into install.jar)");
    // disc/ may be missing, but a plain file of that name is refused here: WriteTree asks only
    // whether disc is a folder and would leave it out without a word.
    if (fs::exists(project / "disc") && !fs::is_directory(project / "disc")) throw Error(what + "disc is not a folder");
}

// The medium is written beside its folder; inside the project it would copy itself.
void CheckOutsideProject(const fs::path& project, const fs::path& output) {
    // Both paths are resolved first, so a link or a ".." cannot hide that one contains the other.
    // For project /p, output /p/out gives "out" and /p itself gives ".", both refused; /q gives
    // "../q" and passes. An empty result means that no relative path exists, so the output cannot
    // be inside.
    const fs::path inside = fs::weakly_canonical(output).lexically_relative(fs::weakly_canonical(project));
    if (!inside.empty() && *inside.begin() != "..") {
        throw Error("the medium folder " + output.string() + " lies inside the project " + project.string() +
                    "; choose one outside it");
    }
}

void CheckOutputFolder(const fs::path& folder, bool force) {
    // The link itself is looked at, not its target: a symbolic link at the output's name, dangling
    // or not, counts as existing and is refused as no folder, even with force.
    const auto status = fs::symlink_status(folder);
    if (!fs::exists(status)) return;
    if (!fs::is_directory(status)) throw Error(folder.string() + " exists and is not a folder");
    if (!force && !fs::is_empty(folder)) throw Error(folder.string() + " is not empty; give --force to replace it");
}

void CheckImageFile(const fs::path& image, bool force) {
    const auto status = fs::symlink_status(image);
    if (!fs::exists(status)) return;
    // Tested before force, which permits replacing an image file but not a folder.
    if (fs::is_directory(status)) throw Error(image.string() + " is a folder, not an image file");
    if (!force) throw Error(image.string() + " exists; give --force to replace it");
}

// Files of disc/ that the medium's own files would replace.
void CheckDiscLeavesRoom(const fs::path& disc, const std::vector<LauncherBinary>& launchers, bool icon) {
    std::vector<std::string> names = {"autorun.inf", "install.jar", "autorun.sh", "autorun.exe"};
    // The whole folder of a machine is reserved, not just the launcher in it; other entries under
    // disc/bin/ may stay.
    for (const LauncherBinary& launcher : launchers) names.push_back("bin/linux-" + launcher.machine);
    if (icon) names.push_back(kMediumIconFile);
    for (const std::string& name : names) {
        // symlink_status finds a dangling link too; CopyDisc would recreate it on the medium,
        // where it would occupy the name.
        if (fs::exists(fs::symlink_status(disc / name))) {
            throw Error("disc/" + name + " is in the project, but the medium's own " + name +
                        " goes there; remove it from disc/");
        }
    }
}

std::string LabelFor(const MediumRequest& request) {
    // A label given in the request wins even when it is empty; only one from autorun.inf falls
    // back to the default when empty.
    if (request.label) return *request.label;
    const std::string fromInf =
        GetPrivateProfileString((fs::u8path(request.project) / "autorun.inf").string(), "autorun", "label", "", 1252);
    return fromInf.empty() ? kDefaultLabel : fromInf;
}

// A new, empty folder beside `target`, named after it; removed again unless Keep() is called.
class Staging {
public:
    // Being in the target's own folder puts it on the same file system, which the final rename
    // needs. Missing parent folders are created first.
    explicit Staging(const fs::path& target) {
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        path_ = fs::u8path(MakeFolderBeside(target.string()));
    }
    ~Staging() {
        std::error_code ignored;  // a folder that cannot be removed stays; the error that brought us here counts
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const fs::path& Path() const { return path_; }
    // With the path emptied the destructor has nothing to remove.
    void Keep() { path_.clear(); }

private:
    fs::path path_;
};

Progress TreeSize(const std::string& step, const fs::path& root) {
    Progress size;
    size.step = step;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // is_regular_file follows links, so links are sorted out first. The totals then match what
        // CopyDisc reports: a 10-byte file and a link to it make 1 file and 10 bytes.
        if (entry.is_symlink() || !entry.is_regular_file()) continue;
        ++size.totalFiles;
        size.totalBytes += entry.file_size();
    }
    return size;
}

// disc/ into the medium as fs::copy would (modes kept, symbolic links as links), telling the
// progress of each file.
void CopyDisc(const fs::path& disc, const fs::path& tree, const ProgressReport& report) {
    Progress progress = TreeSize("copying disc/", disc);
    if (report) report(progress);
    // The iterator yields a folder before its contents, so each target's parent exists by the time
    // it is needed, and it does not descend into linked folders.
    for (const auto& entry : fs::recursive_directory_iterator(disc)) {
        ThrowIfInterrupted();
        const fs::path target = tree / entry.path().lexically_relative(disc);
        // Has to be the first test: the two below follow the link and would copy what it points
        // to.
        if (entry.is_symlink()) {
            fs::copy_symlink(entry.path(), target);
        } else if (entry.is_directory()) {
            fs::create_directory(target, entry.path());
        } else if (entry.is_regular_file()) {  // what TreeSize counted
            CopyToNewFile(entry.path().string(), target.string());
            ++progress.files;
            progress.bytes += entry.file_size();
            if (report) report(progress);
        } else {
            throw Error("disc/" + entry.path().lexically_relative(disc).string() +
                        " is neither a file, a folder nor a symbolic link; a medium cannot carry it");
        }
    }
}

void WriteProgramFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    WriteNewFile(path.string(), bytes, kProgramMode);
}

std::string TakenMessage(const fs::path& target) {
    return target.string() + " was written meanwhile (by another run?); give --force to replace it";
}

// Puts the staged folder where `target` is. What is there by now (another run may have put a
// medium there since the start) is replaced only with `force`; an empty folder always, as at
// the start. No rename ever replaces a folder that another process filled meanwhile.
void Place(const fs::path& staged, const fs::path& target, bool force) {
    // The usual case, with nothing at the target. An empty folder there also makes this fail and
    // is dealt with next.
    if (RenameUnlessTaken(staged.string(), target.string())) return;
    std::error_code ec;
    const auto status = fs::symlink_status(target, ec);
    if (fs::is_directory(status) && fs::is_empty(target, ec) && !ec) {
        fs::rename(staged, target);  // fails, replacing nothing, if it is filled in between
        return;
    }
    if (!force) throw Error(TakenMessage(target));
    if (!fs::is_directory(status)) throw Error(target.string() + " exists and is not a folder");
    // The old medium is moved aside, not deleted, so that it can go back if the second rename
    // fails. It gets a name inside this new folder, and the destructor deletes it with the folder
    // once the new medium stands.
    Staging old(target);
    const fs::path previous = old.Path() / "previous";
    fs::rename(target, previous);
    if (!RenameUnlessTaken(staged.string(), target.string())) {
        // Has to happen before the throw, because unwinding deletes whatever is still in old's
        // folder.
        RenameUnlessTaken(previous.string(), target.string());
        throw Error(TakenMessage(target));
    }
}

// Puts the written image where `target` is; an image there by now is replaced only with `force`.
void PlaceImage(const fs::path& written, const fs::path& target, bool force) {
    if (force) {
        fs::rename(written, target);
    } else if (!RenameUnlessTaken(written.string(), target.string())) {
        throw Error(TakenMessage(target));
    }
}

void RefuseAFaultyProject(const std::string& project) {
    // No sink is set, so the findings stay in the outcome and travel with the exception to the
    // caller. Only errors stop the medium; lesser findings do not.
    CheckRequest check;
    check.directory = project;
    CheckOutcome outcome = CheckMedium(check);
    if (outcome.findings.Count(Severity::Error) > 0) throw ProjectHasErrors(std::move(outcome));
}

// The Windows launcher's bytes, checked to be a program Windows starts, or nothing.
std::optional<std::string> WindowsLauncherBytes(const MediumRequest& request) {
    // Options that only make sense with autorun.exe are refused when there is none, so that they
    // are not silently ignored.
    if (!request.windowsLauncher) {
        if (request.icon)
            throw Error("the icon is for the drive of a medium with autorun.exe; give --windows-launcher FILE");
        if (request.signing) throw Error("there is no autorun.exe to sign; give --windows-launcher FILE");
        if (request.product.Names()) {
            throw Error("the product's names and version are for autorun.exe; give --windows-launcher FILE");
        }
        return std::nullopt;
    }
    const auto bytes = ReadFileBytes(*request.windowsLauncher);
    if (!bytes) {
        throw Error("no Windows launcher at " + *request.windowsLauncher + " (make windows builds it)");
    }
    const std::string fault = ReadWindowsProgramHeaders(*bytes).fault;
    if (!fault.empty()) throw Error(*request.windowsLauncher + " is not a Windows program (autorun.exe): " + fault);
    return bytes;
}

// The author's icon, checked to be an icon file, or nothing.
std::optional<std::string> IconBytes(const MediumRequest& request) {
    if (!request.icon) return std::nullopt;
    auto bytes = ReadFileBytes(*request.icon);
    if (!bytes) throw Error("cannot read the icon " + *request.icon);
    CheckIconFile(*bytes, *request.icon);
    return bytes;
}

// The author's product in the program's resources; the given bytes when there is none to add.
std::string BrandedProgram(const MediumRequest& request, const std::string& program,
                           const std::optional<std::string>& icon) {
    // Needs request.windowsLauncher to be set, since the error message below names that file.
    ProgramBranding branding = request.product;
    branding.icon = icon;
    if (!branding.Any()) return program;
    try {
        return BrandWindowsProgram(program, branding);
    } catch (const Error& e) {
        throw Error(*request.windowsLauncher + " cannot take the author's product and icon: " + e.what());
    }
}

// autorun.exe on the medium: a copy of the given one (with the author's product), or a signed copy.
void WriteWindowsLauncher(const MediumRequest& request, const fs::path& tree, const std::string& bytes, bool branded) {
    const fs::path target = tree / "autorun.exe";
    if (!request.signing) {
        WriteProgramFile(target, bytes);
        return;
    }
    // osslsigncode writes the signed copy into the medium's folder, which is private while it
    // is written: nothing can stand at its name beforehand. A changed program is signed from a
    // file of its own there, removed afterwards.
    std::string input = *request.windowsLauncher;
    if (branded) {
        input = (tree / ".autorun-unsigned.exe").string();
        WriteNewFile(input, bytes, kFileMode);
    }
    SignWindowsProgram(*request.signing, input, target.string());
    // Removed before the image is made from this folder, or the unsigned program would end up on
    // the medium. If signing throws, it goes with the staged tree.
    if (branded) fs::remove(input);
    // The signing step created this file, not WriteNewFile, so its mode is still to be set.
    fs::permissions(target, fs::perms(kProgramMode));
}

void WriteAutorunInf(const MediumRequest& request, const fs::path& tree, bool windows, const std::string& label) {
    const fs::path source = fs::u8path(request.project) / "autorun.inf";
    const auto bytes = ReadFileBytes(source.string());
    if (!bytes) throw Error("cannot read " + source.string());
    WriteNewFile(
        (tree / "autorun.inf").string(),
        windows ? MediumAutorunInf(*bytes, label, MediumIcon(request.icon.has_value())) : LinuxOnlyAutorunInf(*bytes),
        kFileMode);
}

struct LinuxLauncher {
    std::string bytes;
    LauncherBinary binary;
    std::optional<std::string> readerPlugin;  // the accessibility plugin beside it, when there is one
};

// Each launcher read and inspected; two for one machine would need the same folder.
std::vector<LinuxLauncher> ReadLinuxLaunchers(const std::vector<std::string>& paths) {
    if (paths.empty()) throw Error("no portable launcher given (give --launcher FILE)");
    std::vector<LinuxLauncher> launchers;
    std::map<std::string, std::string> pathOfMachine;
    for (const std::string& path : paths) {
        auto bytes = ReadFileBytes(path);
        if (!bytes) throw Error("no portable launcher at " + path + " (give --launcher FILE)");
        LauncherBinary binary = InspectLauncher(*bytes, path);
        // emplace keeps the first entry for a machine, so on a duplicate `earlier` still names the
        // first path and the message can show both.
        const auto [earlier, isNew] = pathOfMachine.emplace(binary.machine, path);
        if (!isNew) {
            throw Error("two launchers for " + binary.machine + " computers: " + earlier->second + " and " + path +
                        " (a medium carries one per machine)");
        }
        // The contents are moved only now, after InspectLauncher has read them. A launcher without
        // a plugin beside it is accepted and leaves readerPlugin empty.
        launchers.push_back({std::move(*bytes), std::move(binary), ReadFileBytes(ReaderPluginBeside(path))});
    }
    return launchers;
}

// Everything read from outside the project, held in memory before the staging folder exists, so an
// unreadable or unsuitable file fails before a folder is made.
struct MediumInputs {
    std::vector<LinuxLauncher> launchers;
    std::optional<std::string> windowsLauncher;
    std::optional<std::string> icon;
    bool windowsBranded = false;  // windowsLauncher holds the author's product
};

// Expects an empty `tree`. disc/ goes in first and the medium's own files are then created new,
// which fails on a taken name; CheckDiscLeavesRoom therefore runs before the copy and names the
// clash. The launcher list is filled at the start because that check and AutorunScript both use
// it.
MediumWritten WriteTree(const MediumRequest& request, const fs::path& tree, const MediumInputs& inputs,
                        const std::string& label) {
    const std::optional<std::string>& windowsBytes = inputs.windowsLauncher;
    const fs::path project = fs::u8path(request.project);
    MediumWritten written;
    for (const LinuxLauncher& launcher : inputs.launchers) written.launchers.push_back(launcher.binary);
    if (fs::is_directory(project / "disc")) {
        CheckDiscLeavesRoom(project / "disc", written.launchers, inputs.icon.has_value());
        CopyDisc(project / "disc", tree, request.progress);
    }
    WriteAutorunInf(request, tree, windowsBytes.has_value(), label);
    if (windowsBytes) WriteWindowsLauncher(request, tree, *windowsBytes, inputs.windowsBranded);
    if (inputs.icon) WriteNewFile((tree / kMediumIconFile).string(), *inputs.icon, kFileMode);
    written.windowsLauncher = windowsBytes.has_value();
    written.windowsLauncherSigned = windowsBytes && request.signing;
    written.packedFiles = PackFiles(PackableFiles((project / "jar").string(), project.string()),
                                    (tree / "install.jar").string(), request.progress);
    fs::permissions(tree / "install.jar", fs::perms(kFileMode));
    for (const LinuxLauncher& launcher : inputs.launchers) {
        const fs::path folder = tree / "bin" / ("linux-" + launcher.binary.machine);
        WriteProgramFile(folder / "autorun-launcher", launcher.bytes);
        if (launcher.readerPlugin) WriteProgramFile(folder / kReaderPluginName, *launcher.readerPlugin);
    }
    WriteProgramFile(tree / "autorun.sh", AutorunScript(written.launchers));
    return written;
}

// Cheap checks of the request come first, then reading the inputs, then the project check, and
// only then is anything written.
MediumWritten Write(const MediumRequest& request) {
    const std::string label = LabelFor(request);
    CheckVolumeLabel(label);
    CheckProject(fs::u8path(request.project));
    const fs::path output = fs::absolute(fs::u8path(request.output));
    CheckOutsideProject(fs::u8path(request.project), output);
    CheckOutputFolder(output, request.force);
    if (request.image) CheckImageFile(fs::u8path(*request.image), request.force);
    const std::optional<std::int64_t> time = request.image ? SourceDateEpoch() : std::nullopt;
    CheckProgramBranding(request.product);
    // Braces evaluate from left to right, so an icon given without a Windows launcher is refused
    // before the icon is read.
    MediumInputs inputs{ReadLinuxLaunchers(request.launchers), WindowsLauncherBytes(request), IconBytes(request)};
    if (inputs.windowsLauncher) {
        std::string branded = BrandedProgram(request, *inputs.windowsLauncher, inputs.icon);
        // Tells WriteWindowsLauncher whether the given file can be signed directly or the changed
        // bytes need a file of their own.
        inputs.windowsBranded = branded != *inputs.windowsLauncher;
        inputs.windowsLauncher = std::move(branded);
    }
    if (request.check) RefuseAFaultyProject(request.project);
    Staging tree(output);
    MediumWritten written = WriteTree(request, tree.Path(), inputs, label);
    written.label = label;
    if (request.image) {
        const fs::path image = fs::absolute(fs::u8path(*request.image));
        // A second staging folder, beside the image, since the image may belong on another file
        // system than the medium. It is removed at the end of this block.
        Staging imageFolder(image);
        WriteIsoImage(
            {tree.Path().string(), (imageFolder.Path() / "image.iso").string(), label, time, request.progress});
        PlaceImage(imageFolder.Path() / "image.iso", image, request.force);
    }
    // The staging folder was made with mode 0700. This comes before Place, after which the staged
    // path no longer exists.
    SetUsualFolderMode(tree.Path().string());  // the medium's root, as a new folder would be
    Place(tree.Path(), output, request.force);
    // Reached only when Place has succeeded; if it throws, the destructor still removes the staged
    // tree.
    tree.Keep();
    return written;
}

}  // namespace

// The base class is initialised before outcome_, so the errors are counted before `found` is moved
// from.
ProjectHasErrors::ProjectHasErrors(CheckOutcome found)
    : Error("check found " + std::to_string(found.findings.Count(Severity::Error)) +
            " error(s) in the project: no medium written (mend them, or give --no-check to write it anyway)"),
      outcome_(std::move(found)) {}

// Only filesystem errors are translated; a ProjectHasErrors passes through with its type and
// findings intact.
MediumWritten WriteMedium(const MediumRequest& request) {
    try {
        return Write(request);
    } catch (const fs::filesystem_error& e) {
        const std::string path = e.path1().empty() ? "" : " (" + e.path1().string() + ")";
        throw Error("cannot write the medium: " + e.code().message() + path);
    }
}

}  // namespace autorun
