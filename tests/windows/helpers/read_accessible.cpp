// read_accessible.exe: what a screen reader learns of a window, read through the system's
// accessibility interface from another process.
//   read_accessible CLASS   one line per child of the client area of the first visible
//                           top-level window of the class:
//                           NAME|DESCRIPTION|ROLE|DEFAULT ACTION|STATE (hex)
//   read_accessible self CLASS
//                           the state of the client area itself (hex): focused or not
//   read_accessible press CLASS CHILD
//                           does the default action of that child (1, 2, ...)
//   read_accessible focus CLASS SECONDS
//                           prints the child id of each focus event of that window's client
//                           area, one a line, for SECONDS seconds
// Texts are printed as UTF-8.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

HWND VisibleWindow(const char* windowClass) {
    for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
        if (IsWindowVisible(window)) return window;
    }
    return nullptr;
}

std::string Utf8(BSTR text) {
    if (text == nullptr) return "";
    const int length = static_cast<int>(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    SysFreeString(text);
    return out;
}

std::string RoleText(long role) {
    char text[64] = "";
    GetRoleTextA(static_cast<DWORD>(role), text, sizeof text);
    return text;
}

IAccessible* ClientObject(const char* windowClass) {
    const HWND window = VisibleWindow(windowClass);
    if (window == nullptr) return nullptr;
    IAccessible* client = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&client));
    if (FAILED(found)) std::fprintf(stderr, "AccessibleObjectFromWindow: 0x%08lx\n", static_cast<unsigned long>(found));
    return FAILED(found) ? nullptr : client;
}

int Press(const char* windowClass, long child) {
    IAccessible* client = ClientObject(windowClass);
    if (client == nullptr) return 2;
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    const HRESULT done = client->accDoDefaultAction(id);
    client->Release();
    return FAILED(done) ? 3 : 0;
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
    std::printf("%lx\n", state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0UL);
    client->Release();
    return 0;
}

int ReadChildren(const char* windowClass) {
    IAccessible* client = ClientObject(windowClass);
    if (client == nullptr) return 2;
    long count = 0;
    client->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    if (count > 0 && FAILED(AccessibleChildren(client, 0, count, children.data(), &obtained))) return 3;
    for (long index = 0; index < obtained; ++index) {
        VARIANT& child = children[static_cast<std::size_t>(index)];
        if (child.vt != VT_I4) {
            VariantClear(&child);
            continue;  // a child with an object of its own (a window): not one of the buttons
        }
        BSTR name = nullptr, description = nullptr, action = nullptr;
        VARIANT role, state;
        VariantInit(&role);
        VariantInit(&state);
        client->get_accName(child, &name);
        client->get_accDescription(child, &description);
        client->get_accDefaultAction(child, &action);
        client->get_accRole(child, &role);
        client->get_accState(child, &state);
        std::printf("%s|%s|%s|%s|%lx\n", Utf8(name).c_str(), Utf8(description).c_str(),
                    role.vt == VT_I4 ? RoleText(role.lVal).c_str() : "", Utf8(action).c_str(),
                    state.vt == VT_I4 ? static_cast<unsigned long>(state.lVal) : 0UL);
    }
    client->Release();
    return 0;
}

HWND g_watched = nullptr;

void CALLBACK OnFocus(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window != g_watched || object != OBJID_CLIENT) return;
    std::printf("%ld\n", static_cast<long>(child));
    std::fflush(stdout);
}

int WatchFocus(const char* windowClass, int seconds) {
    g_watched = VisibleWindow(windowClass);
    if (g_watched == nullptr) return 1;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocus, 0, 0,
                                               WINEVENT_OUTOFCONTEXT);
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
    int status = 64;
    if (argc == 2) status = ReadChildren(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "self") == 0) status = ReadSelf(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "press") == 0) status = Press(argv[2], std::atol(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "focus") == 0) status = WatchFocus(argv[2], std::atoi(argv[3]));
    if (status == 64) std::fprintf(stderr, "usage: read_accessible CLASS | self CLASS | press CLASS CHILD | focus CLASS SECONDS\n");
    CoUninitialize();
    return status;
}
