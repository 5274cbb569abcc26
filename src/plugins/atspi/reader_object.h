#pragma once
/* The accessible objects the plugin hands to the bridge: one type for every node the launcher
 * describes (AtkAction for its default action, AtkComponent for its rectangle), and a subtype
 * for windows and dialogs (AtkWindow, so that readers hear them open and close). An object's
 * children are its own list, kept by the publishing code. */
#include <atk/atk.h>

#include "reader_plugin.h"

G_BEGIN_DECLS

#define AUTORUN_TYPE_ACCESSIBLE (autorun_accessible_get_type())
G_DECLARE_DERIVABLE_TYPE(AutorunAccessible, autorun_accessible, AUTORUN, ACCESSIBLE, AtkObject)

struct _AutorunAccessibleClass {
    AtkObjectClass parent_class;
};

#define AUTORUN_TYPE_WINDOW_ACCESSIBLE (autorun_window_accessible_get_type())
G_DECLARE_FINAL_TYPE(AutorunWindowAccessible, autorun_window_accessible, AUTORUN, WINDOW_ACCESSIBLE, AutorunAccessible)

/* Where a press goes: the launcher's callback and the node's index in the last publishing. */
typedef struct {
    AutorunReaderPress press;
    void* context;
} AutorunPressTarget;

/* A new object for `node` (a window's own type when its parent is -1), below `parent`. */
AutorunAccessible* autorun_accessible_new(const struct AutorunReaderNode* node, AtkObject* parent,
                                          AutorunAccessible* window, const AutorunPressTarget* target);

/* Takes the node's texts, states and rectangle, telling readers what changed. */
void autorun_accessible_update(AutorunAccessible* self, const struct AutorunReaderNode* node, int index);

/* Cuts the object and its descendants from their parents (a child holds its parent), once
 * readers have been told it is gone. */
void autorun_accessible_detach(AutorunAccessible* self);

int autorun_accessible_role_of(AutorunAccessible* self);
GPtrArray* autorun_accessible_children(AutorunAccessible* self);

G_END_DECLS
