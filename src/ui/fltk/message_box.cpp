/*
 * Builds a message window sized to its text and runs it until it is closed. The constructor wraps
 * and measures the text first, derives the window's size from the result and then creates the
 * icon, the text and the OK button at computed places. ShowModal centres and shows the window and
 * runs FLTK's event loop until CloseBox hides it. ShowMessageBox wraps both steps for callers.
 * Measuring relies on the font last selected in FLTK, so the order of calls in the constructor
 * matters.
 */
#include "ui/fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/languages.h"
#include "platform/text/text_ops.h"
#include "view/display_scale.h"
#include "view/font_spec.h"
#include "view/message_layout.h"
#include "ui/fltk/x11/window_geometry.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"
#include "ui/fltk/focus_button.h"
#include "ui/fltk/text_lines.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"

namespace autorun {

namespace {

// The box's lengths in pixels, multiplied by the scale factor on a dense screen.
struct Metrics {
    explicit Metrics(double scale)
        : fontHeight(ScaledLength(12, scale)),
          margin(ScaledLength(12, scale)),
          iconSize(ScaledLength(32, scale)),
          iconStroke(ScaledLength(4, scale)),
          iconInset(ScaledLength(10, scale)),
          maxTextWidth(ScaledLength(420, scale)),
          minTextWidth(ScaledLength(60, scale)),
          buttonWidth(ScaledLength(75, scale)),
          buttonHeight(ScaledLength(23, scale)) {}
    int fontHeight, margin, iconSize, iconStroke, iconInset, maxTextWidth, minTextWidth, buttonWidth, buttonHeight;
};

// The 12 here serves just to choose the face; callers give the pixel size separately, scaled.
Fl_Font TextFace(int charset) { return FltkFace(FontSpec{12, false, charset}); }

// The message box shows "&" as it stands: doubled, the layout gives it back single.
std::vector<MessageLine> LayoutText(const std::string& text, int charset, const Metrics& metrics) {
    // A font can be measured only once the display is open. The font chosen here stays selected,
    // and the constructor relies on that for fl_height() and MeasuredWidth.
    fl_open_display();
    fl_font(TextFace(charset), metrics.fontHeight);
    return LayoutMessage(replaceTokens(text, "&", "&&"), metrics.maxTextWidth, MeasuredWidth);
}

// The text, left-aligned, one line under the other.
class MessageText : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, std::vector<MessageLine> lines, int charset, int fontHeight)
        : Fl_Widget(x, y, w, h), lines_(std::move(lines)), charset_(charset), fontHeight_(fontHeight) {
        box(FL_NO_BOX);
        labeltype(FL_NO_LABEL);
    }

protected:
    void draw() override {
        DrawGuarded([this] {
            // The selected font is shared by all FLTK drawing, so it is set again before each
            // paint.
            fl_font(TextFace(charset_), fontHeight_);
            fl_color(ResolveColor(clWindowText));
            DrawLabelLines(lines_, x(), y(), w(), y() + h(), LineAlign::Left);
        });
    }

private:
    std::vector<MessageLine> lines_;
    int charset_;
    int fontHeight_;
};

// A red disc with a white cross: the stop sign of error boxes.
class StopIcon : public Fl_Widget {
public:
    StopIcon(int x, int y, const Metrics& metrics)
        : Fl_Widget(x, y, metrics.iconSize, metrics.iconSize), stroke_(metrics.iconStroke), inset_(metrics.iconInset) {
        box(FL_NO_BOX);
        labeltype(FL_NO_LABEL);
    }

protected:
    void draw() override {
        fl_color(fl_rgb_color(200, 30, 30));
        fl_pie(x(), y(), w(), h(), 0, 360);
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, stroke_);
        fl_line(x() + inset_, y() + inset_, x() + w() - inset_, y() + h() - inset_);
        fl_line(x() + w() - inset_, y() + inset_, x() + inset_, y() + h() - inset_);
        // The line style outlasts this call; without the reset, widgets drawn later would get the
        // cross's thick strokes.
        fl_line_style(FL_SOLID);
    }

private:
    int stroke_;
    int inset_;
};

// Hiding makes shown() false, which ends the loop in ShowModal; the box itself is destroyed by its
// owner.
void CloseBox(Fl_Widget*, void* box) { static_cast<MessageBox*>(box)->hide(); }

}  // namespace

MessageBox::MessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset, double scale)
    : Fl_Double_Window(100, 100), caption_(caption), text_(text), icon_(icon) {
    const Metrics m(RoundedScaleFactor(scale));
    std::vector<MessageLine> lines = LayoutText(text, charset, m);
    // A box taller than the screen shows no more: the lines below it are left out.
    const int screenLines = std::max(1, (Fl::h() - 4 * m.margin - m.buttonHeight) / std::max(1, fl_height()));
    // The height below needs three margins but four are set aside, so one stays free. With a
    // screen height of 600, margin 12, button 23 and lines of 15 pixels, (600 - 48 - 23) / 15
    // gives 35 lines and a box 584 high.
    if (lines.size() > static_cast<std::size_t>(screenLines)) lines.resize(static_cast<std::size_t>(screenLines));
    int textWidth = m.minTextWidth;
    for (const MessageLine& line : lines) textWidth = std::max(textWidth, MeasuredWidth(line.text));
    // An empty text still takes the height of one line.
    const int textHeight = std::max<int>(1, static_cast<int>(lines.size())) * fl_height();

    // With margin 12 and icon size 32 the text starts at 56 beside an icon and at 12 without one.
    const int textLeft = m.margin + (icon == MessageIcon::Stop ? m.iconSize + m.margin : 0);
    const int contentHeight = std::max(textHeight, icon == MessageIcon::Stop ? m.iconSize : 0);
    // Text lower than the icon is centred against it: 15 pixels beside an icon of 32 start at 12 +
    // 17 / 2 = 20.
    const int textTop = m.margin + (contentHeight - textHeight) / 2;
    const int width = std::max(textLeft + textWidth + m.margin, m.buttonWidth + 2 * m.margin);
    const int height = m.margin + contentHeight + m.margin + m.buttonHeight + m.margin;

    size(width, height);
    color(ResolveColor(clBtnFace));
    // copy_label keeps its own copy, which is needed because the string here is a temporary.
    copy_label(std::string(CutUtf8(caption_)).c_str());
    xclass("autorun-message");
    // The window's constructor made it the current group, so the widgets created from here to
    // end() become its children and are deleted with it; no pointer has to be kept.
    if (icon == MessageIcon::Stop) new StopIcon(m.margin, m.margin, m);
    new MessageText(textLeft, textTop, textWidth, textHeight, lines, charset, m.fontHeight);
    ok_ = new FocusButton((width - m.buttonWidth) / 2, height - m.margin - m.buttonHeight, m.buttonWidth,
                          m.buttonHeight, RoundedScaleFactor(scale), "OK");
    ok_->labelfont(TextFace(charset));
    ok_->labelsize(m.fontHeight);
    ok_->shortcut(FL_Enter);
    ok_->callback(CloseBox, this);
    end();
    // Equal minimum and maximum sizes keep the user from resizing the box.
    size_range(width, height, width, height);
    // Escape and the window manager's close come here; both close the box, as OK does.
    callback(CloseBox, this);
}

MessageBox::~MessageBox() = default;

void MessageBox::ShowModal() {
    const ScreenSize screen = PrimaryScreenSize();
    position((screen.width - w()) / 2, (screen.height - h()) / 2);
    // FLTK applies the modal state when the window is shown, so this has to come before show().
    set_modal();
    show();
    ok_->take_focus();
    while (shown()) Fl::wait();
}

int MessageBoxCharset(CodePage cp) {
    // A code page with no known language falls back to the default character set.
    const Language* language = LanguageOfCodePage(cp);
    return language != nullptr ? language->charset : kDefaultCharset;
}

void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon, int charset, double scale) {
    // The caller may be in the middle of building a group. The inner block destroys the box before
    // that group becomes current again, so widgets the caller creates next still join it.
    Fl_Group* const building = Fl_Group::current();
    Fl_Group::current(nullptr);  // the box is a window of its own, never a child
    {
        MessageBox box(caption, text, icon, charset, scale);
        box.ShowModal();
    }
    Fl_Group::current(building);
}

}  // namespace autorun
