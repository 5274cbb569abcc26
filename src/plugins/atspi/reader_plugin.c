/* The plugin's entry points (reader_plugin.h): the bridge to the accessibility bus, the root
 * it hands out, and GLib's main context turned from the launcher's loop. */
#include "reader_plugin.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <glib.h>

#include "reader_tree.h"

#define AUTORUN_EXPORT __attribute__((visibility("default")))

static AtkObject* root;
static gchar* toolkit_name;

static AtkObject* get_root(void) { return root; }
static const gchar* get_toolkit_name(void) { return toolkit_name; }
static const gchar* get_toolkit_version(void) { return "1"; }

/* The root, the names and the AtkUtil hooks are all in place before the bridge starts, because it
   asks them who the application is. A second call finds `root` set and gets -1. */
AUTORUN_EXPORT int autorun_reader_start(const char* name, const char* toolkit, AutorunReaderPress press,
                                        void* context) {
    if (root != NULL) return -1;
    const AutorunPressTarget target = {press, context};
    root = autorun_reader_root_new(name, &target);
    toolkit_name = g_strdup(toolkit);
    g_set_application_name(name);
    AtkUtilClass* util = g_type_class_ref(ATK_TYPE_UTIL);
    util->get_root = get_root;
    util->get_toolkit_name = get_toolkit_name;
    util->get_toolkit_version = get_toolkit_version;
    /* The launcher's thread is the only one to run the default context. */
    if (!g_main_context_acquire(g_main_context_default())) return -1;
    return atk_bridge_adaptor_init(NULL, NULL);
}

AUTORUN_EXPORT void autorun_reader_publish(const struct AutorunReaderNode* nodes, int count) {
    if (root != NULL) autorun_reader_root_publish(root, nodes, count);
}

/* --- The loop: prepare and query before the launcher waits, check and dispatch after ----- */

static GPollFD* polled;
/* `polled` has space for `polled_room` entries, of which GLib uses the first `polled_count` in
   this turn. */
static gint polled_count;
static gint polled_room;
static gint max_priority;
static gboolean prepared;

/* Polls GLib's own list again with a zero wait instead of reading the launcher's results, so
   descriptors that did not fit into the launcher's array are looked at too. Before the first
   prepare there is nothing to check, and it returns at once. */
static void run_ready(GMainContext* context) {
    if (!prepared) return;
    g_poll(polled, (guint)polled_count, 0);
    if (g_main_context_check(context, max_priority, polled, polled_count)) g_main_context_dispatch(context);
    prepared = FALSE;
}

static gint prepare(GMainContext* context) {
    gint timeout = -1;
    g_main_context_prepare(context, &max_priority);
    for (;;) {
        /* The query returns how many entries GLib needs, even when they exceed the room. On the
           first turn the room is 0: if 2 are needed, the array grows to 2 and the second query
           fills it. */
        polled_count = g_main_context_query(context, max_priority, &timeout, polled, polled_room);
        if (polled_count <= polled_room) break;
        polled_room = polled_count;
        polled = g_renew(GPollFD, polled, polled_room);
    }
    prepared = TRUE;
    return timeout;
}

AUTORUN_EXPORT int autorun_reader_turn(struct pollfd* fds, int capacity, int* timeout_ms) {
    GMainContext* context = g_main_context_default();
    run_ready(context);
    gint timeout = prepare(context);
    int filled = 0;
    for (; filled < polled_count && filled < capacity; ++filled) {
        fds[filled].fd = polled[filled].fd;
        fds[filled].events = (short)polled[filled].events;
        fds[filled].revents = 0;
    }
    /* With 6 descriptors and a capacity of 4, an unlimited wait (-1) becomes 10 ms, while a wait
       of 3 ms stays. */
    if (polled_count > capacity && (timeout < 0 || timeout > 10)) timeout = 10;
    *timeout_ms = timeout;
    return filled;
}
