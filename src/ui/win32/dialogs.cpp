/*
 * Shows the launcher's message dialogs, each in a plain window that is made on the first Show and
 * afterwards only hidden and shown again. Show fills in the texts, then either runs a message loop
 * until modalResult_ is set or, for a plan without buttons, displays the window for some seconds.
 * Clicks, Enter and a screen reader's presses all end as WM_COMMAND, which sets that result. Scale
 * and charset may be set before the window exists: they are stored, and Layout applies them once
 * it does. The accessibility object reads the dialog's state through ReaderTree.
 */
#include "ui/win32/dialogs.h"

#include "platform/error.h"
#include "platform/text/locale.h"
#include "ui/win32/autoplay_answer.h"
#include "ui/win32/window_dpi.h"
#include "view/dialog_plan.h"
#include "view/display_scale.h"
#include "view/placement.h"
#include "ui/win32/shown_text.h"
#include "ui/win32/callback_guard.h"

namespace autorun {

namespace {

// A button's id is this number plus its index in buttons_: 100, 101 and so on. WM_COMMAND
// subtracts it again, so the standard IDCANCEL (2) gives -98 and is ignored.
constexpr int kFirstButtonId = 100;
// Creation and the outer size in Layout use the same two style values; if they differed, the
// client area would come out the wrong size.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

TDialogForm::TDialogForm(DialogKind kind, HWND owner, const JpegPicture& picture, CodePage cp)
    : owner_(owner), picture_(picture), cp_(cp), plan_(PlanDialog(kind, cp)), messageRect_(RectOf(plan_.message)) {
    queryCancelAutoPlay_ = RegisterQueryCancelAutoPlay();
    // There is no window yet, so this only records the charset; Layout applies it later.
    ApplyCharset(DialogCharset(ThreadPrimaryLanguage()));
}

// The window is made when the dialog is first shown: most runs of the launcher show no
// dialog, and its first paint need not wait for four windows nobody sees.
void TDialogForm::CreateWindowOnce() {
    if (window_ != nullptr) return;
    // The returned handle is not needed, as WindowProc stores it in window_ at WM_NCCREATE; the
    // messages that follow during creation already use it. The size is 0 because Layout sets it.
    CreateWindowExA(kExStyle, kWindowClass, "", kStyle, 0, 0, 0, 0, owner_, nullptr, GetModuleHandleA(nullptr), this);
    if (window_ == nullptr) throw Error("The dialog window cannot be created");
    accessibility_ = std::make_unique<WindowAccessibility>(window_, static_cast<ReaderSource&>(*this));
    for (const DialogButtonPlan& button : plan_.buttons) AddButton(button);
    // Must follow the buttons, which are made at their unscaled bounds and without the dialog's
    // font; this gives them both.
    Layout();
}

int TDialogForm::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

// The factor scales the contents, while the dpi decides how thick the window's frame and caption
// are, so a change of either needs a new layout.
void TDialogForm::SetScale(double factor, UINT dpi) {
    if (factor == scale_ && dpi == dpi_) return;
    scale_ = factor;
    dpi_ = dpi;
    Layout();
}

// The window's size, its buttons and fonts at the factor.
void TDialogForm::Layout() {
    if (window_ == nullptr) return;
    const RECT outer =
        OuterRectForDpi(RECT{0, 0, Scaled(kDialogClientWidth), Scaled(kDialogClientHeight)}, kStyle, kExStyle, dpi_);
    // The outer rectangle reaches left of and above the client area, so the size is a difference:
    // a left edge of -3 and a right edge of 453 make a width of 456.
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const Button& button : buttons_) {
        const DesignRect& r = button.bounds;
        SetWindowPos(button.handle, nullptr, Scaled(r.left), Scaled(r.top), Scaled(r.width), Scaled(r.height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The charset has not changed, but the fonts depend on scale_ as well and are rebuilt here.
    ApplyCharset(charset_);
}

TDialogForm::~TDialogForm() {
    // Released while its window still exists. Messages sent during DestroyWindow can still reach
    // Handle, which tests the pointer before using it.
    accessibility_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
}

void TDialogForm::AddButton(const DialogButtonPlan& plan) {
    // Taken before the push_back below, so the id matches the index the button is about to get.
    const int id = kFirstButtonId + static_cast<int>(buttons_.size());
    const DesignRect& r = plan.bounds;
    const HWND button = CreateWindowExA(
        0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, r.left, r.top, r.width, r.height, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    buttons_.push_back(Button{button, plan.result, r, std::string()});
}

void TDialogForm::ApplyCharset(int charset) {
    // Stored even without a window, for the Layout call that follows its creation.
    charset_ = charset;
    if (window_ == nullptr) return;
    FontSpec messageSpec = plan_.messageFont;
    FontSpec buttonSpec = plan_.buttonFont;
    messageSpec.charset = buttonSpec.charset = charset;
    messageFont_ = GdiFont(messageSpec, scale_);
    buttonFont_ = GdiFont(buttonSpec, scale_);
    // A button holds only the font handle it was given, so each one needs the new handle as soon
    // as buttonFont_ is replaced.
    for (const Button& button : buttons_) {
        SendMessageA(button.handle, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_.get()), TRUE);
    }
    // The message font is used only in Paint, so a repaint is enough to bring it in.
    InvalidateRect(window_, nullptr, FALSE);
}

void TDialogForm::SetButtonTexts(const DialogButtonTexts& texts) {
    for (Button& button : buttons_) {
        // Every result other than OK and Retry takes the cancel text.
        const std::string& text = button.result == DialogResult::OK      ? texts.ok
                                  : button.result == DialogResult::Retry ? texts.retry
                                                                         : texts.cancel;
        // The shown form is kept because ReaderTree reports the caption from it.
        button.text = ShownText(text);
        SetWindowTextA(button.handle, button.text.c_str());
    }
}

// The rule of the main window, on the dialog's own outer size.
void TDialogForm::Place() {
    RECT outer{};
    // The real outer size, caption and frame included, as Layout last set it. Place runs at each
    // showing, so a changed screen size is taken into account.
    GetWindowRect(window_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(window_, nullptr, PlacementEdge(GetSystemMetrics(SM_CXSCREEN), width),
                 PlacementEdge(GetSystemMetrics(SM_CYSCREEN), height), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DialogResult TDialogForm::Show(const std::string& title, const std::string& text, const DialogButtonTexts& buttons,
                               int seconds) {
    CreateWindowOnce();
    Place();
    title_ = ShownText(title);
    SetWindowTextA(window_, title_.c_str());
    message_ = ShownText(text, kLongestShownMessage);
    SetButtonTexts(buttons);
    InvalidateRect(window_, nullptr, FALSE);
    // Without buttons nothing could end the modal loop, so such a dialog is timed. The seconds
    // have no effect on a dialog with buttons.
    if (plan_.buttons.empty()) {
        ShowTimed(seconds);
        return DialogResult::NoResult;
    }
    return RunModal();
}

// The launcher's other windows take no input while the dialog runs its own message loop.
DialogResult TDialogForm::RunModal() {
    // NoResult keeps the loop below running; the answer of an earlier showing has to be cleared
    // first.
    modalResult_ = DialogResult::NoResult;
    // An owner that was already disabled, for instance by another dialog, must not be enabled when
    // this one closes.
    const bool ownerEnabled = owner_ != nullptr && IsWindowEnabled(owner_);
    if (ownerEnabled) EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // The dialog's own object (its client area) names it and holds its message.
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, window_, OBJID_CLIENT, CHILDID_SELF);
    // The focus returns to the button that had it when the dialog last closed. A first button
    // always exists here, since Show calls this only for plans with buttons.
    SetFocus(lastFocus_ != nullptr ? lastFocus_ : buttons_.front().handle);
    HWND announced = nullptr;
    AnnounceFocusMoves(announced);
    MSG message;
    while (modalResult_ == DialogResult::NoResult) {
        // Asked before each wait, so a focus move caused by the previous message is announced
        // before the thread blocks.
        AnnounceFocusMoves(announced);
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // GetMessageA has taken WM_QUIT out of the queue, so it is posted again with the same exit
        // code, and the dialog counts as cancelled.
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside
            modalResult_ = DialogResult::Cancel;
            break;
        }
        // A failed GetMessageA gives -1; the dialog then closes with NoResult.
        if (got < 0) break;
        // Caught before IsDialogMessageA, which has its own rules for both keys and turns Escape
        // into a cancel command.
        if (message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE) &&
            IsChild(window_, message.hwnd)) {
            // Enter presses the button with the focus; Escape does nothing (no button cancels).
            if (message.wParam == VK_RETURN) SendMessageA(message.hwnd, BM_CLICK, 0, 0);
            // BM_CLICK has already run WM_COMMAND when SendMessageA returns, so the loop's test
            // sees the result at once.
            continue;
        }
        // A message it has handled must not be dispatched a second time.
        if (IsDialogMessageA(window_, &message)) continue;  // Tab between the buttons, space
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Read before the window is hidden, which moves the focus away. If the focus lies outside the
    // dialog, the next showing starts at the first button.
    lastFocus_ = GetFocus();
    if (!IsChild(window_, lastFocus_)) lastFocus_ = nullptr;
    // The owner is enabled before the dialog disappears; Windows cannot activate a disabled window
    // and would bring another program's window to the front.
    if (ownerEnabled) EnableWindow(owner_, TRUE);
    ShowWindow(window_, SW_HIDE);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window_, OBJID_CLIENT, CHILDID_SELF);
    return modalResult_;
}

// Shown without modality; the waiting messages are handled once so that it is drawn, then the
// thread sleeps: input made meanwhile stays queued.
void TDialogForm::ShowTimed(int seconds) {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, window_, OBJID_CLIENT, CHILDID_SELF);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Put back for the outer loop, and the draining stops here: another PeekMessageA would
            // fetch the same quit message again without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // GDI collects drawing calls in a batch, which might otherwise not reach the screen until
    // after the sleep.
    GdiFlush();
    // 3 seconds become 3000 milliseconds. A negative number would turn into a very long wait in
    // the unsigned type, so zero and less skip the sleep.
    if (seconds > 0) Sleep(static_cast<DWORD>(seconds) * 1000);
    ShowWindow(window_, SW_HIDE);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window_, OBJID_CLIENT, CHILDID_SELF);
}

void TDialogForm::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    RECT client{0, 0, Scaled(kDialogClientWidth), Scaled(kDialogClientHeight)};
    // WM_ERASEBKGND paints nothing, so the whole client area is filled here before the picture
    // goes over it.
    FillSolid(dc, client, clBtnFace);
    picture_.Draw(dc, 0, 0);
    const int saved = SaveDC(dc);
    const RECT messageRect = ScaledMessageRect();
    // Cuts off a message that is too tall, so it cannot run over the rest of the dialog.
    IntersectClipRect(dc, messageRect.left, messageRect.top, messageRect.right, messageRect.bottom);
    SelectObject(dc, messageFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    RECT measured = messageRect;
    // DT_CALCRECT draws nothing and changes the rectangle it is given, which is why it works on a
    // copy.
    DrawTextA(dc, message_.c_str(), static_cast<int>(message_.size()), &measured, format | DT_CALCRECT);
    RECT text = messageRect;
    // DrawTextA centres vertically only for single lines, so it is done by hand: a text 40 high in
    // an area of 100 starts 30 down. One 140 high starts 20 above the area and loses the same
    // amount at top and bottom.
    text.top += ((messageRect.bottom - messageRect.top) - (measured.bottom - measured.top)) / 2;
    text.bottom = text.top + (measured.bottom - measured.top);
    // The clip region set above does the cutting, so DrawTextA need not clip to the text's own
    // rectangle.
    DrawTextA(dc, message_.c_str(), static_cast<int>(message_.size()), &text, format | DT_NOCLIP);
    RestoreDC(dc, saved);
    EndPaint(window_, &paint);
}

// Shared by Paint and ReaderTree, so the bounds given to a screen reader are those the message is
// drawn in.
RECT TDialogForm::ScaledMessageRect() const {
    return RECT{Scaled(messageRect_.left), Scaled(messageRect_.top), Scaled(messageRect_.right),
                Scaled(messageRect_.bottom)};
}

// Tells accessibility clients when the focus has moved to another button (Tab, the arrows, the
// first showing), as the dialog's own object names it.
void TDialogForm::AnnounceFocusMoves(HWND& announced) {
    const HWND focus = GetFocus();
    // When the focus leaves the dialog, the last button stays remembered, so coming back to that
    // same button is not announced again.
    if (focus == announced || !IsChild(window_, focus)) return;
    announced = focus;
    if (accessibility_) accessibility_->AnnounceFocus();
}

// Built afresh from the current texts, focus and button positions at each call, so it holds
// nothing that could go stale.
ReaderNode TDialogForm::ReaderTree() const {
    DialogScreen screen;
    screen.title = AnsiToUtf8(title_, cp_);
    screen.message = WithoutMnemonics(AnsiToUtf8(message_, cp_));  // drawn with DrawTextA's prefixes
    const RECT message = ScaledMessageRect();
    screen.messageBounds = ReaderBounds{message.left, message.top, message.right, message.bottom};
    screen.language = ThreadPrimaryLanguage();
    const HWND focus = GetFocus();
    for (const Button& button : buttons_) {
        RECT bounds{};
        GetWindowRect(button.handle, &bounds);
        // GetWindowRect gives screen coordinates; both corners are converted to client
        // coordinates, matching the message bounds.
        ScreenToClient(window_, reinterpret_cast<POINT*>(&bounds.left));
        ScreenToClient(window_, reinterpret_cast<POINT*>(&bounds.right));
        ScreenButton item;
        item.caption = WithoutMnemonics(AnsiToUtf8(button.text, cp_));
        item.bounds = ReaderBounds{bounds.left, bounds.top, bounds.right, bounds.bottom};
        item.focused = focus == button.handle;
        screen.buttons.push_back(std::move(item));
    }
    return DescribeDialog(screen);
}

void TDialogForm::ReaderPress(const ReaderNode& node) {
    // Posted rather than sent, so the reader's call returns before the press closes the dialog.
    // Handle takes the number as an index into buttons_; a node without a target is ignored.
    if (node.target) PostMessageA(window_, kReaderPressMessage, static_cast<WPARAM>(*node.target), 0);
}

LRESULT CALLBACK TDialogForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TDialogForm*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // The object travels as the last argument of CreateWindowExA and is stored here for all
        // later messages.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<TDialogForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is known
    // yet.
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return CallbackGuarded([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TDialogForm::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // This message's number is registered at run time, so it cannot be a case label. The answer 1
    // cancels AutoPlay.
    if (IsQueryCancelAutoPlay(queryCancelAutoPlay_, message)) return 1;
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel
        case WM_COMMAND: {
            const int index = LOWORD(wParam) - kFirstButtonId;
            if (HIWORD(wParam) == BN_CLICKED && index >= 0 && index < static_cast<int>(buttons_.size())) {
                // Only sets the result; RunModal notices it at its next loop test and hides the
                // window.
                modalResult_ = buttons_[static_cast<std::size_t>(index)].result;
            }
            return 0;
        }
        case WM_CLOSE:
            // Not passed on, because the default handling would destroy a window that is kept for
            // the next Show. A timed dialog has no buttons and ignores the request.
            if (!plan_.buttons.empty()) modalResult_ = DialogResult::Cancel;
            return 0;
        case WM_GETOBJECT:
            if (accessibility_) {
                if (const LRESULT answer = accessibility_->Answer(wParam, lParam)) return answer;
            }
            break;
        case kReaderPressMessage:
            // Only while the dialog runs its loop: a press posted before it closed does nothing.
            if (modalResult_ == DialogResult::NoResult && wParam < buttons_.size()) {
                // Uses the button's own click, so the result is set in WM_COMMAND just as with the
                // mouse.
                SendMessageA(buttons_[wParam].handle, BM_CLICK, 0, 0);
            }
            return 0;
        // Clears the stored pointer, so WindowProc leaves anything that still arrives to the
        // default procedure.
        case WM_NCDESTROY: SetWindowLongPtrA(window_, GWLP_USERDATA, 0); break;
        default: break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace autorun
