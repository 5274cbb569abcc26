#include "actions/single_action.h"

#include "actions/action_line.h"
#include "actions/action_text.h"
#include "platform/text/codepage.h"
#include "platform/files.h"
#include "platform/registry/registry.h"
#include "platform/text/text_ops.h"
#include "platform/trace.h"

namespace autorun {

namespace {

enum class PassEnd { Done, Closing, Retry };

void TraceAction(const LauncherState& state, const LaunchItem& item) {
    if (!Trace::Enabled()) return;
    Trace::Event("action", {{"action", AnsiToUtf8(item.ButtonAction, state.cp())},
                            {"command", item.ButtonCommand},
                            {"verify_file", AnsiToUtf8(item.ButtonDiskVerifyFile, state.cp())}});
}

void TraceDiscCheck(const LauncherState& state, const std::string& path, bool passed) {
    if (!Trace::Enabled()) return;
    Trace::Event("disc_check", {{"path", AnsiToUtf8(path, state.cp())}, {"passed", passed}});
}

void ShowInformationText(LauncherState& state, LauncherHost& host) {
    const std::string withoutMarkers = StringReplace(state.CurrentAction, kDialogMarker, "", state.cp());
    state.CurrentAction = ReplaceLineBreaks(withoutMarkers, state.cp());
    host.ShowInfoDialog(state.Text("AdditionalActionTitle"), state.CurrentAction);
}

// Strips the disc-change marker from the working copy; when the verification file is missing,
// records the request and asks for the disc unless it is believed to be in the drive already.
// False when the user cancelled the change.
bool HandleDiscChange(LauncherState& state, LauncherHost& host, const std::string& verifyPath) {
    if (IsFilePresent(verifyPath, state.cp())) {
        state.CurrentAction = TextAfterFirstBracket(state.CurrentAction);
        return true;
    }
    state.DiscChangePending = true;
    state.RequestedDiscName = DiscNameOf(state.CurrentAction);
    const std::string message = ReplaceLineBreaks(
        state.Text("InstallInsertMsg1") + state.RequestedDiscName + state.Text("InstallInsertMsg2"), state.cp());
    state.CurrentAction = TextAfterFirstBracket(state.CurrentAction);
    if (state.RequestedDiscName == state.CurrentDiscName) return true;
    if (host.ShowOKCancelDialog(state.Text("DiskChangeTitle"), message)) return true;
    state.DiscChangePending = false;
    return false;
}

void ReportIfNotStarted(LauncherHost& host, const LaunchOutcome& outcome) {
    if (!outcome.started) host.ShowMessage(SysErrorMessage(outcome.error));
}

void Run(LauncherState& state, LauncherHost& host, const LaunchItem& item, const ActionPlaces& places) {
    if (state.DiscChangePending) {
        state.DiscChangePending = false;
        state.CurrentDiscName = state.RequestedDiscName;
    }
    const ActionCommandLine line =
        BuildActionCommandLine(state.CurrentAction, item.ButtonCommand, item.ButtonDiskVerifyFile, places);
    state.CurrentAction = line.text;
    ReportIfNotStarted(host, host.Launch(line.text, line.mode));
}

// The not-found prompt: names the missing file and the disc it belongs on. True for Retry.
bool AskForMissingDisc(LauncherState& state, LauncherHost& host, const std::string& verifyPath) {
    if (!state.DiscChangePending) state.RequestedDiscName = state.FirstDiscName;
    const std::string discName = ReplaceLineBreaks(state.RequestedDiscName, state.cp());
    const std::string notFound =
        StringReplace(ReplaceLineBreaks(state.Text("FileNotFoundDiskText"), state.cp()), "disk", discName, state.cp());
    return host.ShowRetryCancelDialog(state.Text("FileNotFoundDiskPromptTitle"), verifyPath + notFound);
}

PassEnd InterpretOnce(LauncherState& state, LauncherHost& host, const LaunchItem& item) {
    TraceAction(state, item);
    state.CurrentAction = item.ButtonAction;
    if (state.CurrentAction == kExitAction) {
        host.View().CloseMainWindow();
        host.View().CloseDialogs();
        return PassEnd::Closing;
    }
    std::string verifyPath = item.ButtonDiskVerifyFile;
    state.JavaExePath = JavaExePathFor(state);
    const ActionPlaces places{ReturnCurrentDirectory(state.cp()), state.JavaExePath, state.config.ExplorerCommand};
    if (Contains(state.CurrentAction, kDialogMarker)) {
        ShowInformationText(state, host);
        return PassEnd::Done;
    }
    if (Contains(verifyPath, "$")) verifyPath = ExpandVerifyPath(verifyPath, places.currentDirectory);
    if (Contains(state.CurrentAction, kDiscChangeMarker) && !HandleDiscChange(state, host, verifyPath)) {
        return PassEnd::Done;
    }
    if (Contains(state.CurrentAction, "$")) {
        state.CurrentAction = ExpandActionTokens(state.CurrentAction, places);
    }
    // An action that is exactly "\" needs no disc.
    const bool passed = IsFilePresent(verifyPath, state.cp()) || state.CurrentAction == "\\";
    TraceDiscCheck(state, verifyPath, passed);
    if (passed) {
        Run(state, host, item, places);
        return PassEnd::Done;
    }
    return AskForMissingDisc(state, host, verifyPath) ? PassEnd::Retry : PassEnd::Done;
}

}  // namespace

std::string JavaExePathFor(const LauncherState& state) {
    const std::string javaHome = GetRegistryValue(state.Text("RegKey"),
                                                  "PathName", state.cp());
    return javaHome + "\\jdk1.5\\bin\\java.exe";
}

ActionEnd SingleAction(LauncherState& state, LauncherHost& host, const LaunchItem& item) {
    const RegistryReadScope readOnce;
    for (;;) {
        switch (InterpretOnce(state, host, item)) {
            case PassEnd::Done: return ActionEnd::Done;
            case PassEnd::Closing: return ActionEnd::LauncherClosing;
            case PassEnd::Retry: break;
        }
    }
}

}  // namespace autorun
