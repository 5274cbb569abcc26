#pragma once
// The model part of the main window's creation: after the configuration is loaded, it turns
// the loaded texts into the catalogue, the launch list, the disc state's start values and the
// window's title, size, page texts, menu buttons and pictures. It reaches the window only
// through the two interfaces below, which the main window implements.
#include <cstdint>
#include <string>

#include "actions/launcher_state.h"
#include "config/archive_layout.h"
#include "config/config_keys.h"

namespace autorun {

// A menu button (or a page-2 button) as the model configures it.
class ButtonTarget {
public:
    virtual ~ButtonTarget() = default;
    virtual void FitWidthToText(const std::string& text) = 0;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetHint(const std::string& text) = 0;
    virtual void SetLeft(std::int32_t left) = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual void SetHighlightColor(std::int32_t color) = 0;
    virtual void SetColor(std::int32_t color) = 0;
    virtual void Hide() = 0;
};

enum class SizedPart { Window, Page1, Page2, BgImage1, BgImage2 };

class FormTarget {
public:
    virtual ~FormTarget() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetHeight(SizedPart part, std::int32_t height) = 0;  // the window's: outer size
    virtual void SetWidth(SizedPart part, std::int32_t width) = 0;
    virtual ButtonTarget& InstallButton() = 0;
    virtual ButtonTarget& CancelButton() = 0;
    virtual ButtonTarget& MenuButton(int number) = 0;  // 1 to 11
    virtual void SetDialogTitleText(const std::string& text) = 0;
    virtual void SetCompInfoText(const std::string& text) = 0;
    // The factor by which the window draws its configured pixels (1 on a screen of 96 dpi).
    virtual double ScaleFactor() const = 0;
    // Makes JPEG bytes the picture of bgImage1 (1) or bgImage2 (2); empty bytes draw nothing.
    // `density` is the picture's pixels per configured pixel (2 for a medium's @2x picture);
    // the window draws it at its own scale factor, smoothed where the two differ.
    // Throws Error("JPEG error #<n>") for bytes that are not a JPEG stream.
    virtual void SetPicture(int image, const std::string& jpegBytes, int density) = 0;
};

constexpr std::int32_t kMenuHighlightColor = 0xFF0000;

// Creation steps 4 to 10: the state's title, catalogue, launch list, disc state and menu
// items, and the window through `form`. Throws Error at the first key that cannot be converted; what was
// set before it stays set.
void BuildModel(LauncherState& state, FormTarget& form);

// Menu button `number`'s item (1 to 11) as the model sets it: its action, verification file and
// hint only when it has a text; never in command mode.
LaunchItem MenuItemOf(const LauncherState& state, int number);

}  // namespace autorun
