// The menu picture that `autorun-disc init` writes leaves room behind the menu buttons: its dark
// panel holds the menu buttons (all as wide as the longest button text) of the starter's texts
// in each of the five languages, measured as the launcher measures them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "authoring/jpeg_writer.h"
#include "ui/fltk/install_button.h"
#include "view/font_spec.h"
#include "view/jpeg_decoder.h"

namespace autorun {
namespace {

constexpr int kButtonLeft = 20;  // init's Button<i>Left
constexpr int kButtonTop = 160;  // init's Button1Top

// The starter's button texts with the README's title, as their translators would write them
// (Japanese in Shift-JIS); Japanese users without an entry of their own read the default texts
// with the Japanese face.
struct Texts {
    const char* language;
    int charset;
    CodePage cp;
    std::vector<std::string> buttons;
};
const Texts kTexts[] = {
    {"default", kDefaultCharset, 1252, {"Install My Product 5", "Choose components", "Read me first", "Exit"}},
    {"de",
     kDefaultCharset,
     1252,
     {"My Product 5 installieren", "Komponenten ausw\xE4hlen", "Bitte zuerst lesen", "Beenden"}},
    {"es", kDefaultCharset, 1252, {"Instalar My Product 5", "Elegir componentes", "L\xE9\x61me primero", "Salir"}},
    {"fr",
     kDefaultCharset,
     1252,
     {"Installer My Product 5", "Choisir les composants", "\xC0 lire en premier", "Quitter"}},
    {"ja",
     kShiftJisCharset,
     932,
     {"My Product 5 \x82\xF0\x83\x43\x83\x93\x83X\x83g\x81[\x83\x8B",
      "\x83R\x83\x93\x83|\x81[\x83l\x83\x93\x83g\x82\xCC\x91I\x91\xF0",
      "\x8D\xC5\x8F\x89\x82\xC9\x82\xA8\x93\xC7\x82\xDD\x82\xAD\x82\xBE\x82\xB3\x82\xA2", "\x8FI\x97\xB9"}},
    {"ja, default texts",
     kShiftJisCharset,
     932,
     {"Install My Product 5", "Choose components", "Read me first", "Exit"}},
};

// The menu buttons' width: the longest text's (in bytes, as the launcher picks it) fitted.
int MenuButtonWidth(const Texts& texts) {
    const std::string longest =
        *std::max_element(texts.buttons.begin(), texts.buttons.end(),
                          [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    TInstallButton button;
    button.SetFont(FontSpec{13, true, texts.charset, texts.cp});
    button.FitWidthToText(longest);
    return button.MaxWidth();
}

// The first window column right of x = 12 where the panel of the picture drawn at `density`
// is no longer dark, on the row of the first button.
int PanelRight(int density) {
    const std::string jpeg = DrawStarterPicture(StarterPicture::Menu, 620, 440, density);
    const int width = 620 * density, height = 440 * density;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    EXPECT_EQ(
        DecodeJpegRgb(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), width, height, rgb.data()), 0);
    const std::size_t row = static_cast<std::size_t>(kButtonTop * density) * width;
    for (int x = 12 * density; x < width; ++x) {
        if (rgb[(row + x) * 3] > 30) return x / density;  // the panel's red is 15, the ground's about 45
    }
    return 620;
}

TEST(StarterPicture, ItsPanelHoldsTheMenuButtonsInEveryLanguage) {
    const int right = PanelRight(1);
    EXPECT_EQ(PanelRight(2), right) << "the @2x picture draws the same panel";
    for (const Texts& texts : kTexts) {
        SCOPED_TRACE(texts.language);
        const int width = MenuButtonWidth(texts);
        std::cout << texts.language << ": menu buttons " << width << " px, panel to " << right << '\n';
        EXPECT_LE(kButtonLeft + width + 10, right) << "the buttons end at least 10 px inside the panel";
    }
}

}  // namespace
}  // namespace autorun
