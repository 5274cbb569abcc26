#include "ui/fltk/fltk_style.h"

#include <FL/Fl.H>

namespace autorun {

namespace {

// FLTK keeps the name pointers it is given; the first character is its style code
// (" " plain, "B" bold). IPAGothic has no bold face: "B" lets fontconfig embolden it.
const char* const kFaceNames[] = {" DejaVu Sans", "BDejaVu Sans", " IPAGothic", "BIPAGothic"};

enum FaceSlot { kLatinRegular, kLatinBold, kJapaneseRegular, kJapaneseBold, kFaceCount };

Fl_Font SlotFace(int slot) { return static_cast<Fl_Font>(FL_FREE_FONT + slot); }

void RegisterFaces() {
    static const bool registered = [] {
        for (int slot = 0; slot < kFaceCount; ++slot) Fl::set_font(SlotFace(slot), kFaceNames[slot]);
        return true;
    }();
    (void)registered;
}

}  // namespace

Fl_Font FltkFace(const FontSpec& font) {
    RegisterFaces();
    const bool japanese = font.charset == kShiftJisCharset;
    if (japanese) return SlotFace(font.bold ? kJapaneseBold : kJapaneseRegular);
    return SlotFace(font.bold ? kLatinBold : kLatinRegular);
}

Fl_Color ResolveColor(TColor color) {
    const std::uint32_t rgb = ColorToRgb(color);
    return fl_rgb_color(static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
                        static_cast<uchar>((rgb >> 16) & 0xFF));
}

}  // namespace autorun
