#pragma once
// What an action string asks for, decided once: the interpreter, the component page, `check`
// and `preview` all take an action's kind from here.
#include <string>

namespace autorun {

enum class ActionKind {
    ComponentList,    // a menu button's list of catalogue actions: opens the component page
    Exit,             // exactly "$EXIT$": closes the launcher
    InformationText,  // holds "[DIALOG]": shows the text in the information dialog
    DiscChange,       // holds "[DISKCHANGE:": asks for another disc, then launches what follows
    Launch,           // anything else, the empty action too: checks the disc, then starts a program
};

// Where the action comes from: a menu button's may list components, a catalogue action's not.
enum class ActionSource { MenuButton, Catalogue };

// True when the action names catalogue actions: it contains "Action" (this exact case).
bool ListsComponents(const std::string& action);

// The kind of `action`, in the order the launcher tries them: a menu button's component list
// first, then the exit, the information text and the disc change.
ActionKind KindOfAction(const std::string& action, ActionSource source);

}  // namespace autorun
