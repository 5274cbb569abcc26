/*
 * Runs the launcher's main window: it registers the window classes, builds two pages of self-drawn
 * buttons and labels, and turns window messages into calls on events_. WindowProc finds the object
 * in the window's user data and passes messages to Handle, which sends painting to PaintPage, the
 * pointer to the button under it and a new density to ApplyScale. Label bounds and the outer size
 * are kept in 96-dpi pixels and multiplied when used. frontPage_ decides which page is painted and
 * which buttons can be hit. The check list and the tooltip window are made late, so code that
 * touches them tests for them first or goes through CheckList or SyncTooltips.
 */
#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/error.h"
#include "platform/text/codepage.h"
#include "platform/trace.h"
#include "ui/win32/autoplay_answer.h"
#include "ui/win32/common_controls.h"
#include "view/display_scale.h"
#include "view/placement.h"
#include "view/window_plan.h"
#include "ui/win32/shown_text.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/window_dpi.h"

namespace autorun {

namespace {

// WS_CLIPCHILDREN keeps the window's own painting, which copies the whole client area, off the
// check list.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kCheckListId = 10;
constexpr UINT kDpiChangedMessage = 0x02E0;  // WM_DPICHANGED (Windows 8.1 on)

SIZE SizeOf(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

// The frame and caption bar around a client area, drawn at `dpi`.
SIZE FrameSize(UINT dpi) { return SizeOf(OuterRectForDpi(RECT{0, 0, 0, 0}, kWindowStyle, 0, dpi)); }

}  // namespace

void TInstallWindows::RegisterClasses() {
    WNDCLASSEXA mainClass{};
    mainClass.cbSize = sizeof mainClass;
    // With this style the second press of a double click arrives as a message of its own, which
    // MouseDown shows as a press but does not arm as a click.
    mainClass.style = CS_DBLCLKS;
    mainClass.lpfnWndProc = WindowProc;
    mainClass.hInstance = GetModuleHandleA(nullptr);
    mainClass.hIcon = LoadIconA(mainClass.hInstance, MAKEINTRESOURCEA(1));
    mainClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    mainClass.lpszClassName = kMainWindowClass;
    RegisterClassExA(&mainClass);
    // The instance and the cursor are shared. Without CS_DBLCLKS a dialog gets each press of a
    // fast pair as an ordinary one.
    WNDCLASSEXA dialogClass = mainClass;
    dialogClass.style = 0;
    dialogClass.hIcon = nullptr;
    dialogClass.lpfnWndProc = TDialogForm::WindowProc;
    dialogClass.lpszClassName = TDialogForm::kWindowClass;
    RegisterClassExA(&dialogClass);
}

TInstallWindows::TInstallWindows(CodePage cp, std::optional<UINT> dpi)
    : queryCancelAutoPlay_(RegisterQueryCancelAutoPlay()), font_(RegularWindowFont(cp)), windowFont_(font_) {
    // Measured at the standard density whatever the screen, because ApplyOuterSize takes this same
    // frame off again before it scales the client area.
    const SIZE frame = FrameSize(static_cast<UINT>(kStandardDpi));
    outerSize_ = SIZE{kDesignClientWidth + frame.cx, kDesignClientHeight + frame.cy};
    caption_ = kDefaultApplicationTitle;
    // The last argument comes back in WM_NCCREATE, where WindowProc stores it. Handle therefore
    // already runs on this object during the call, before the return value is assigned.
    window_ = CreateWindowExA(0, kMainWindowClass, caption_.c_str(), kWindowStyle, 0, 0, outerSize_.cx, outerSize_.cy,
                              nullptr, nullptr, GetModuleHandleA(nullptr), this);
    if (window_ == nullptr) throw Error("The main window cannot be created");
    // The factor of the monitor the window is made on, before anything is sized by it (at 1 the
    // window already has its size).
    dpiFixed_ = dpi.has_value();
    dpi_ = dpi ? *dpi : WindowDpi(window_);
    scale_ = ScaleFactorFromDpi(dpi_);
    if (scale_ != kUnscaled) ApplyOuterSize();
    SetCallbackErrorReporter([this](const std::exception& error) {
        if (events_ != nullptr) events_->ReportError(error);
    });
    BuildControls();
    ConnectEvents();
    accessibility_ = std::make_unique<WindowAccessibility>(window_, static_cast<ReaderSource&>(*this));
}

TInstallWindows::~TInstallWindows() {
    // The reporter captured `this`, so it is taken away before the parts it relies on.
    SetCallbackErrorReporter(nullptr);
    CloseDialogs();
    accessibility_.reset();
    // A window that was closed has already set window_ to null in WM_NCDESTROY, so it is not
    // destroyed twice. Otherwise the messages of this call still reach Handle.
    if (window_ != nullptr) DestroyWindow(window_);
}

void TInstallWindows::BuildControls() {
    const CodePage cp = font_.ansiCodePage;
    for (std::size_t slot = 0; slot < menuButtons_.size(); ++slot) {
        menuButtons_[slot] = NewButton(MenuButtonPlan(static_cast<int>(slot), cp));
    }
    const ComponentPagePlan page = ComponentPage(cp);
    btnInstall_ = NewButton(page.install);
    btnCancel_ = NewButton(page.cancel);
    for (auto [label, plan] : {std::pair{&lbDialogTitle_, &page.dialogTitle}, std::pair{&lbCompInfo_, &page.compInfo},
                               std::pair{&infoText_, &page.infoText}}) {
        // The bounds stay in design pixels and are scaled at each use; only the GDI font depends
        // on the factor and is made again in ApplyScale.
        label->bounds = RectOf(plan->bounds);
        label->opaque = !plan->transparent;
        label->background = plan->background;
        label->font = plan->font;
        label->gdiFont = GdiFont(label->font, scale_);
    }
}

// A button as the plan has it; the window draws it with the page in front.
std::unique_ptr<TInstallButton> TInstallWindows::NewButton(const ButtonPlan& plan) {
    auto button = std::make_unique<TInstallButton>(window_);
    const DesignRect& r = plan.bounds;
    button->SetBounds(r.left, r.top, r.width, r.height);  // design pixels: scaled by SetScale
    ApplyButtonPlan(*button, plan, scale_);
    // Until its page comes to the front, such a button neither takes the pointer nor draws itself
    // at once; PaintPage picks its buttons by frontPage_ instead.
    if (plan.pageColors) button->SetPageInFront(false);
    return button;
}

int TInstallWindows::Scaled(int pixels) const { return ScaledLength(pixels, scale_); }

// The four edges are scaled, not the size, so two rectangles that share an edge still share it
// after rounding.
RECT TInstallWindows::Scaled(const RECT& rect) const {
    return RECT{Scaled(rect.left), Scaled(rect.top), Scaled(rect.right), Scaled(rect.bottom)};
}

// The configured outer size holds the frame of a 96-dpi screen: on a dense screen the client
// area inside it is multiplied, and the frame is the one the system draws there.
void TInstallWindows::ApplyOuterSize() {
    SIZE outer = outerSize_;
    if (scale_ != kUnscaled) {
        const SIZE frame = FrameSize(static_cast<UINT>(kStandardDpi));
        // If the 96-dpi frame takes 6 x 25, an outer size of 646 x 505 holds a client area of 640
        // x 480, which a factor of 1.5 makes 960 x 720. An outer size smaller than the frame gives
        // an empty client area, not a negative one.
        const RECT client{0, 0, Scaled(std::max(0L, outer.cx - frame.cx)), Scaled(std::max(0L, outer.cy - frame.cy))};
        // The frame is the one the system draws on the window's monitor, also when the
        // window is drawn at another density than the monitor's.
        outer = SizeOf(OuterRectForDpi(client, kWindowStyle, 0, dpiFixed_ ? WindowDpi(window_) : dpi_));
    }
    SetWindowPos(window_, nullptr, 0, 0, SaneWindowSide(outer.cx, GetSystemMetrics(SM_CXSCREEN)),
                 SaneWindowSide(outer.cy, GetSystemMetrics(SM_CYSCREEN)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Everything drawn at the density `dpi`'s factor: controls, fonts, pictures, dialogs.
void TInstallWindows::ApplyScale(UINT dpi) {
    dpi_ = dpi;
    const double factor = ScaleFactorFromDpi(dpi);
    // The dialogs come before the early return below: they also take the density itself for their
    // frame, and must get it even when the factor comes out the same.
    for (auto& dialog : dialogs_) {
        if (dialog) dialog->SetScale(factor, dpi_);
    }
    if (factor == scale_) return;
    scale_ = factor;
    for (auto& button : menuButtons_) button->SetScale(scale_);
    btnInstall_->SetScale(scale_);
    btnCancel_->SetScale(scale_);
    if (installChecks_) installChecks_->SetScale(scale_);
    for (Label* label : {&lbDialogTitle_, &lbCompInfo_, &infoText_}) label->gdiFont = GdiFont(label->font, scale_);
    if (tooltipFont_.get() != nullptr) tooltipFont_ = GdiFont(font_, scale_);  // else the tooltips' own
    if (tooltip_ != nullptr) {
        SendMessageA(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(tooltipFont_.get()), FALSE);
        // The tools are placed by the buttons' screen bounds, so this has to follow the buttons'
        // SetScale calls.
        SyncTooltips();
    }
    DecodePicture(0);
    DecodePicture(1);
    dialogPicture_ = JpegPicture();  // decoded for the new factor when a dialog is next shown
    InvalidateRect(window_, nullptr, FALSE);
}

// Moved to a monitor of another density: laid out at its factor, in the rectangle the system
// proposes for the window there.
void TInstallWindows::DpiChanged(UINT dpi, const RECT& suggested) {
    // This scales the contents but leaves the window's own size alone; the system's rectangle sets
    // that next, so a repaint after the resize already uses the new layout.
    ApplyScale(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The check list is the one child window, and a list box of the common controls' version 6:
// making it loads comctl32, so it is made after the first paint (or when first used).
TCheckListBox& TInstallWindows::CheckList() {
    // The first call makes the list. Code that only wants to update an existing one tests
    // installChecks_ instead, as ApplyScale does, so that it does not load the control early.
    if (installChecks_) return *installChecks_;
    installChecks_ =
        std::make_unique<TCheckListBox>(window_, RectOf(ComponentPage(font_.ansiCodePage).checkList), scale_);
    SetWindowLongPtrA(installChecks_->Handle(), GWLP_ID, kCheckListId);
    installChecks_->SetFont(font_);
    installChecks_->SetOnClickCheck([this] {
        if (events_) events_->InstallChecksClickCheck();
    });
    installChecks_->SetOnKeyUp([this] {
        if (events_) events_->InstallChecksKeyUp();
    });
    installChecks_->SetOnGetObject([this](WPARAM wParam, LPARAM lParam) {
        return accessibility_ ? accessibility_->Answer(wParam, lParam, true) : 0;
    });
    if (accessibility_) accessibility_->SetListWindow(installChecks_->Handle());
    installChecks_->SetOnMouseMove([this](int x, int y) {
        // The list takes the focus under the pointer: it becomes the focused place.
        if (pageFocus_.Focused() != kFocusCheckList) {
            pageFocus_.FocusTaken(kFocusCheckList);
            ShowFocus();
        }
        if (events_) events_->InstallChecksMouseMove(x, y);
    });
    // The list may be made while the menu page is in front, and as a real window it would then
    // cover that page; so it starts hidden there.
    ShowWindow(installChecks_->Handle(), frontPage_ == Page::Component ? SW_SHOW : SW_HIDE);
    return *installChecks_;
}

void TInstallWindows::ConnectEvents() {
    for (int number = 1; number <= static_cast<int>(menuButtons_.size()); ++number) {
        // The number is captured by value, so each button keeps its own: slot 0 reports 1. events_
        // is looked up at the click, so it may be set after the buttons are connected.
        menuButtons_[static_cast<std::size_t>(number - 1)]->SetOnClick([this, number] {
            if (events_) events_->MenuButtonClick(number);
        });
    }
    btnInstall_->SetOnClick([this] {
        if (events_) events_->InstallClick();
    });
    btnCancel_->SetOnClick([this] {
        if (events_) events_->CancelClick();
    });
}

// One tool per menu button with a hint, over the button's rectangle. The tooltip window is
// made after the first paint, and the common controls loaded for it then: the hints are needed
// only once the pointer rests on a button.
void TInstallWindows::SyncTooltips() {
    if (tooltip_ == nullptr) {
        // Without the common controls there are simply no hints; tooltip_ stays null, and the next
        // call tries again.
        if (!LoadCommonControls()) return;
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        if (tooltip_ == nullptr) return;
        SendMessageA(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(tooltipFont_.get()), FALSE);
    }
    for (std::size_t slot = 0; slot < menuButtons_.size(); ++slot) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = slot + 1;
        // The old tool is removed first in each case, so the loop can be run again after any
        // change of text, place or visibility without leaving doubles. Removing one that was not
        // added does nothing.
        SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        const TInstallButton& button = *menuButtons_[slot];
        if (button.Hint().empty() || !button.Visible()) continue;
        // With TTF_SUBCLASS the tooltip watches the window's mouse messages itself; without it
        // they would have to be relayed to it.
        tool.uFlags = TTF_SUBCLASS;
        tool.rect = button.Bounds();
        tool.lpszText = const_cast<char*>(button.Hint().c_str());
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // The tools lie over the menu buttons' rectangles, so on the component page their hints would
    // appear over unrelated places.
    SendMessageA(tooltip_, TTM_ACTIVATE, frontPage_ == Page::Menu, 0);
}

void TInstallWindows::ShowPlaced() {
    // The real size is read back from the window, because scaling and the limits in ApplyOuterSize
    // may have made it differ from outerSize_.
    RECT outer{};
    GetWindowRect(window_, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(window_, nullptr, PlacementEdge(GetSystemMetrics(SM_CXSCREEN), width),
                 PlacementEdge(GetSystemMetrics(SM_CYSCREEN), height), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(window_, SW_SHOW);
    // Sends WM_PAINT at once instead of waiting for the message loop, and the flush empties GDI's
    // batch, so the event below is not sent before the first paint.
    UpdateWindow(window_);
    GdiFlush();
    GetWindowRect(window_, &outer);
    // The "window" event tells that the window is on the screen and painted.
    Trace::Event("window", {{"caption", AnsiToUtf8(caption_, font_.ansiCodePage)},
                            {"x", std::int64_t{outer.left}},
                            {"y", std::int64_t{outer.top}},
                            {"width", std::int64_t{outer.right - outer.left}},
                            {"height", std::int64_t{outer.bottom - outer.top}},
                            {"scale", scale_}});
    // Only now, after the first paint, are the slower parts made that need the common controls.
    CheckList();
    SyncTooltips();
}

// --- Messages -----------------------------------------------------------------------------

LRESULT CALLBACK TInstallWindows::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TInstallWindows*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Set here because Handle uses window_ for the messages that arrive before CreateWindowExA
        // returns.
        self->window_ = window;
    }
    auto* self = reinterpret_cast<TInstallWindows*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, and after WM_NCDESTROY find no
    // object and get the default handling.
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // Guarded because a C++ exception must not unwind through the system code that called this
    // procedure.
    return CallbackGuarded([&] { return self->Handle(message, wParam, lParam); });
}

LRESULT TInstallWindows::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // A registered message gets its number at run time, so it cannot be a case label below.
    if (IsQueryCancelAutoPlay(queryCancelAutoPlay_, message)) return 1;
    // The coordinates are signed: with the pointer captured and 5 pixels left of the client area
    // the low word is 0xFFFB, which must read as -5, not 65531.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
        case WM_PAINT: Paint(); return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        // PrintWindow's, into a bitmap: the page, also when the window was never shown.
        case WM_PRINTCLIENT: PaintPage(reinterpret_cast<HDC>(wParam)); return 0;
        case WM_MOUSEMOVE: MouseMove(x, y); return 0;
        case WM_MOUSELEAVE: MouseLeave(); return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            HandleFocusClick(x, y);
            MouseDown(message, x, y);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: MouseDown(message, x, y); return 0;
        case WM_KEYDOWN:
            if (HandleFocusKey(wParam, lParam)) return 0;
            break;
        case WM_GETOBJECT:
            if (accessibility_) {
                // An answer of 0 means the request was not taken, and the default handling below
                // answers it.
                if (const LRESULT answer = accessibility_->Answer(wParam, lParam)) return answer;
            }
            break;
        case kPressPlaceMessage:
            // A dialog opened since the press was posted keeps it from acting behind it.
            if (IsWindowEnabled(window_)) PressPlace(static_cast<int>(wParam));
            return 0;
        case kTickRowMessage:
            // The message was posted, so by the time it arrives a dialog may have disabled the
            // window or the page may have changed; in both cases the tick is dropped.
            if (IsWindowEnabled(window_) && ComponentPageInFront() && installChecks_) {
                installChecks_->TickByReader(static_cast<int>(wParam));
            }
            return 0;
        case WM_TIMER:
            if (wParam == kTakeBackKeyboardTimer) TakeBackKeyboard();
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: MouseUp(message, x, y); return 0;
        case WM_MEASUREITEM:
            // An owner-drawn control can ask this while it is still being created, before
            // installChecks_ holds it, so the height comes from a static function.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = TCheckListBox::RowHeight(scale_);
            return TRUE;
        case kDpiChangedMessage:
            // A density given at construction stays in force on every monitor. Otherwise the low
            // word carries the new density and lParam points to the proposed rectangle.
            if (!dpiFixed_) DpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DRAWITEM:
            if (installChecks_) installChecks_->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        // Closing runs through WM_DESTROY, whose quit message ends the thread's message loop.
        case WM_CLOSE: DestroyWindow(window_); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
            window_ = nullptr;
            break;
        default: break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

// --- Painting -----------------------------------------------------------------------------

// Painted into a bitmap first: the page's layers never flicker.
void TInstallWindows::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const HDC buffer = CreateCompatibleDC(dc);
    // Made from the window's context, not from the buffer: a new memory context holds a 1 x 1
    // monochrome bitmap, and one compatible with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    const HGDIOBJ previous = SelectObject(buffer, bitmap);
    PaintPage(buffer);
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    // The bitmap must be out of the context before it can be deleted.
    SelectObject(buffer, previous);
    DeleteObject(bitmap);
    DeleteDC(buffer);
    EndPaint(window_, &paint);
}

void TInstallWindows::PaintPage(HDC dc) const {
    RECT client{};
    GetClientRect(window_, &client);
    // Fills what the picture leaves uncovered. It cannot be dropped, because WM_ERASEBKGND already
    // claims the background is done.
    FillSolid(dc, client, clBtnFace);
    const int page = frontPage_ == Page::Component ? 1 : 0;
    const int saved = SaveDC(dc);
    // The picture is cut to the size set for its page; restoring the context afterwards lifts the
    // clip again, or labels and buttons outside the picture would vanish.
    IntersectClipRect(dc, 0, 0, Scaled(imageSize_[page].cx), Scaled(imageSize_[page].cy));
    bgImage_[page].Draw(dc, 0, 0);
    RestoreDC(dc, saved);
    if (frontPage_ == Page::Component) {
        PaintLabel(dc, lbDialogTitle_);
        PaintLabel(dc, lbCompInfo_);
        PaintLabel(dc, infoText_);
        btnInstall_->Paint(dc);
        btnCancel_->Paint(dc);
    } else {
        // Painted in slot order, so a later button covers an earlier one; ButtonAt searches
        // backwards to match.
        for (const auto& button : menuButtons_) button->Paint(dc);
    }
}

void TInstallWindows::PaintLabel(HDC dc, const Label& label) const {
    const int saved = SaveDC(dc);
    RECT bounds = Scaled(label.bounds);
    if (label.opaque) FillSolid(dc, bounds, label.background);
    SelectObject(dc, label.gdiFont.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // Long text wraps and is cut at the label's bounds, and DT_NOPREFIX shows "&" as it is instead
    // of underlining the next letter.
    DrawTextA(dc, label.text.c_str(), static_cast<int>(label.text.size()), &bounds, DT_WORDBREAK | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

void TInstallWindows::SetLabelText(Label& label, const std::string& text) {
    label.text = ShownText(text, kLongestShownMessage);
    const RECT bounds = Scaled(label.bounds);
    InvalidateRect(window_, &bounds, FALSE);
}

void TInstallWindows::SetLabelCharset(Label& label, int charset) {
    label.font.charset = charset;
    // A GDI font has its character set fixed when it is made, so a new one is fetched; the text
    // itself stays.
    label.gdiFont = GdiFont(label.font, scale_);
    const RECT bounds = Scaled(label.bounds);
    InvalidateRect(window_, &bounds, FALSE);
}

// --- The pointer --------------------------------------------------------------------------

TInstallButton* TInstallWindows::ButtonAt(int x, int y) const {
    if (frontPage_ == Page::Component) {
        for (TInstallButton* button : {btnInstall_.get(), btnCancel_.get()}) {
            if (button->Contains(x, y)) return button;
        }
        return nullptr;
    }
    // The later button lies on top where two overlap.
    for (auto it = menuButtons_.rbegin(); it != menuButtons_.rend(); ++it) {
        if ((*it)->Contains(x, y)) return it->get();
    }
    return nullptr;
}

void TInstallWindows::MouseMove(int x, int y) {
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window_, 0};
        // Each request brings one WM_MOUSELEAVE, after which MouseLeave clears the flag and the
        // next move asks again. A failed request leaves it false and is also repeated.
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    TInstallButton* under = ButtonAt(x, y);
    // The old button is told before the new one, so two buttons never show the highlight together.
    if (under != hovered_) {
        if (hovered_ != nullptr) hovered_->MouseLeave();
        hovered_ = under;
        if (hovered_ != nullptr) hovered_->MouseEnter();
    }
    // While the left button is held, moves go to the button that was pressed, wherever the pointer
    // is, so it can show itself released outside and pressed again inside. The other mouse buttons
    // do not capture, so there the button under the pointer is used.
    TInstallButton* held = captured_ != nullptr ? captured_ : under;
    if (held != nullptr && held->Held()) held->MouseMove(x, y);
}

void TInstallWindows::MouseLeave() {
    trackingLeave_ = false;
    if (hovered_ != nullptr) hovered_->MouseLeave();
    hovered_ = nullptr;
}

void TInstallWindows::MouseDown(UINT message, int x, int y) {
    TInstallButton* button = ButtonAt(x, y);
    if (button == nullptr) return;
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        captured_ = button;
        // A double click raises one click: the first press arms it, its release raises it, and the
        // second press arrives as WM_LBUTTONDBLCLK and disarms it.
        clickArmed_ = message == WM_LBUTTONDOWN;
        // Without the capture, a release outside the window would not arrive and the button would
        // stay pressed.
        SetCapture(window_);
    }
    button->MouseDown();
}

void TInstallWindows::MouseUp(UINT message, int x, int y) {
    // A left release belongs to the button that took the press, even if the pointer has moved off
    // it; the click itself still needs the pointer inside.
    TInstallButton* button = message == WM_LBUTTONUP ? captured_ : ButtonAt(x, y);
    if (message == WM_LBUTTONUP) {
        // Cleared and released before the click is raised below, so that an action that opens a
        // dialog or runs long does not keep the pointer captured.
        captured_ = nullptr;
        ReleaseCapture();
    }
    if (button == nullptr) return;
    const bool click = message == WM_LBUTTONUP && clickArmed_ && button->Contains(x, y);
    clickArmed_ = false;
    button->MouseUp(click);
}

}  // namespace autorun
