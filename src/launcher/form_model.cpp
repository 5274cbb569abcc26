#include "launcher/form_model.h"

#include "launcher/picture_choice.h"
#include "platform/error.h"
#include "platform/text/text_ops.h"

namespace autorun {

namespace {

std::string Text(const LauncherState& state, Key key, int number = 0) { return state.Text(KeyName(key, number)); }

// A key's value converted by its reader in the key table; Error when the launcher refuses it.
std::int32_t Value(const LauncherState& state, Key key, int number = 0) {
    return KeyRow(key).read(Text(state, key, number), NumberFormat{state.cp(), state.environment.decimalSeparator});
}

// The arrays grow as they are filled (the catalogue below, the launch list on the component
// page), so ActionTotal alone allocates nothing.
void BuildCatalogueArrays(LauncherState& state) {
    state.ActionCount = Value(state, Key::ActionTotal);
    state.ActionCatalogue.clear();
    state.LaunchList.clear();  // no slot is left in use
}

void SetDiscStartValues(LauncherState& state) {
    state.DiscChangePending = false;
    state.CurrentDiscName = Text(state, Key::Title) + " disc";
    state.FirstDiscName = state.CurrentDiscName;
}

void SetTitle(LauncherState& state, FormTarget& form) {
    const std::string title = Text(state, Key::LauncherTitle);
    state.ApplicationTitle = title;
    form.SetCaption(title);
}

// Each size is converted anew at every use.
void SetSizes(LauncherState& state, FormTarget& form) {
    for (SizedPart part :
         {SizedPart::Window, SizedPart::Page1, SizedPart::Page2, SizedPart::BgImage1, SizedPart::BgImage2}) {
        form.SetHeight(part, Value(state, Key::ImageSizeHeight));
        form.SetWidth(part, Value(state, Key::ImageSizeWidth));
    }
}

void FitAndLabel(ButtonTarget& button, const std::string& text) {
    button.FitWidthToText(text);
    button.SetCaption(text);
}

void LabelComponentPage(LauncherState& state, FormTarget& form) {
    FitAndLabel(form.InstallButton(), Text(state, Key::InstallDialiogInstallButton));
    FitAndLabel(form.CancelButton(), Text(state, Key::InstallDialiogCancelButton));
    form.SetDialogTitleText(Text(state, Key::InstallDialiogTitle));
    form.SetCompInfoText(Text(state, Key::InstallDialiogComponentInfo));
    state.OKButtonText = Text(state, Key::OKButtonText);
    state.RetryButtonText = Text(state, Key::RetryButtonText);
    state.CancelButtonText = Text(state, Key::CancelButtonText);
}

void ConfigureMenuButton(LauncherState& state, ButtonTarget& button, int number) {
    const LaunchItem item = MenuItemOf(state, number);
    button.FitWidthToText(state.config.LongestButtonText);
    button.SetCaption(item.Caption);
    button.SetHint(item.Hint);
    state.MenuItems.at(static_cast<std::size_t>(number - 1)) = item;
    button.SetLeft(Value(state, Key::ButtonLeft, number));
    button.SetTop(Value(state, Key::ButtonTop, number));
    button.SetHighlightColor(kMenuHighlightColor);
    button.SetColor(Value(state, Key::ButtonColor, number));
    if (item.Caption.empty()) button.Hide();
}

void FillCatalogue(LauncherState& state) {
    for (std::int32_t n = 1; n <= state.ActionCount; ++n) {
        CatalogueAction& entry = state.ActionCatalogue.emplace_back();
        entry.Action = Text(state, Key::Action, n);
        entry.Text = Text(state, Key::Text, n);
        entry.Description = Text(state, Key::Description, n);
        entry.Command = Value(state, Key::Command, n) != 0;
        entry.DiskVerifyFile = Text(state, Key::DiskVerifyFile, n);
    }
}

void LoadPictures(LauncherState& state, FormTarget& form) {
    const std::string entries[] = {PictureEntryName(Text(state, Key::MainImage)),
                                   PictureEntryName(Text(state, Key::SecondImage))};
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

LaunchItem MenuItemOf(const LauncherState& state, int number) {
    const std::string text = Text(state, Key::ButtonText, number);
    const auto ifText = [&](Key key) { return text.empty() ? std::string() : Text(state, key, number); };
    // A menu button never launches in command mode.
    return LaunchItem{ifText(Key::ButtonAction), false, ifText(Key::ButtonDiskVerifyFile), text,
                      ifText(Key::ButtonToolTip)};
}

void BuildModel(LauncherState& state, FormTarget& form) {
    BuildCatalogueArrays(state);
    SetDiscStartValues(state);
    SetTitle(state, form);
    SetSizes(state, form);
    LabelComponentPage(state, form);
    for (int number = 1; number <= kMenuButtonCount; ++number)
        ConfigureMenuButton(state, form.MenuButton(number), number);
    FillCatalogue(state);
    LoadPictures(state, form);
}

}  // namespace autorun
