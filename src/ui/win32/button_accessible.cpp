/*
 * Exposes self-drawn buttons to accessibility clients through one reference-counted IAccessible
 * object. WindowAccessibility creates it at the first request for the client area and hands it out
 * through oleacc. Each query asks the AccessibleButtonSource for the current buttons again, so a
 * child id is a position in the present list, not a lasting identity. The window side holds one
 * reference and clients may hold more; the destructor therefore detaches the object from its
 * source before releasing it, and later queries find no buttons.
 */
#include "ui/win32/button_accessible.h"

#include <oleacc.h>

#include <optional>

namespace autorun {

namespace {

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);

using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);

// The accessibility libraries are loaded when a client first asks: most runs have none, and
// start-up need not load them.
// Each stays loaded for the rest of the process.
template <typename Fn>
Fn LibraryFunction(HMODULE module, const char* name) {
    // A missing library and a missing export both come out as null, which callers test before use.
    return module == nullptr ? nullptr : reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename Fn>
Fn OleaccFunction(const char* name) {
    // Each instantiation has its own static, so the library is requested once per function type
    // and never freed.
    static const HMODULE oleacc = LoadLibraryA("oleacc.dll");
    return LibraryFunction<Fn>(oleacc, name);
}

// Hands out a new BSTR that the caller must free. Empty text gives S_FALSE and a null string, the
// way to say that there is nothing to report.
HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    static const auto allocate = LibraryFunction<SysAllocStringLenFn>(LoadLibraryA("oleaut32.dll"), "SysAllocStringLen");
    if (allocate == nullptr) return E_OUTOFMEMORY;
    *out = allocate(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// Overwrites without releasing old contents: an out parameter may hold uninitialised memory.
void Clear(VARIANT* out) { *out = VARIANT{}; }  // VT_EMPTY

void SetI4(VARIANT* out, LONG value) {
    Clear(out);
    out->vt = VT_I4;
    out->lVal = value;
}

}  // namespace

// Child ids: CHILDID_SELF (0) the client area, 1..n the buttons of AccessibleButtons().
class ButtonAccessible : public IAccessible {
public:
    ButtonAccessible(HWND window, AccessibleButtonSource& source) : window_(window), source_(&source) {}

    // Afterwards Buttons() is empty, so any button id is rejected, while the object itself lives
    // on until its last Release.
    void Detach() { source_ = nullptr; }

    // IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because the object may be gone by the time it
        // is returned.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients use the interface's methods directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_POINTER;
        *parent = nullptr;
        const auto fromWindow = OleaccFunction<AccessibleObjectFromWindowFn>("AccessibleObjectFromWindow");
        // S_FALSE with a null parent means that there is none to give.
        if (fromWindow == nullptr || source_ == nullptr) return S_FALSE;
        // The client area's parent is the system's own object for the same window, so the handle
        // stays the same and only the object id differs.
        return fromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<long>(Buttons().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        // Button() also refuses CHILDID_SELF, so asking for the client itself as a child is an
        // invalid argument.
        if (!Button(child)) return E_INVALIDARG;
        return S_FALSE;  // a simple element, not an object of its own
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        // After Detach the name is empty, which ReturnText reports as S_FALSE.
        if (IsSelf(child)) return ReturnText(source_ ? source_->AccessibleWindowName() : L"", out);
        const auto button = Button(child);
        if (!button) return E_INVALIDARG;
        return ReturnText(button->name, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        // Neither the client nor a button has a value, but a bad id is still told apart from an
        // empty answer.
        if (!IsSelf(child) && !Button(child)) return E_INVALIDARG;
        return ReturnText(L"", out);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        if (IsSelf(child)) return ReturnText(L"", out);
        const auto button = Button(child);
        if (!button) return E_INVALIDARG;
        return ReturnText(button->description, out);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        if (IsSelf(child)) {
            SetI4(role, ROLE_SYSTEM_CLIENT);
            return S_OK;
        }
        if (!Button(child)) return E_INVALIDARG;
        SetI4(role, ROLE_SYSTEM_PUSHBUTTON);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        // Behind a dialog (the window is disabled then) nothing can be focused or pressed.
        const bool available = IsWindowEnabled(window_) != FALSE;
        // Unavailable replaces focusable, and applies to the client and its buttons alike, since
        // they share one window.
        LONG flags = available ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE;
        if (IsSelf(child)) {
            if (source_ && GetFocus() == window_) flags |= STATE_SYSTEM_FOCUSED;
        } else {
            const auto button = Button(child);
            if (!button) return E_INVALIDARG;
            if (button->focused) flags |= STATE_SYSTEM_FOCUSED;
            if (button->hot) flags |= STATE_SYSTEM_HOTTRACKED;
        }
        SetI4(state, flags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return ReturnText(L"", out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = -1;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override { return ReturnText(L"", out); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        // A button marked as focused counts only while the window itself has the keyboard focus.
        if (source_ == nullptr || GetFocus() != window_) return S_FALSE;
        const std::vector<AccessibleButton> buttons = Buttons();
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            if (buttons[index].focused) {
                // Child ids start at 1 because 0 is the client: index 0 becomes id 1.
                SetI4(out, static_cast<LONG>(index + 1));
                return S_OK;
            }
        }
        // The window has the focus but no button does, so the client area is the answer.
        SetI4(out, CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        if (IsSelf(child)) return ReturnText(L"", out);
        if (!Button(child)) return E_INVALIDARG;
        return ReturnText(L"Press", out);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        RECT bounds{};
        if (IsSelf(child)) {
            if (source_ == nullptr) return E_FAIL;
            GetClientRect(window_, &bounds);
        } else {
            const auto button = Button(child);
            if (!button) return E_INVALIDARG;
            bounds = button->bounds;
        }
        POINT origin{bounds.left, bounds.top};
        // Only the corner needs converting to screen coordinates; the size is taken from the
        // client rectangle.
        ClientToScreen(window_, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = bounds.right - bounds.left;
        *height = bounds.bottom - bounds.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        const long count = static_cast<long>(Buttons().size());
        // Zero stands for no target, and unsupported directions leave it so. The range check below
        // catches the ends too: with 3 buttons, next from 3 gives 4 and previous from 1 gives 0,
        // both S_FALSE. With no buttons, the first child is 1 > 0, also S_FALSE.
        long target = 0;
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) target = 1;
            if (direction == NAVDIR_LASTCHILD) target = count;
        } else {
            if (!Button(start)) return E_INVALIDARG;
            if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) target = start.lVal + 1;
            if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) target = start.lVal - 1;
        }
        if (target < 1 || target > count) return S_FALSE;
        SetI4(out, target);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        if (source_ == nullptr) return S_FALSE;
        POINT point{x, y};
        ScreenToClient(window_, &point);
        const std::vector<AccessibleButton> buttons = Buttons();
        // The test comes before the decrement, so 3 buttons are visited as 2, 1, 0 and the
        // unsigned index is not used after it wraps.
        for (std::size_t index = buttons.size(); index-- > 0;) {  // the later one lies on top
            if (PtInRect(&buttons[index].bounds, point)) {
                SetI4(out, static_cast<LONG>(index + 1));
                return S_OK;
            }
        }
        RECT client{};
        GetClientRect(window_, &client);
        // Inside the client area but on no button means the client itself; outside it there is no
        // hit.
        if (!PtInRect(&client, point)) return S_FALSE;
        SetI4(out, CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        // This also covers a detached object: without a source no id names a button, so source_ is
        // not null below.
        if (!Button(child)) return E_INVALIDARG;
        if (!IsWindowEnabled(window_)) return E_FAIL;  // a dialog is open: as for the mouse and keys
        // Child ids count from 1, the source's index from 0: id 1 presses button 0.
        source_->PressAccessibleButton(static_cast<int>(child.lVal - 1));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that outside code cannot delete the object or put it on the stack; it ends
    // through Release.
    virtual ~ButtonAccessible() = default;

    // The type is tested before lVal is read, as the union holds a LONG only for VT_I4.
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    std::vector<AccessibleButton> Buttons() const {
        return source_ == nullptr ? std::vector<AccessibleButton>{} : source_->AccessibleButtons();
    }

    // The button a child id names; none for the client itself or an id out of range.
    std::optional<AccessibleButton> Button(const VARIANT& child) const {
        if (child.vt != VT_I4 || child.lVal < 1) return std::nullopt;
        const std::vector<AccessibleButton> buttons = Buttons();
        if (static_cast<std::size_t>(child.lVal) > buttons.size()) return std::nullopt;
        // Returns a copy, because the list it comes from ends with this call.
        return buttons[static_cast<std::size_t>(child.lVal - 1)];
    }

    HWND window_;
    AccessibleButtonSource* source_;
    // The count starts at 1 for the creator, so WindowAccessibility owns a reference without
    // calling AddRef.
    LONG references_ = 1;
};

WindowAccessibility::WindowAccessibility(HWND window, AccessibleButtonSource& source)
    : window_(window), source_(source) {}

// Detach must come before Release: a client's reference can keep the object alive, and it would
// then call a source that no longer exists. Without a request there is no object and nothing to
// do.
WindowAccessibility::~WindowAccessibility() {
    if (object_ == nullptr) return;
    object_->Detach();
    object_->Release();
}

LRESULT WindowAccessibility::Answer(WPARAM wParam, LPARAM lParam) {
    // OBJID_CLIENT is a negative 32-bit value, 0xFFFFFFFC. In a 64-bit lParam it may arrive with
    // or without sign extension, so both sides are cut to 32 bits before comparing.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    const auto toLresult = OleaccFunction<LresultFromObjectFn>("LresultFromObject");
    if (toLresult == nullptr) return 0;
    // Created only once oleacc is known to work, then reused for later requests.
    if (object_ == nullptr) object_ = new ButtonAccessible(window_, source_);
    // The reference in object_ stays with the window, so the same object can answer again.
    return toLresult(__uuidof(IAccessible), wParam, object_);
}

void WindowAccessibility::AnnounceFocus(int index) const {
    // The child id uses the same numbering as get_accFocus: index 0 is announced as child 1. A
    // client can then ask about that id through the object from Answer.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window_, OBJID_CLIENT, index + 1);
}

}  // namespace autorun
