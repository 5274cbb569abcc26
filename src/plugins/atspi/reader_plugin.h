#pragma once
/* The narrow interface between the launcher and its accessibility plugin
 * (libautorun-atspi.so), loaded with dlopen after the launcher's first paint. The plugin
 * publishes what the launcher describes on the desktop's accessibility bus; the launcher drives
 * the plugin's event loop from its own. Plain C, so that the plugin needs no C++ runtime of
 * the launcher's and the launcher no library of the plugin's.
 *
 * All calls come from the launcher's one thread. Texts are UTF-8. */
#include <poll.h>

#ifdef __cplusplus
extern "C" {
#endif

enum AutorunReaderRole {
    AUTORUN_READER_WINDOW,
    AUTORUN_READER_DIALOG,
    AUTORUN_READER_PUSH_BUTTON,
    AUTORUN_READER_LIST,
    AUTORUN_READER_LIST_ITEM,
    AUTORUN_READER_STATIC_TEXT
};

enum AutorunReaderState {
    AUTORUN_READER_FOCUSABLE = 1u << 0,
    AUTORUN_READER_FOCUSED = 1u << 1,
    AUTORUN_READER_SELECTED = 1u << 2,
    AUTORUN_READER_CHECKABLE = 1u << 3,
    AUTORUN_READER_CHECKED = 1u << 4,
    AUTORUN_READER_UNAVAILABLE = 1u << 5, /* behind an open dialog: no action, no focus */
    AUTORUN_READER_ACTIVE = 1u << 6       /* a window: the one in front */
};

/* One node of the published trees, in depth-first order: a window or dialog (parent -1)
 * followed by its descendants. A window's rectangle is its client area on the screen; the
 * others' are in their window's client coordinates. */
struct AutorunReaderNode {
    int role;        /* AutorunReaderRole */
    int parent;      /* index of the parent node in the same array; -1 for a window */
    unsigned states; /* AutorunReaderState bits */
    const char* name;
    const char* description;
    const char* action; /* the default action's name in the user's language; "" for none */
    int x, y, width, height;
};

/* Called when a reader presses node `node` (an index into the array last published). The
 * launcher must not act before it returns: the reader waits for the answer. */
typedef void (*AutorunReaderPress)(void* context, int node);

/* Connects to the accessibility bus as the application `name` of the toolkit `toolkit`.
 * Returns 0 when connected; else the plugin must not be called again. */
typedef int (*AutorunReaderStart)(const char* name, const char* toolkit, AutorunReaderPress press, void* context);
#define AUTORUN_READER_START "autorun_reader_start"

/* Replaces the published trees with `nodes`; what changed since the last call is told to
 * readers as events (focus, states, names, children, windows opened and closed). The
 * strings need only live during the call. */
typedef void (*AutorunReaderPublish)(const struct AutorunReaderNode* nodes, int count);
#define AUTORUN_READER_PUBLISH "autorun_reader_publish"

/* One turn of the plugin's event loop, called before the launcher waits: runs what became
 * ready since the last turn, then fills `fds` (up to `capacity`) with the descriptors to wait
 * on and `timeout_ms` with the longest wait (-1: no limit). Returns how many descriptors it
 * filled; when there are more than `capacity`, the wait is kept short so that the others are
 * looked at soon all the same. */
typedef int (*AutorunReaderTurn)(struct pollfd* fds, int capacity, int* timeout_ms);
#define AUTORUN_READER_TURN "autorun_reader_turn"

#ifdef __cplusplus
}
#endif
