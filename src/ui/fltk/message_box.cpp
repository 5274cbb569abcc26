#include "ui/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/text_ops.h"
#include "view/font_spec.h"
#include "view/message_layout.h"
#include "ui/fltk/x11/window_geometry.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/text_lines.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"

namespace autorun {

namespace {

constexpr int kFontHeight = 12;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 420;
constexpr int kMinTextWidth = 60;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

Fl_Font TextFace(int charset) { return FltkFace(FontSpec{kFontHeight, false, charset}); }

// The message box shows "&" as it stands: doubled, the layout gives it back single.
std::vector<MessageLine> LayoutText(const std::string& text, int charset) {
    fl_open_display();
    fl_font(TextFace(charset), kFontHeight);
    return LayoutMessage(replaceTokens(text, "&", "&&"), kMaxTextWidth, MeasuredWidth);
}

// The text, left-aligned, one line under the other.
class MessageText : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, std::vector<MessageLine> lines, int charset)
        : Fl_Widget(x, y, w, h), lines_(std::move(lines)), charset_(charset) {
        box(FL_NO_BOX);
        labeltype(FL_NO_LABEL);
    }

protected:
    void draw() override {
        DrawGuarded([this] {
            fl_font(TextFace(charset_), kFontHeight);
            fl_color(ResolveColor(clWindowText));
            DrawLabelLines(lines_, x(), y(), w(), y() + h(), LineAlign::Left);
        });
    }

private:
    std::vector<MessageLine> lines_;
    int charset_;
};

// A red disc with a white cross: the stop sign of error boxes.
class StopIcon : public Fl_Widget {
public:
    StopIcon(int x, int y) : Fl_Widget(x, y, kIconSize, kIconSize) {
        box(FL_NO_BOX);
        labeltype(FL_NO_LABEL);
    }

protected:
    void draw() override {
        fl_color(fl_rgb_color(200, 30, 30));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
        const int inset = 10;
        fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
        fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
        fl_line_style(FL_SOLID);
    }
};

void CloseBox(Fl_Widget*, void* box) { static_cast<MessageBox*>(box)->hide(); }

}  // namespace

MessageBox::MessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset)
    : Fl_Double_Window(100, 100), caption_(caption), text_(text), icon_(icon) {
    std::vector<MessageLine> lines = LayoutText(text, charset);
    // A box taller than the screen shows no more: the lines below it are left out.
    const int screenLines = std::max(1, (Fl::h() - 4 * kMargin - kButtonHeight) / std::max(1, fl_height()));
    if (lines.size() > static_cast<std::size_t>(screenLines)) lines.resize(static_cast<std::size_t>(screenLines));
    int textWidth = kMinTextWidth;
    for (const MessageLine& line : lines) textWidth = std::max(textWidth, MeasuredWidth(line.text));
    const int textHeight = std::max<int>(1, static_cast<int>(lines.size())) * fl_height();

    const int textLeft = kMargin + (icon == MessageIcon::Stop ? kIconSize + kMargin : 0);
    const int contentHeight = std::max(textHeight, icon == MessageIcon::Stop ? kIconSize : 0);
    const int textTop = kMargin + (contentHeight - textHeight) / 2;
    const int width = std::max(textLeft + textWidth + kMargin, kButtonWidth + 2 * kMargin);
    const int height = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;

    size(width, height);
    color(ResolveColor(clBtnFace));
    copy_label(std::string(CutUtf8(caption_)).c_str());
    xclass("autorun-message");
    if (icon == MessageIcon::Stop) new StopIcon(kMargin, kMargin);
    new MessageText(textLeft, textTop, textWidth, textHeight, lines, charset);
    ok_ = new Fl_Button((width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight,
                        "OK");
    ok_->labelfont(TextFace(charset));
    ok_->labelsize(kFontHeight);
    ok_->shortcut(FL_Enter);
    ok_->callback(CloseBox, this);
    end();
    size_range(width, height, width, height);
    // Escape and the window manager's close come here; both close the box, as OK does.
    callback(CloseBox, this);
}

MessageBox::~MessageBox() = default;

void MessageBox::ShowModal() {
    const ScreenSize screen = PrimaryScreenSize();
    position((screen.width - w()) / 2, (screen.height - h()) / 2);
    set_modal();
    show();
    ok_->take_focus();
    while (shown()) Fl::wait();
}

int MessageBoxCharset(CodePage cp) { return cp == 932 ? kShiftJisCharset : kDefaultCharset; }

void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset) {
    Fl_Group* const building = Fl_Group::current();
    Fl_Group::current(nullptr);  // the box is a window of its own, never a child
    {
        MessageBox box(caption, text, icon, charset);
        box.ShowModal();
    }
    Fl_Group::current(building);
}

}  // namespace autorun
