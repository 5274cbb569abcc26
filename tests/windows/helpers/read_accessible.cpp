// read_accessible.exe: what a screen reader learns of a window, read through the system's
// accessibility interface from another process.
//   read_accessible CLASS   one line per child of the client area of the first visible
//                           top-level window of the class:
//                           NAME|DESCRIPTION|ROLE|DEFAULT ACTION|STATE (hex)
//                           a child that is an object of its own (the list) is followed by
//                           its children, each line indented by two spaces
//   read_accessible tree CLASS
//                           the same under a first line for the client area itself
//   read_accessible self CLASS
//                           the state of the client area itself (hex): focused or not
//   read_accessible press CLASS CHILD
//                           does the default action of that child (1, 2, ...; 2.3: the third
//                           child of the object that is child 2)
//   read_accessible focus CLASS SECONDS
//                           prints the child id of each focus event of that window's client
//                           area, one a line, for SECONDS seconds
//   read_accessible events SECONDS
//                           prints the focus, state change, selection, reorder and dialog
//                           events of every window for SECONDS seconds, one a line:
//                           EVENT|WINDOW CLASS|CHILD|NAME|ROLE|STATE (hex), as read when it
//                           came
// Texts are printed as UTF-8.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Goes through the top-level windows of the class one after another, each search starting behind
// the window found last, so that a hidden window of the class doesn't end the search. Null when
// none is visible.
HWND VisibleWindow(const char* windowClass) {
    for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
        if (IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Takes over `text` and frees it: the caller must not use or free the string afterwards. Null,
// which a property that was not supplied leaves behind, gives an empty string.
std::string Utf8(BSTR text) {
    if (text == nullptr) return "";
    // The length comes from the BSTR itself, so the size computed from it counts no terminator and
    // `out` ends with the last character of the text.
    const int length = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    SysFreeString(text);
    return out;
}

// The system's own name for the role, in the language of the system, so the text differs between
// machines of different languages; cut at 63 bytes.
std::string RoleText(long role) {
    char text[64] = "";
    GetRoleTextA(static_cast<DWORD>(role), text, sizeof text);
    return text;
}

// The caller owns the object returned and must release it. Null means either no visible window,
// which is silent, or a failed request, which is reported on stderr.
IAccessible* ClientObject(const char* windowClass) {
    const HWND window = VisibleWindow(windowClass);
    if (window == nullptr) return nullptr;
    IAccessible* client = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&client));
    if (FAILED(found)) std::fprintf(stderr, "AccessibleObjectFromWindow: 0x%08lx\n", static_cast<unsigned long>(found));
    return FAILED(found) ? nullptr : client;
}

// An integer VARIANT owns nothing, so the callers pass it on by value and never clear it.
VARIANT ChildId(long child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    return id;
}

// "2.3": child 3 of the object that is child 2.
int Press(const char* windowClass, const char* path) {
    IAccessible* object = ClientObject(windowClass);
    if (object == nullptr) return 2;
    const char* at = path;
    // Each round consumes one number. For "2.3" the first stops at the dot and steps into child 2;
    // the second reads 3, finds the end of the text and does that child's action. Exactly one
    // object is held at the start of each round.
    for (;;) {
        char* end = nullptr;
        const long child = std::strtol(at, &end, 10);
        if (*end != '.') {
            const HRESULT done = object->accDoDefaultAction(ChildId(child));
            object->Release();
            return FAILED(done) ? 3 : 0;
        }
        IDispatch* dispatch = nullptr;
        IAccessible* inner = nullptr;
        // S_OK is asked for exactly: a child without an object of its own is answered with
        // S_FALSE, which FAILED would let pass. Such a child can only be the last number of a
        // path.
        if (object->get_accChild(ChildId(child), &dispatch) != S_OK || dispatch == nullptr ||
            FAILED(dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
            object->Release();
            return 4;
        }
        dispatch->Release();
        // `inner` holds a reference of its own, so the parent can go before the next round.
        object->Release();
        object = inner;
        at = end + 1;
    }
}

int ReadSelf(const char* windowClass) {
    IAccessible* client = ClientObject(windowClass);
    if (client == nullptr) return 2;
    VARIANT self, state;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VariantInit(&state);
    client->get_accState(self, &state);
    // `state` is still empty when nothing was read, and then 0 is printed, the same as for a state
    // without flags.
    std::printf("%lx\n", state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0UL);
    client->Release();
    return 0;
}

// NAME|DESCRIPTION|ROLE|DEFAULT ACTION|STATE of a child of `object` (CHILDID_SELF: itself).
std::string Line(IAccessible* object, VARIANT child) {
    // Null until a call fills them: the results of the calls below are not looked at, and a
    // property the object lacks becomes an empty field. The line therefore has its four separators
    // in any case.
    BSTR name = nullptr, description = nullptr, action = nullptr;
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    object->get_accName(child, &name);
    object->get_accDescription(child, &description);
    object->get_accDefaultAction(child, &action);
    object->get_accRole(child, &role);
    object->get_accState(child, &state);
    char stateText[16];
    std::snprintf(stateText, sizeof stateText, "%lx", state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0UL);
    return Utf8(name) + "|" + Utf8(description) + "|" + (role.vt == VT_I4 ? RoleText(role.lVal) : "") + "|" +
           Utf8(action) + "|" + stateText;
}

// Prints the children depth first; each level of objects adds two spaces to `indent`.
void PrintChildren(IAccessible* object, const std::string& indent) {
    long count = 0;
    object->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    // `obtained` can be smaller than `count`, so the loop goes by `obtained`.
    if (count > 0 && FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return;
    for (long index = 0; index < obtained; ++index) {
        VARIANT& child = children[static_cast<std::size_t>(index)];
        // A plain number is a child without an object: its parent answers for it, under that
        // number. It holds no reference, so skipping the clearing below loses nothing.
        if (child.vt == VT_I4) {
            std::printf("%s%s\n", indent.c_str(), Line(object, child).c_str());
            continue;
        }
        IAccessible* inner = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal != nullptr &&
            SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
            // A child that is an object answers for itself, hence CHILDID_SELF and not its place
            // in the parent.
            std::printf("%s%s\n", indent.c_str(), Line(inner, ChildId(CHILDID_SELF)).c_str());
            PrintChildren(inner, indent + "  ");
            inner->Release();
        }
        // Gives back the reference that AccessibleChildren handed out with the child.
        VariantClear(&child);
    }
}

int ReadChildren(const char* windowClass, bool withSelf) {
    IAccessible* client = ClientObject(windowClass);
    if (client == nullptr) return 2;
    if (withSelf) std::printf("%s\n", Line(client, ChildId(CHILDID_SELF)).c_str());
    PrintChildren(client, withSelf ? "  " : "");
    client->Release();
    return 0;
}

// The window OnFocus lets through. A hook's callback gets no argument of the caller's, so
// WatchFocus leaves it here before it sets the hook.
HWND g_watched = nullptr;

void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window != g_watched || object != OBJID_CLIENT) return;
    std::printf("%ld\n", static_cast<long>(child));
    // Output to a pipe or file is buffered; flushed, each line reaches a reader while the watching
    // still goes on.
    std::fflush(stdout);
}

// Null for an event that isn't reported; OnEvent drops those.
const char* EventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS: return "focus";
        case EVENT_OBJECT_STATECHANGE: return "state";
        case EVENT_OBJECT_SELECTION: return "selection";
        case EVENT_OBJECT_REORDER: return "reorder";
        case EVENT_SYSTEM_DIALOGSTART: return "dialog-start";
        case EVENT_SYSTEM_DIALOGEND: return "dialog-end";
        default: return nullptr;
    }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    const char* name = EventName(event);
    if (name == nullptr || window == nullptr) return;
    char windowClass[64] = "";
    GetClassNameA(window, windowClass, sizeof windowClass);
    IAccessible* accessible = nullptr;
    VARIANT id;
    VariantInit(&id);
    // Stays when the object can't be reached, for example because it is gone by the time the event
    // is handled.
    std::string line = "?";
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                            &id)) &&
        accessible != nullptr) {
        // `id` is the number that fits `accessible`, which may be the child itself; the line
        // printed below shows the event's own `child`.
        line = Line(accessible, id);
        accessible->Release();
    }
    std::printf("%s|%s|%ld|%s\n", name, windowClass, static_cast<long>(child), line.c_str());
    std::fflush(stdout);
}

int WatchEvents(int seconds) {
    // A hook covers a range of event numbers. Focus and selection are neighbours, as are the start
    // and end of a dialog; the others get hooks of their own, so that the events in between are
    // not delivered.
    const HWINEVENTHOOK hooks[] = {
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTION, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT),
        SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr, OnEvent, 0, 0,
                        WINEVENT_OUTOFCONTEXT),
        SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_REORDER, nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT),
        SetWinEventHook(EVENT_SYSTEM_DIALOGSTART, EVENT_SYSTEM_DIALOGEND, nullptr, OnEvent, 0, 0,
                        WINEVENT_OUTOFCONTEXT),
    };
    for (HWINEVENTHOOK hook : hooks) {
        if (hook == nullptr) return 2;
    }
    // Printed only once the hooks are set: whoever waits for this line before acting misses no
    // event.
    std::printf("watching\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (GetTickCount() < end) {
        // Out-of-context events are delivered to this thread only while it handles messages. The
        // limit of 100 ms lets the loop see the end of the time when nothing happens.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    for (HWINEVENTHOOK hook : hooks) UnhookWinEvent(hook);
    return 0;
}

int WatchFocus(const char* windowClass, int seconds) {
    // Looked up once: a window opened later is not watched. No window gives status 1, a failed
    // hook 2.
    g_watched = VisibleWindow(windowClass);
    if (g_watched == nullptr) return 1;
    // The hook hears the focus events of all processes; OnFocus picks out those of the watched
    // window.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) return 2;
    std::printf("watching\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CoInitialize(nullptr);
    // 64 means that no form of the command matched, and brings up the usage text; the functions
    // below return other values.
    int status = 64;
    // A single word is taken as a class, even if it is the name of a mode such as "tree".
    if (argc == 2) status = ReadChildren(argv[1], false);
    if (argc == 3 && std::strcmp(argv[1], "tree") == 0) status = ReadChildren(argv[2], true);
    if (argc == 3 && std::strcmp(argv[1], "events") == 0) status = WatchEvents(std::atoi(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "self") == 0) status = ReadSelf(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "press") == 0) status = Press(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "focus") == 0) status = WatchFocus(argv[2], std::atoi(argv[3]));
    if (status == 64)
        std::fprintf(
            stderr,
            "usage: read_accessible CLASS | tree CLASS | self CLASS | press CLASS CHILD[.CHILD] | focus CLASS SECONDS | events SECONDS\n");
    CoUninitialize();
    return status;
}
