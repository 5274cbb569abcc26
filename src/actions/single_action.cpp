/*
 * Interprets a launch item's action string in passes, each starting from the item's own text and
 * ending in done, closing or retry. A pass settles the exit and information cases first, then
 * handles a disc change, expands the tokens, checks for the verification file and launches. The
 * steps hand the half-turned action on through click_.action, so their order matters.
 * DiscChangePending and RequestedDiscName carry a requested disc from the change prompt to the
 * launch, across retries too.
 */
#include "actions/single_action.h"

#include "actions/action_kind.h"
#include "actions/action_line.h"
#include "actions/action_text.h"
#include "platform/files.h"
#include "platform/text/codepage.h"
#include "platform/text/text_ops.h"
#include "platform/trace.h"

namespace autorun {

namespace {

enum class PassEnd { Done, Closing, Retry };

// One pass over the item's action, on the click's working copy.
class ActionPass {
public:
    // Holds references only: the state, host, click and item must outlive the pass.
    ActionPass(LauncherState& state, LauncherHost& host, ClickContext& click, const LaunchItem& item)
        : state_(state), host_(host), click_(click), item_(item) {}

    PassEnd Run() {
        TraceAction();
        // Copied afresh for every pass, because the steps below strip markers and expand tokens; a
        // retry needs the markers back.
        click_.action = item_.ButtonAction;
        // A menu button's component list never comes here: the click opens the component page.
        const ActionKind kind = KindOfAction(click_.action, ActionSource::Catalogue);
        // Decided before the registry is read, so that an unreadable Java location cannot keep the
        // launcher from closing.
        if (kind == ActionKind::Exit) {
            host_.View().CloseMainWindow();
            host_.View().CloseDialogs();
            return PassEnd::Closing;
        }
        // A copy, so the item keeps its unexpanded path for the next pass and for building the
        // command line.
        std::string verifyPath = item_.ButtonDiskVerifyFile;
        click_.javaExePath = JavaExePathFor(state_, click_.registry);
        const ActionPlaces places{ReturnCurrentDirectory(state_.cp()), click_.javaExePath,
                                  state_.config.ExplorerCommand};
        if (kind == ActionKind::InformationText) {
            ShowInformationText();
            return PassEnd::Done;
        }
        if (Contains(verifyPath, "$")) verifyPath = ExpandVerifyPath(verifyPath, places.currentDirectory);
        // The path must be expanded by now, since the disc change looks for that file. Its marker
        // is stripped before the tokens of the remaining action are expanded.
        if (kind == ActionKind::DiscChange && !HandleDiscChange(verifyPath)) return PassEnd::Done;
        if (Contains(click_.action, "$")) click_.action = ExpandActionTokens(click_.action, places);
        // An action that is exactly "\" needs no disc.
        const bool passed = IsFilePresent(verifyPath, state_.cp()) || click_.action == "\\";
        // The file was looked for again after any disc prompt, so a disc inserted meanwhile
        // counts.
        TraceDiscCheck(verifyPath, passed);
        if (passed) {
            Launch(places);
            return PassEnd::Done;
        }
        return AskForMissingDisc(verifyPath) ? PassEnd::Retry : PassEnd::Done;
    }

private:
    void TraceAction() const {
        // Spares the text conversions when nothing is traced.
        if (!Trace::Enabled()) return;
        Trace::Event("action", {{"action", AnsiToUtf8(item_.ButtonAction, state_.cp())},
                                {"command", item_.ButtonCommand},
                                {"verify_file", AnsiToUtf8(item_.ButtonDiskVerifyFile, state_.cp())}});
    }

    void TraceDiscCheck(const std::string& path, bool passed) const {
        if (!Trace::Enabled()) return;
        Trace::Event("disc_check", {{"path", AnsiToUtf8(path, state_.cp())}, {"passed", passed}});
    }

    void ShowInformationText() {
        const std::string withoutMarkers = StringReplace(click_.action, kDialogMarker, "", state_.cp());
        click_.action = ReplaceLineBreaks(withoutMarkers, state_.cp());
        host_.ShowInfoDialog(state_.Text("AdditionalActionTitle"), click_.action);
    }

    // Strips the disc-change marker from the working copy; when the verification file is
    // missing, records the request and asks for the disc unless it is believed to be in the
    // drive already. False when the user cancelled the change.
    bool HandleDiscChange(const std::string& verifyPath) {
        // The file is there, so no disc is asked for. DiscChangePending is left alone: on a retry
        // it may still be set from the pass before, and Launch needs it to record the new disc.
        if (IsFilePresent(verifyPath, state_.cp())) {
            click_.action = TextAfterFirstBracket(click_.action);
            return true;
        }
        state_.DiscChangePending = true;
        // Must be read before the marker is stripped: "[DISKCHANGE:CD2]setup.exe" gives the name
        // "CD2" here and leaves "setup.exe" as the action below.
        state_.RequestedDiscName = DiscNameOf(click_.action);
        const std::string message = ReplaceLineBreaks(
            state_.Text("InstallInsertMsg1") + state_.RequestedDiscName + state_.Text("InstallInsertMsg2"),
            state_.cp());
        click_.action = TextAfterFirstBracket(click_.action);
        // No prompt for the disc believed to be in the drive; if the file is still missing, the
        // disc check in Run asks with Retry.
        if (state_.RequestedDiscName == state_.CurrentDiscName) return true;
        if (host_.ShowOKCancelDialog(state_.Text("DiskChangeTitle"), message)) return true;
        // Withdrawn on cancel, or a later launch would record a disc that was never inserted.
        state_.DiscChangePending = false;
        return false;
    }

    void Launch(const ActionPlaces& places) {
        // The requested disc becomes the current one only here, once the disc check has let the
        // action through.
        if (state_.DiscChangePending) {
            state_.DiscChangePending = false;
            state_.CurrentDiscName = state_.RequestedDiscName;
        }
        const ActionCommandLine line =
            BuildActionCommandLine(click_.action, item_.ButtonCommand, item_.ButtonDiskVerifyFile, places);
        click_.action = line.text;
        const LaunchOutcome outcome = host_.Launch(line.text, line.mode, state_.cp());
        // A failed start is shown but still ends the action as done, so the component page goes on
        // to its next ticked component.
        if (!outcome.started) host_.ShowMessage(SysErrorMessage(outcome.error));
    }

    // The not-found prompt: names the missing file and the disc it belongs on. True for Retry.
    bool AskForMissingDisc(const std::string& verifyPath) {
        // Without a pending change the file is taken to belong on the first disc; otherwise the
        // name set by the disc change stands.
        if (!state_.DiscChangePending) state_.RequestedDiscName = state_.FirstDiscName;
        const std::string discName = ReplaceLineBreaks(state_.RequestedDiscName, state_.cp());
        // Each "disk" in the text, in any case, gives way to the disc name: "not found on disk"
        // with "CD2" becomes "not found on CD2".
        const std::string notFound = StringReplace(ReplaceLineBreaks(state_.Text("FileNotFoundDiskText"), state_.cp()),
                                                   "disk", discName, state_.cp());
        return host_.ShowRetryCancelDialog(state_.Text("FileNotFoundDiskPromptTitle"), verifyPath + notFound);
    }

    LauncherState& state_;
    LauncherHost& host_;
    ClickContext& click_;
    const LaunchItem& item_;
};

}  // namespace

std::string JavaExePathFor(const LauncherState& state, RegistryReader& registry) {
    const std::string javaHome = registry.Value(state.Text("RegKey"), "PathName");
    return javaHome + "\\jdk1.5\\bin\\java.exe";
}

ActionEnd SingleAction(LauncherState& state, LauncherHost& host, ClickContext& click, const LaunchItem& item) {
    for (;;) {
        switch (ActionPass(state, host, click, item).Run()) {
            case PassEnd::Done: return ActionEnd::Done;
            case PassEnd::Closing: return ActionEnd::LauncherClosing;
            // Leaves only the switch, so the loop starts a new pass with the same click and its
            // registry reader.
            case PassEnd::Retry: break;
        }
    }
}

}  // namespace autorun
