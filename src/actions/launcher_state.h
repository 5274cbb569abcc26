#pragma once
// The launcher's state that lives as long as the main window: the loaded configuration, the
// menu buttons' launch items, the action catalogue, the launch list of the component page, the
// disc state. One plain struct, owned by the controller and handed to the operations that read
// or change it; what lives only for one click is in ClickContext.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/config_loader.h"

namespace autorun {

// One catalogue action: a component of the component page.
struct CatalogueAction {
    std::string Action;
    std::string Text;
    std::string Description;
    bool Command = false;
    std::string DiskVerifyFile;
};
using CatalogueActions = std::vector<CatalogueAction>;

// The launch item a button carries to the interpreter.
struct LaunchItem {
    std::string ButtonAction;
    bool ButtonCommand = false;
    std::string ButtonDiskVerifyFile;
    std::string Caption;
    std::string Hint;
};

constexpr int kMenuButtonCount = 11;

// The caption of the window and the boxes until the configuration names the product.
inline constexpr const char* kDefaultApplicationTitle = "Installer";

// One slot of the launch list: the action's name as written in the action list, and whether
// the component is ticked.
struct LaunchAct {
    std::string Name;
    bool Selected = false;
};
using LaunchActArray = std::vector<LaunchAct>;

struct LauncherState {
    LoaderEnvironment environment;
    LoadedConfig config;

    // The caption of the error box and of the plain message box.
    std::string ApplicationTitle = kDefaultApplicationTitle;
    // What each menu button runs (button n is item n - 1), as the model set them up.
    std::array<LaunchItem, kMenuButtonCount> MenuItems;

    // ActionCount is the configured number of catalogue actions. Both arrays hold only what
    // has been filled: the catalogue its entries up to the first that failed, the launch list
    // the slots the component page used (unused slots would be empty and unticked).
    std::int32_t ActionCount = 0;
    CatalogueActions ActionCatalogue;
    LaunchActArray LaunchList;

    // The dialogs' button texts, read once at start-up.
    std::string OKButtonText;
    std::string RetryButtonText;
    std::string CancelButtonText;

    // Which disc the launcher believes to be in the drive.
    std::string CurrentDiscName;
    std::string FirstDiscName;
    std::string RequestedDiscName;
    bool DiscChangePending = false;

    CodePage cp() const { return environment.codePage; }
    // The ANSI text of a configuration key; empty when missing (or when no table was loaded).
    std::string Text(const std::string& key) const { return ConfigText(config, key, cp()); }
};

}  // namespace autorun
