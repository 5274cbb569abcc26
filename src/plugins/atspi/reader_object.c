/*
 * Presents a tree of reader nodes to assistive technology as ATK objects with actions, positions
 * and states. autorun_accessible_new makes an object from a node, autorun_accessible_update brings
 * it up to a later version of that node and announces changes, and autorun_accessible_detach takes
 * a subtree apart. ATK calls the functions installed in the class and interface tables, which
 * answer from the stored private data. Parents own their children through an array the caller
 * fills, and a press travels back through the stored target.
 */
#include "reader_object.h"

#include <string.h>

/* role, window and target are set once by autorun_accessible_new; index, states, action and the
   rectangle follow later updates. action is an own copy, while window is a plain pointer without a
   reference. */
typedef struct {
    int role;
    int index; /* in the last publishing */
    unsigned states;
    char* action;
    int x, y, width, height;
    AutorunAccessible* window; /* the window that shows the node; itself for a window */
    GPtrArray* children;       /* of AtkObject, owned */
    AutorunPressTarget target;
} AutorunAccessiblePrivate;

static void autorun_accessible_action_init(AtkActionIface* iface);
static void autorun_accessible_component_init(AtkComponentIface* iface);

G_DEFINE_TYPE_WITH_CODE(AutorunAccessible, autorun_accessible, ATK_TYPE_OBJECT,
                        G_ADD_PRIVATE(AutorunAccessible)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, autorun_accessible_action_init)
                                G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, autorun_accessible_component_init))

struct _AutorunWindowAccessible {
    AutorunAccessible parent_instance;
};

static void autorun_window_accessible_window_init(AtkWindowIface* iface) { (void)iface; }

/* Inherits the action and component code of the base type, so get_extents has to serve windows as
   well as nodes. */
G_DEFINE_TYPE_WITH_CODE(AutorunWindowAccessible, autorun_window_accessible, AUTORUN_TYPE_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, autorun_window_accessible_window_init))

static AutorunAccessiblePrivate* private_of(AutorunAccessible* self) {
    return autorun_accessible_get_instance_private(self);
}

static AtkRole atk_role_of(int role) {
    switch (role) {
        case AUTORUN_READER_WINDOW: return ATK_ROLE_FRAME;
        case AUTORUN_READER_DIALOG: return ATK_ROLE_DIALOG;
        case AUTORUN_READER_PUSH_BUTTON: return ATK_ROLE_PUSH_BUTTON;
        case AUTORUN_READER_LIST: return ATK_ROLE_LIST;
        case AUTORUN_READER_LIST_ITEM: return ATK_ROLE_LIST_ITEM;
        default: return ATK_ROLE_LABEL;
    }
}

/* --- AtkObject ------------------------------------------------------------------------ */

static gint get_n_children(AtkObject* object) { return (gint)private_of(AUTORUN_ACCESSIBLE(object))->children->len; }

static AtkObject* ref_child(AtkObject* object, gint index) {
    GPtrArray* children = private_of(AUTORUN_ACCESSIBLE(object))->children;
    if (index < 0 || (guint)index >= children->len) return NULL;
    /* The caller gets a reference of its own, as ATK expects; the array keeps its one. */
    return g_object_ref(g_ptr_array_index(children, index));
}

/* The position is searched for on each call. priv->index cannot serve, as it is the node's index
   in the publishing and not among its siblings. */
static gint get_index_in_parent(AtkObject* object) {
    AtkObject* parent = atk_object_get_parent(object);
    if (parent == NULL) return -1;
    if (!AUTORUN_IS_ACCESSIBLE(parent)) {
        /* A window: its place among the application's windows. */
        const gint count = atk_object_get_n_accessible_children(parent);
        for (gint index = 0; index < count; ++index) {
            AtkObject* child = atk_object_ref_accessible_child(parent, index);
            g_object_unref(child);
            if (child == object) return index;
        }
        return -1;
    }
    GPtrArray* siblings = private_of(AUTORUN_ACCESSIBLE(parent))->children;
    guint index = 0;
    return g_ptr_array_find(siblings, object, &index) ? (gint)index : -1;
}

static void add_state(AtkStateSet* set, gboolean condition, AtkStateType state) {
    if (condition) atk_state_set_add_state(set, state);
}

/* Builds a new set that the caller owns. The stored bit says unavailable, so ENABLED and SENSITIVE
   appear when it is clear. SELECTABLE follows from the role, not from a bit. */
static AtkStateSet* ref_state_set(AtkObject* object) {
    AutorunAccessiblePrivate* priv = private_of(AUTORUN_ACCESSIBLE(object));
    AtkStateSet* set = atk_state_set_new();
    const unsigned states = priv->states;
    const gboolean available = (states & AUTORUN_READER_UNAVAILABLE) == 0;
    add_state(set, TRUE, ATK_STATE_VISIBLE);
    add_state(set, TRUE, ATK_STATE_SHOWING);
    add_state(set, available, ATK_STATE_ENABLED);
    add_state(set, available, ATK_STATE_SENSITIVE);
    add_state(set, (states & AUTORUN_READER_FOCUSABLE) != 0, ATK_STATE_FOCUSABLE);
    add_state(set, (states & AUTORUN_READER_FOCUSED) != 0, ATK_STATE_FOCUSED);
    add_state(set, priv->role == AUTORUN_READER_LIST_ITEM, ATK_STATE_SELECTABLE);
    add_state(set, (states & AUTORUN_READER_SELECTED) != 0, ATK_STATE_SELECTED);
    add_state(set, (states & AUTORUN_READER_CHECKABLE) != 0, ATK_STATE_CHECKABLE);
    add_state(set, (states & AUTORUN_READER_CHECKED) != 0, ATK_STATE_CHECKED);
    add_state(set, (states & AUTORUN_READER_ACTIVE) != 0, ATK_STATE_ACTIVE);
    return set;
}

static void finalize(GObject* object) {
    AutorunAccessiblePrivate* priv = private_of(AUTORUN_ACCESSIBLE(object));
    g_free(priv->action);
    g_ptr_array_unref(priv->children);
    G_OBJECT_CLASS(autorun_accessible_parent_class)->finalize(object);
}

static void autorun_accessible_class_init(AutorunAccessibleClass* klass) {
    AtkObjectClass* atk_class = ATK_OBJECT_CLASS(klass);
    atk_class->get_n_children = get_n_children;
    atk_class->ref_child = ref_child;
    atk_class->get_index_in_parent = get_index_in_parent;
    atk_class->ref_state_set = ref_state_set;
    G_OBJECT_CLASS(klass)->finalize = finalize;
}

static void autorun_accessible_init(AutorunAccessible* self) {
    /* Made here, so the other functions can use children without a NULL test. The free function
       makes the array own one reference per element. */
    private_of(self)->children = g_ptr_array_new_with_free_func(g_object_unref);
}

static void autorun_window_accessible_class_init(AutorunWindowAccessibleClass* klass) { (void)klass; }
static void autorun_window_accessible_init(AutorunWindowAccessible* self) { (void)self; }

/* --- AtkAction: the node's default action, the same as the keyboard's ---------------------- */

static gboolean has_action(AutorunAccessiblePrivate* priv) { return priv->action != NULL && priv->action[0] != '\0'; }

static gint get_n_actions(AtkAction* action) { return has_action(private_of(AUTORUN_ACCESSIBLE(action))) ? 1 : 0; }

static gboolean do_action(AtkAction* action, gint index) {
    AutorunAccessiblePrivate* priv = private_of(AUTORUN_ACCESSIBLE(action));
    /* An unavailable node still lists its action through get_n_actions but refuses to run it. */
    if (index != 0 || !has_action(priv) || (priv->states & AUTORUN_READER_UNAVAILABLE) != 0) return FALSE;
    /* The index is the one stored by the last update, so it names the node within that publishing. */
    priv->target.press(priv->target.context, priv->index);
    return TRUE;
}

static const gchar* get_action_name(AtkAction* action, gint index) {
    AutorunAccessiblePrivate* priv = private_of(AUTORUN_ACCESSIBLE(action));
    if (index != 0 || !has_action(priv)) return NULL;
    return priv->role == AUTORUN_READER_LIST_ITEM ? "toggle" : "press";
}

static const gchar* get_localized_name(AtkAction* action, gint index) {
    AutorunAccessiblePrivate* priv = private_of(AUTORUN_ACCESSIBLE(action));
    return index == 0 && has_action(priv) ? priv->action : NULL;
}

static void autorun_accessible_action_init(AtkActionIface* iface) {
    iface->get_n_actions = get_n_actions;
    iface->do_action = do_action;
    iface->get_name = get_action_name;
    iface->get_localized_name = get_localized_name;
    iface->get_description = get_localized_name;
}

/* --- AtkComponent: where the node is ------------------------------------------------------- */

static void get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coord_type) {
    AutorunAccessible* self = AUTORUN_ACCESSIBLE(component);
    AutorunAccessiblePrivate* priv = private_of(self);
    gint left = priv->x, top = priv->y;
    /* Nodes are stored relative to their window, and a window relative to the screen. For a window
       at 100,50 and a node at 20,30 the screen position is 120,80. */
    if (priv->window != self) {
        AutorunAccessiblePrivate* window = private_of(priv->window);
        if (coord_type == ATK_XY_SCREEN) {
            left += window->x;
            top += window->y;
        } else if (coord_type == ATK_XY_PARENT) {
            AtkObject* parent = atk_object_get_parent(ATK_OBJECT(self));
            /* With a list at 15,10 as parent, a node at 20,30 is at 5,20. When the parent is the
               window nothing is taken off, since the window's x and y are screen coordinates. */
            if (parent != NULL && parent != ATK_OBJECT(priv->window) && AUTORUN_IS_ACCESSIBLE(parent)) {
                left -= private_of(AUTORUN_ACCESSIBLE(parent))->x;
                top -= private_of(AUTORUN_ACCESSIBLE(parent))->y;
            }
        }
    } else if (coord_type == ATK_XY_WINDOW) {
        left = top = 0;
    }
    if (x) *x = left;
    if (y) *y = top;
    if (width) *width = priv->width;
    if (height) *height = priv->height;
}

static void autorun_accessible_component_init(AtkComponentIface* iface) { iface->get_extents = get_extents; }

/* --- Made and kept up to date by the publishing ----------------------------------------------- */

AutorunAccessible* autorun_accessible_new(const struct AutorunReaderNode* node, AtkObject* parent,
                                          AutorunAccessible* window, const AutorunPressTarget* target) {
    /* The new object is not added to its parent's children here, and priv->index stays 0 until
       autorun_accessible_update sets it. The caller has to do both before lookups and presses can
       work for the node. */
    const gboolean is_window = node->parent < 0;
    AutorunAccessible* self = g_object_new(is_window ? AUTORUN_TYPE_WINDOW_ACCESSIBLE : AUTORUN_TYPE_ACCESSIBLE, NULL);
    AutorunAccessiblePrivate* priv = private_of(self);
    priv->role = node->role;
    priv->window = is_window ? self : window;
    priv->target = *target;
    atk_object_initialize(ATK_OBJECT(self), NULL);
    atk_object_set_role(ATK_OBJECT(self), atk_role_of(node->role));
    atk_object_set_parent(ATK_OBJECT(self), parent);
    /* Stored directly and not through tell_states: a new object has no earlier states to compare
       with. */
    priv->states = node->states;
    priv->action = g_strdup(node->action);
    priv->x = node->x, priv->y = node->y, priv->width = node->width, priv->height = node->height;
    atk_object_set_name(ATK_OBJECT(self), node->name);
    atk_object_set_description(ATK_OBJECT(self), node->description);
    return self;
}

/* Pairs a node bit with the ATK state to announce. UNAVAILABLE stands twice because it governs two
   states, both with the opposite meaning, which tell_states inverts. FOCUSED is left to the code
   after the loop. */
static const struct {
    unsigned bit;
    AtkStateType state;
} kToldStates[] = {
    {AUTORUN_READER_SELECTED, ATK_STATE_SELECTED},     {AUTORUN_READER_CHECKED, ATK_STATE_CHECKED},
    {AUTORUN_READER_ACTIVE, ATK_STATE_ACTIVE},         {AUTORUN_READER_FOCUSABLE, ATK_STATE_FOCUSABLE},
    {AUTORUN_READER_UNAVAILABLE, ATK_STATE_SENSITIVE}, {AUTORUN_READER_UNAVAILABLE, ATK_STATE_ENABLED},
};

static void tell_states(AutorunAccessible* self, unsigned before, unsigned after) {
    AtkObject* object = ATK_OBJECT(self);
    for (size_t at = 0; at < G_N_ELEMENTS(kToldStates); ++at) {
        const unsigned bit = kToldStates[at].bit;
        /* XOR leaves the bits that differ: going from SELECTED to SELECTED and CHECKED announces
           CHECKED alone. */
        if (((before ^ after) & bit) == 0) continue;
        gboolean now = (after & bit) != 0;
        if (bit == AUTORUN_READER_UNAVAILABLE) now = !now;
        atk_object_notify_state_change(object, kToldStates[at].state, now);
    }
    /* Focus last: a reader speaks the focused object with its new states. */
    if (((before ^ after) & AUTORUN_READER_FOCUSED) != 0) {
        const gboolean focused = (after & AUTORUN_READER_FOCUSED) != 0;
        atk_object_notify_state_change(object, ATK_STATE_FOCUSED, focused);
        /* The focus tracker is deprecated in ATK, hence the silenced warnings; it is told of focus
           gained, not of focus lost. */
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        if (focused) atk_focus_tracker_notify(object);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
}

/* NULL and an empty string count as equal, so a node changing between them causes no notification. */
static gboolean same_text(const gchar* a, const gchar* b) { return g_strcmp0(a ? a : "", b ? b : "") == 0; }

void autorun_accessible_update(AutorunAccessible* self, const struct AutorunReaderNode* node, int index) {
    AutorunAccessiblePrivate* priv = private_of(self);
    AtkObject* object = ATK_OBJECT(self);
    /* Role, window and target are left alone, so a node that changes its role needs a new object. */
    priv->index = index;
    priv->x = node->x, priv->y = node->y, priv->width = node->width, priv->height = node->height;
    if (!same_text(priv->action, node->action)) {
        g_free(priv->action);
        priv->action = g_strdup(node->action);
    }
    /* Name and description are set before the states are announced, so a reader told of new focus
       finds the new text. Unchanged text is skipped, as setting it could notify again. */
    if (!same_text(atk_object_get_name(object), node->name)) atk_object_set_name(object, node->name);
    if (!same_text(atk_object_get_description(object), node->description)) {
        atk_object_set_description(object, node->description);
    }
    const unsigned before = priv->states;
    /* Stored before tell_states, since a listener may call ref_state_set from inside the
       notification and must get the new states. */
    priv->states = node->states;
    tell_states(self, before, node->states);
}

/* An ATK object holds a reference to its parent, while the parent's array holds the child;
   clearing both sides breaks that cycle so the objects can be freed. An object still held
   elsewhere lives on without parent or children, and get_index_in_parent gives -1 for it. */
void autorun_accessible_detach(AutorunAccessible* self) {
    GPtrArray* children = private_of(self)->children;
    /* Children are detached while the array still keeps them alive; emptying it afterwards may
       free them. */
    for (guint at = 0; at < children->len; ++at) autorun_accessible_detach(g_ptr_array_index(children, at));
    g_ptr_array_set_size(children, 0);
    atk_object_set_parent(ATK_OBJECT(self), NULL);
}

int autorun_accessible_role_of(AutorunAccessible* self) { return private_of(self)->role; }

/* Returns the live array without a new reference. An object put in hands its reference over to the
   array. */
GPtrArray* autorun_accessible_children(AutorunAccessible* self) { return private_of(self)->children; }
