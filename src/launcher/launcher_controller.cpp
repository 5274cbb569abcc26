/*
 * Runs the launcher's start-up and turns window events into actions, reporting their errors. Start
 * and the button and list handlers do their work inside Guarded, so a std::exception ends that
 * piece of work in ReportError and does not reach the caller. The handlers pass state_ and the
 * controller itself to the action functions, which call back through the LauncherHost methods
 * further down; those write to the trace and hand the drawing to face_. Both sides work on the one
 * state_, so start-up must have filled it before an event can find anything useful there.
 */
#include "launcher/launcher_controller.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "actions/component_page.h"
#include "launcher/form_model.h"
#include "platform/error.h"
#include "platform/trace.h"

namespace autorun {

namespace {

// Keeps a missing value apart from a real 0: nothing becomes the text "none", 0 stays a number.
TraceValue NumberOrNone(std::optional<std::int64_t> value) {
    if (value) return *value;
    return std::string("none");
}

const char* TraceKind(DialogKind kind) {
    switch (kind) {
        case DialogKind::Info: return "info";
        case DialogKind::OKCancel: return "okcancel";
        case DialogKind::RetryCancel: return "retrycancel";
        case DialogKind::Delay: return "delay";
    }
    // Reached only by a value outside the four enumerators; without it such a call would run off
    // the end of the function.
    return "";
}

}  // namespace

LauncherController::LauncherController(LoaderEnvironment environment, LauncherFace& face, ProgramWait wait)
    : LauncherHost(std::move(wait)), face_(face) {
    state_.environment = std::move(environment);
}

// --- Start-up -----------------------------------------------------------------------------

void LauncherController::Start() {
    // The order matters: GetConfig reports the character set through ApplyCharset, which needs the
    // dialogs to exist, and BuildModel reads the loaded configuration. A step that throws skips
    // the rest, ShowPage included.
    Guarded([this] {
        face_.CreateDialogs();
        LoadConfiguration();
        BuildModel(state_, face_.Form());
        state_.config.InstallJar.Close();
        ShowPage(Page::Menu);
    });
    // After a failure too: nothing reads the archive later, and an open file would keep the
    // disc from being ejected when an action asks for another one.
    state_.config.InstallJar.Close();
}

void LauncherController::LoadConfiguration() {
    const LoadedConfig& config = state_.config;
    // Holds the configuration by reference, so it records whatever GetConfig has filled in by the
    // time it is called, even a partial result.
    const auto trace = [this, &config] {
        std::optional<std::int64_t> charset, table;
        if (config.charset) charset = *config.charset;
        // The row count stands for the table: one that is present but has no added items traces as
        // 0, an absent one as "none".
        if (config.ConfigTable) table = static_cast<std::int64_t>(config.addedItems.size());
        Trace::Event("config", {{"edition", AnsiToUtf8(config.edition, state_.cp())},
                                {"language", std::int64_t{state_.environment.language}},
                                {"suffix", config.LanguageSuffix},
                                {"charset", NumberOrNone(charset)},
                                {"table", NumberOrNone(table)},
                                {"entry", config.entryName ? *config.entryName : std::string("none")},
                                {"fallback", config.fallback}});
    };
    try {
        GetConfig(state_.config, state_.environment, [this](int charset) { face_.ApplyCharset(charset); });
    } catch (...) {
        // Traces what was loaded before the failure, then passes the same exception on to Guarded
        // in Start, which shows it.
        trace();
        throw;
    }
    trace();
}

// --- Events -------------------------------------------------------------------------------

void LauncherController::MenuButtonClick(int number) {
    Guarded([this, number] {
        // A copy: the action may change the state the item lives in.
        const LaunchItem item = state_.MenuItems.at(static_cast<std::size_t>(number - 1));
        InstallButtonClick(state_, *this, item);
    });
}

void LauncherController::InstallClick() {
    Guarded([this] { RunTickedComponents(state_, *this); });
}
void LauncherController::CancelClick() {
    Guarded([this] { ReturnToMenu(*this); });
}
void LauncherController::InstallChecksClickCheck() {
    // The qualifier is needed: inside this class the plain name finds the member without
    // parameters, which hides the free function. The next two handlers need it for the same
    // reason.
    Guarded([this] { autorun::InstallChecksClickCheck(state_, *this); });
}
void LauncherController::InstallChecksKeyUp() {
    Guarded([this] { autorun::InstallChecksKeyUp(state_, *this); });
}

void LauncherController::InstallChecksMouseMove(int x, int y) {
    Guarded([this, x, y] { autorun::InstallChecksMouseMove(state_, *this, x, y); });
}

// Must not throw, since Guarded calls it from its catch block. Converting, tracing and showing
// therefore sit in one try, and if one of them fails, both messages go to stderr.
void LauncherController::ReportError(const std::exception& error) {
    try {
        const CodePage cp = state_.cp();
        const std::string text = ErrorBoxText(UserMessage(error), cp);
        // Traced before the box opens, because the box is modal and returns only when the user has
        // closed it.
        Trace::Event("error", {{"text", AnsiToUtf8(text, cp)}});
        face_.ShowMessageBox(state_.ApplicationTitle, text, MessageIcon::Stop);
    } catch (const std::exception& failure) {
        // Nothing is left to show it with (out of memory, most likely).
        std::fprintf(stderr, "autorun-launcher: %s (%s)\n", error.what(), failure.what());
    }
}

// --- What the actions ask of the window ---------------------------------------------------

DialogButtonTexts LauncherController::ButtonTexts() const {
    // Copies the texts from the state at each call, so a dialog shows what the state holds at that
    // moment.
    return DialogButtonTexts{state_.OKButtonText, state_.RetryButtonText, state_.CancelButtonText};
}

DialogResult LauncherController::ShowTracedDialog(DialogKind kind, const std::string& title, const std::string& text,
                                                  int seconds) {
    const CodePage cp = state_.cp();
    const std::string traceKind = TraceKind(kind);
    // The "dialog" event comes before the modal call, so the trace shows an open dialog even while
    // it waits for an answer.
    Trace::Event("dialog", {{"kind", traceKind}, {"title", AnsiToUtf8(title, cp)}, {"text", AnsiToUtf8(text, cp)}});
    const DialogResult result = face_.ShowDialog(kind, title, text, ButtonTexts(), seconds);
    // A shown dialog with buttons always has a result; NoResult: the dialogs are gone.
    if (result != DialogResult::NoResult) {
        Trace::Event("dialog-result", {{"kind", traceKind}, {"result", static_cast<std::int64_t>(result)}});
    }
    return result;
}

// Once CloseDialogs has destroyed the dialogs, showing one does nothing and answers NoResult.

void LauncherController::ShowInfoDialog(const std::string& title, const std::string& text) {
    ShowTracedDialog(DialogKind::Info, title, text);
}

bool LauncherController::ShowOKCancelDialog(const std::string& title, const std::string& text) {
    // Every result but OK gives false, NoResult included, so a question asked after the dialogs
    // are destroyed counts as declined.
    return ShowTracedDialog(DialogKind::OKCancel, title, text) == DialogResult::OK;
}

bool LauncherController::ShowRetryCancelDialog(const std::string& title, const std::string& text) {
    // As above, with Retry as the one result that gives true.
    return ShowTracedDialog(DialogKind::RetryCancel, title, text) == DialogResult::Retry;
}

void LauncherController::ShowDelayDialog(const std::string& title, const std::string& text, int seconds) {
    // A delay dialog answers NoResult, so it leaves a "dialog" event without a "dialog-result".
    ShowTracedDialog(DialogKind::Delay, title, text, seconds);
}

void LauncherController::ShowMessage(const std::string& text) {
    Trace::Event("message", {{"text", AnsiToUtf8(text, state_.cp())}});
    face_.ShowMessageBox(state_.ApplicationTitle, text, MessageIcon::Plain);
}

void LauncherController::ShowPage(Page page) {
    // The face goes first: if it throws, frontPage_ still names the previous page and no "page"
    // event is written.
    face_.BringPageToFront(page);
    frontPage_ = page;
    Trace::Event("page", {{"page", static_cast<std::int64_t>(frontPage_)}});
}

}  // namespace autorun
