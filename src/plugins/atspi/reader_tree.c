/*
 * Turns the launcher's flat, depth-first node array into a tree of accessible objects and, on each
 * publishing, changes that tree as little as it can. The root's publish function pairs top-level
 * nodes with the open windows by place and role; a pair goes through `sync`, anything else through
 * `build` and `open_window` or through `close_window`. `sync` updates an object and recurses while
 * the children's roles agree, and hands over to `reshape_children` when they do not. Lists are
 * changed before the matching signal is emitted, so a listener that asks for children finds the
 * new state.
 */
#include "reader_tree.h"

#define AUTORUN_TYPE_APPLICATION (autorun_application_get_type())
G_DECLARE_FINAL_TYPE(AutorunApplication, autorun_application, AUTORUN, APPLICATION, AtkObject)

struct _AutorunApplication {
    AtkObject parent_instance;
    /* The array owns one reference to each window; `open_window` gives it the one that `build`
       returned. */
    GPtrArray* windows; /* of AutorunAccessible, owned */
    /* A copy, so the caller's struct may be a local, as it is in `autorun_reader_start`. */
    AutorunPressTarget target;
};

G_DEFINE_TYPE(AutorunApplication, autorun_application, ATK_TYPE_OBJECT)

static gint application_n_children(AtkObject* object) { return (gint)AUTORUN_APPLICATION(object)->windows->len; }

/* ATK expects a new reference here, which the caller releases. An index out of range gives NULL. */
static AtkObject* application_ref_child(AtkObject* object, gint index) {
    GPtrArray* windows = AUTORUN_APPLICATION(object)->windows;
    if (index < 0 || (guint)index >= windows->len) return NULL;
    return g_object_ref(g_ptr_array_index(windows, index));
}

static void application_finalize(GObject* object) {
    g_ptr_array_unref(AUTORUN_APPLICATION(object)->windows);
    G_OBJECT_CLASS(autorun_application_parent_class)->finalize(object);
}

static void autorun_application_class_init(AutorunApplicationClass* klass) {
    ATK_OBJECT_CLASS(klass)->get_n_children = application_n_children;
    ATK_OBJECT_CLASS(klass)->ref_child = application_ref_child;
    G_OBJECT_CLASS(klass)->finalize = application_finalize;
}

static void autorun_application_init(AutorunApplication* self) {
    self->windows = g_ptr_array_new_with_free_func(g_object_unref);
}

AtkObject* autorun_reader_root_new(const char* name, const AutorunPressTarget* target) {
    AutorunApplication* self = g_object_new(AUTORUN_TYPE_APPLICATION, NULL);
    self->target = *target;
    atk_object_initialize(ATK_OBJECT(self), NULL);
    atk_object_set_role(ATK_OBJECT(self), ATK_ROLE_APPLICATION);
    atk_object_set_name(ATK_OBJECT(self), name);
    return ATK_OBJECT(self);
}

/* --- Publishing ---------------------------------------------------------------------------- */

typedef struct {
    /* The nodes are borrowed from the launcher for one publishing, so nothing built from them may
       keep these pointers. */
    const struct AutorunReaderNode* nodes;
    int count;
    const AutorunPressTarget* target;
} Published;

/* The indexes of the children of node `parent`, in order; they follow it in the array. */
static GArray* children_of(const Published* published, int parent) {
    GArray* children = g_array_new(FALSE, FALSE, sizeof(int));
    /* A descendant's parent index is at least `parent`, so the first smaller one ends the subtree.
       With parents -1, 0, 1, 1, 0, the children of node 1 are 2 and 3: node 4 has parent 0 and
       stops the loop. For node 0 the loop passes over 2 and 3 and collects 1 and 4. */
    for (int index = parent + 1; index < published->count && published->nodes[index].parent >= parent; ++index) {
        if (published->nodes[index].parent == parent) g_array_append_val(children, index);
    }
    return children;
}

/* Announces focus for objects that have just been added. It goes to the leaves first and speaks
   only for a focused object without children, so a focused container with children stays silent. */
static void tell_focus_below(AutorunAccessible* object) {
    GPtrArray* children = autorun_accessible_children(object);
    for (guint at = 0; at < children->len; ++at) tell_focus_below(g_ptr_array_index(children, at));
    AtkStateSet* states = atk_object_ref_state_set(ATK_OBJECT(object));
    if (atk_state_set_contains_state(states, ATK_STATE_FOCUSED) && autorun_accessible_children(object)->len == 0) {
        atk_object_notify_state_change(ATK_OBJECT(object), ATK_STATE_FOCUSED, TRUE);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(ATK_OBJECT(object));
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    g_object_unref(states);
}

/* Creates the object for one node and, recursively, its whole subtree, without emitting any child
   signals itself: the caller announces the finished top object. A NULL `window` marks a top-level
   node, which then serves as the window of everything below it. */
static AutorunAccessible* build(const Published* published, int index, AtkObject* parent, AutorunAccessible* window) {
    AutorunAccessible* object = autorun_accessible_new(&published->nodes[index], parent, window, published->target);
    autorun_accessible_update(object, &published->nodes[index], index);
    if (window == NULL) window = object;
    GArray* children = children_of(published, index);
    for (guint at = 0; at < children->len; ++at) {
        g_ptr_array_add(autorun_accessible_children(object),
                        build(published, g_array_index(children, int, at), ATK_OBJECT(object), window));
    }
    g_array_unref(children);
    return object;
}

/* Compares number and roles place by place, but not names. A renamed list item therefore keeps its
   object and is updated, as long as its siblings' roles stay as they were. */
static gboolean same_shape(AutorunAccessible* object, const Published* published, GArray* children) {
    GPtrArray* kept = autorun_accessible_children(object);
    if (kept->len != children->len) return FALSE;
    for (guint at = 0; at < kept->len; ++at) {
        const int role = published->nodes[g_array_index(children, int, at)].role;
        if (autorun_accessible_role_of(g_ptr_array_index(kept, at)) != role) return FALSE;
    }
    return TRUE;
}

static gboolean same_node(AutorunAccessible* object, const struct AutorunReaderNode* node) {
    return autorun_accessible_role_of(object) == node->role &&
           g_strcmp0(atk_object_get_name(ATK_OBJECT(object)), node->name) == 0;
}

static void sync(AutorunAccessible* object, const Published* published, int index, AutorunAccessible* window);

/* Children of another shape: those of the same role and name, in the same order, stay (so a
 * reader hears their changes); the others go and new ones come. */
static void reshape_children(AutorunAccessible* object, const Published* published, GArray* children,
                             AutorunAccessible* window) {
    GPtrArray* kept = autorun_accessible_children(object);
    gpointer* matched = g_new0(gpointer, children->len + 1);
    GHashTable* staying = g_hash_table_new(NULL, NULL);
    guint from = 0;
    /* Matches greedily and only forwards: `from` moves past each match, so kept objects never
       change their order and none is used twice. Going from A, B, C to A, C, D keeps A and C,
       drops B and builds D. Going from A, B to B, A keeps B only, and A is built anew. */
    for (guint at = 0; at < children->len; ++at) {
        const struct AutorunReaderNode* node = &published->nodes[g_array_index(children, int, at)];
        for (guint old = from; old < kept->len; ++old) {
            if (same_node(g_ptr_array_index(kept, old), node)) {
                matched[at] = g_ptr_array_index(kept, old);
                g_hash_table_add(staying, matched[at]);
                from = old + 1;
                break;
            }
        }
    }
    /* Runs backwards so that a removal does not shift the entries still to be visited, and `old`
       is still the child's original position when the signal reports it. */
    for (guint old = kept->len; old-- > 0;) {
        AtkObject* child = g_ptr_array_index(kept, old);
        if (g_hash_table_contains(staying, child)) continue;
        /* This reference keeps the child alive through the signal and the detach, whatever the
           list's removal releases. */
        g_object_ref(child);
        g_ptr_array_remove_index(kept, old);
        g_signal_emit_by_name(object, "children-changed::remove", old, child);
        autorun_accessible_detach(AUTORUN_ACCESSIBLE(child));
        g_object_unref(child);
    }
    /* Ascending order matters: when place `at` is reached, all the places before it are final, so
       a new child inserted there lands in its published position and the kept ones after it move
       up. */
    for (guint at = 0; at < children->len; ++at) {
        const int index = g_array_index(children, int, at);
        if (matched[at] != NULL) {
            sync(matched[at], published, index, window);
            continue;
        }
        AutorunAccessible* child = build(published, index, ATK_OBJECT(object), window);
        g_ptr_array_insert(kept, (gint)at, child);
        g_signal_emit_by_name(object, "children-changed::add", at, child);
        tell_focus_below(child);
    }
    g_hash_table_unref(staying);
    g_free(matched);
    g_signal_emit_by_name(object, "visible-data-changed");
}

/* Updates the object itself before its children. `index` is passed on every time because a kept
   object may sit at another place in the new array, and presses are reported by that index. */
static void sync(AutorunAccessible* object, const Published* published, int index, AutorunAccessible* window) {
    autorun_accessible_update(object, &published->nodes[index], index);
    GArray* children = children_of(published, index);
    if (same_shape(object, published, children)) {
        GPtrArray* kept = autorun_accessible_children(object);
        for (guint at = 0; at < kept->len; ++at) {
            sync(g_ptr_array_index(kept, at), published, g_array_index(children, int, at), window);
        }
    } else {
        reshape_children(object, published, children, window);
    }
    g_array_unref(children);
}

/* The window joins the list before it is announced, and its creation is told before its activation
   and the focus inside it, so readers hear of a focus only in a window they already know. */
static void open_window(AutorunApplication* root, AutorunAccessible* window, guint at) {
    g_ptr_array_insert(root->windows, (gint)at, window);
    g_signal_emit_by_name(root, "children-changed::add", at, window);
    g_signal_emit_by_name(window, "create");
    AtkStateSet* states = atk_object_ref_state_set(ATK_OBJECT(window));
    if (atk_state_set_contains_state(states, ATK_STATE_ACTIVE)) g_signal_emit_by_name(window, "activate");
    g_object_unref(states);
    tell_focus_below(window);
}

/* Holds its own reference, since taking the window out of the array drops the array's. The detach
   comes last, so the window still has its parent while the closing signals are emitted. */
static void close_window(AutorunApplication* root, guint at) {
    AtkObject* window = g_object_ref(g_ptr_array_index(root->windows, at));
    g_ptr_array_remove_index(root->windows, at);
    g_signal_emit_by_name(window, "deactivate");
    g_signal_emit_by_name(window, "destroy");
    g_signal_emit_by_name(root, "children-changed::remove", at, window);
    autorun_accessible_detach(AUTORUN_ACCESSIBLE(window));
    g_object_unref(window);
}

void autorun_reader_root_publish(AtkObject* object, const struct AutorunReaderNode* nodes, int count) {
    AutorunApplication* root = AUTORUN_APPLICATION(object);
    const Published published = {nodes, count, &root->target};
    guint at = 0;
    /* `at` counts top-level nodes and is the window's place in the root. A window of another role
       at that place is closed and the new one opened there. If a window and a dialog were open and
       only the window is published, `at` ends at 1 and the dialog is closed; a `count` of 0 closes
       them all. */
    for (int index = 0; index < count; ++index) {
        if (nodes[index].parent >= 0) continue;
        if (at < root->windows->len &&
            autorun_accessible_role_of(g_ptr_array_index(root->windows, at)) == nodes[index].role) {
            AutorunAccessible* window = g_ptr_array_index(root->windows, at);
            sync(window, &published, index, window);
        } else {
            if (at < root->windows->len) close_window(root, at);
            open_window(root, build(&published, index, object, NULL), at);
        }
        ++at;
    }
    while (root->windows->len > at) close_window(root, root->windows->len - 1);
}
