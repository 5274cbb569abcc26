#include "launcher/form_model.h"

#include "config/conversions.h"
#include "launcher/picture_choice.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

// The arrays grow as they are filled (the catalogue below, the launch list on the component
// page), so ActionTotal alone allocates nothing.
void BuildCatalogueArrays(LauncherState& state) {
    state.ActionCount = StrToInt(state.Text("ActionTotal"));
    if (state.ActionCount < 0) throw Error("Range check error");
    state.ActionCatalogue.clear();
    state.LaunchList.clear();  // no slot is left in use
}

void SetDiscStartValues(LauncherState& state) {
    state.DiscChangePending = false;
    state.CurrentDiscName = state.Text("Title") + " disc";
    state.FirstDiscName = state.CurrentDiscName;
}

void SetTitle(LauncherState& state, FormTarget& form) {
    const std::string title = state.Text("LauncherTitle");
    state.ApplicationTitle = title;
    form.SetCaption(title);
}

// Each size is converted anew at every use.
void SetSizes(LauncherState& state, FormTarget& form) {
    for (SizedPart part : {SizedPart::Window, SizedPart::Page1, SizedPart::Page2, SizedPart::BgImage1, SizedPart::BgImage2}) {
        form.SetHeight(part, StrToInt(state.Text("ImageSizeHeight")));
        form.SetWidth(part, StrToInt(state.Text("ImageSizeWidth")));
    }
}

void FitAndLabel(ButtonTarget& button, const std::string& text) {
    button.FitWidthToText(text);
    button.SetCaption(text);
}

void LabelComponentPage(LauncherState& state, FormTarget& form) {
    FitAndLabel(form.InstallButton(), state.Text("InstallDialiogInstallButton"));
    FitAndLabel(form.CancelButton(), state.Text("InstallDialiogCancelButton"));
    form.SetDialogTitleText(state.Text("InstallDialiogTitle"));
    form.SetCompInfoText(state.Text("InstallDialiogComponentInfo"));
    state.OKButtonText = state.Text("OKButtonText");
    state.RetryButtonText = state.Text("RetryButtonText");
    state.CancelButtonText = state.Text("CancelButtonText");
}

void ConfigureMenuButton(LauncherState& state, ButtonTarget& button, int number) {
    const std::string prefix = "Button" + std::to_string(number);
    const std::string text = state.Text(prefix + "Text");
    const auto ifText = [&](const char* key) { return text.empty() ? std::string() : state.Text(prefix + key); };
    button.FitWidthToText(state.config.LongestButtonText);
    button.SetCaption(text);
    const std::string hint = ifText("ToolTip");
    button.SetHint(hint);
    // A menu button never launches in command mode.
    state.MenuItems.at(static_cast<std::size_t>(number - 1)) =
        LaunchItem{ifText("Action"), false, ifText("DiskVerifyFile"), text, hint};
    button.SetLeft(StrToInt(state.Text(prefix + "Left")));
    button.SetTop(StrToInt(state.Text(prefix + "Top")));
    button.SetHighlightColor(kMenuHighlightColor);
    button.SetColor(ButtonColorValue(state.Text(prefix + "Color")));
    if (text.empty()) button.Hide();
}

void FillCatalogue(LauncherState& state) {
    for (std::int32_t n = 1; n <= state.ActionCount; ++n) {
        const std::string number = std::to_string(n);
        CatalogueAction& entry = state.ActionCatalogue.emplace_back();
        entry.Action = state.Text("Action" + number);
        entry.Text = state.Text("Text" + number);
        entry.Description = state.Text("Description" + number);
        entry.Command = StrToBool(state.Text("Command" + number), state.cp(), state.environment.decimalSeparator);
        entry.DiskVerifyFile = state.Text("DiskVerifyFile" + number);
    }
}

void LoadPictures(LauncherState& state, FormTarget& form) {
    const std::string entries[] = {PictureEntryName(state.Text("MainImage")), PictureEntryName(state.Text("SecondImage"))};
    ZipReader& archive = state.config.InstallJar;
    archive.HoldEntries(PictureEntries(entries, form.ScaleFactor()));
    struct ReleaseWhenDone {
        ZipReader& archive;
        ~ReleaseWhenDone() { archive.ReleaseHeld(); }
    } releaseWhenDone{archive};
    for (int image = 1; image <= 2; ++image) {
        ChosenPicture picture = ChoosePicture(archive, entries[image - 1], form.ScaleFactor());
        form.SetPicture(image, picture.jpegBytes, picture.density);
    }
}

}  // namespace

std::int32_t ButtonColorValue(const std::string& text) {
    const std::string name = AsciiLower(text);
    if (name == "black") return -1;
    if (name == "blue") return 0x980000;
    if (name == "gray") return 0x626262;
    return StrToInt(text);
}

void BuildModel(LauncherState& state, FormTarget& form) {
    BuildCatalogueArrays(state);
    SetDiscStartValues(state);
    SetTitle(state, form);
    SetSizes(state, form);
    LabelComponentPage(state, form);
    for (int number = 1; number <= kMenuButtonCount; ++number) ConfigureMenuButton(state, form.MenuButton(number), number);
    FillCatalogue(state);
    LoadPictures(state, form);
}

}  // namespace autorun
