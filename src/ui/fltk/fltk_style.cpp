#include "ui/fltk/fltk_style.h"

#include <FL/Fl.H>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/languages.h"

namespace autorun {

namespace {

// The font families of the language table, each once, in the table's order: family k has the
// faces 2k (plain) and 2k + 1 (bold). FLTK keeps the name pointers it is given; the first
// character is its style code (" " plain, "B" bold). A family without a bold face (IPAGothic)
// is emboldened by fontconfig.
const std::vector<std::string>& FamilyNames() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> made;
        for (const Language& language : Languages()) {
            if (std::find(made.begin(), made.end(), language.fontFamily) == made.end())
                made.push_back(language.fontFamily);
        }
        return made;
    }();
    return families;
}

Fl_Font SlotFace(std::size_t slot) { return static_cast<Fl_Font>(FL_FREE_FONT + static_cast<int>(slot)); }

void RegisterFaces() {
    static const std::vector<std::string> faceNames = [] {
        std::vector<std::string> names;
        for (const std::string& family : FamilyNames()) {
            names.push_back(" " + family);
            names.push_back("B" + family);
        }
        return names;
    }();
    static const bool registered = [] {
        for (std::size_t slot = 0; slot < faceNames.size(); ++slot)
            Fl::set_font(SlotFace(slot), faceNames[slot].c_str());
        return true;
    }();
    (void)registered;
}

}  // namespace

Fl_Font FltkFace(const FontSpec& font) {
    RegisterFaces();
    const std::vector<std::string>& families = FamilyNames();
    const auto family =
        std::find(families.begin(), families.end(), FontFamilyOfCharset(font.charset)) - families.begin();
    return SlotFace(2 * static_cast<std::size_t>(family) + (font.bold ? 1 : 0));
}

Fl_Color ResolveColor(TColor color) {
    const std::uint32_t rgb = ColorToRgb(color);
    return fl_rgb_color(static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
                        static_cast<uchar>((rgb >> 16) & 0xFF));
}

}  // namespace autorun
