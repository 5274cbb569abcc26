/*
 * Serves a window's node tree to accessibility clients as COM objects and raises focus events for
 * it. WindowAccessibility::Answer turns a client's request into a ReaderAccessible, for the root
 * or for the list, and both kinds share one ReaderLink. Calls that need the tree get a fresh copy
 * through Read, then turn the client's child id into a node through Child or Node. When
 * WindowAccessibility is destroyed it clears the link's source; objects that clients still hold
 * then find no node and answer with an error or an empty result.
 */
#include "ui/win32/reader_accessible.h"

#include <oleacc.h>

#include <optional>
#include <string>

#include "platform/text/codepage.h"

namespace autorun {

namespace {

using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AccessibleObjectFromWindowFn = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
using SysAllocStringLenFn = BSTR(WINAPI*)(const OLECHAR*, UINT);

// The accessibility libraries are loaded when a client first asks: most runs have none, and
// start-up need not load them. Each stays loaded for the rest of the process.
template <typename Fn>
Fn LibraryFunction(HMODULE module, const char* name) {
    // The step through void* avoids compiler warnings about casting between unlike function types.
    // A missing module or export gives null, so callers must test the result before calling it.
    return module == nullptr ? nullptr : reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The static handle exists once for each Fn type, so each kind of function asked for loads the
// library once more; that only raises its reference count.
template <typename Fn>
Fn OleaccFunction(const char* name) {
    static const HMODULE oleacc = LoadLibraryA("oleacc.dll");
    return LibraryFunction<Fn>(oleacc, name);
}

// Hands out a new BSTR that the client must free. Empty text gives S_FALSE with a null string, the
// MSAA way of saying that the element has no such property.
HRESULT ReturnText(const std::string& utf8, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (utf8.empty()) return S_FALSE;
    const std::u16string text = Utf8ToUtf16(utf8);
    static const auto allocate =
        LibraryFunction<SysAllocStringLenFn>(LoadLibraryA("oleaut32.dll"), "SysAllocStringLen");
    // A missing library or function is reported the same way as a failed allocation.
    if (allocate == nullptr) return E_OUTOFMEMORY;
    *out = allocate(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

void Clear(VARIANT* out) { *out = VARIANT{}; }  // VT_EMPTY

void SetI4(VARIANT* out, LONG value) {
    Clear(out);
    out->vt = VT_I4;
    out->lVal = value;
}

// Takes no reference of its own: the one the caller holds passes to the client along with the
// VARIANT, so the caller must not release the object afterwards.
void SetDispatch(VARIANT* out, IDispatch* object) {
    Clear(out);
    out->vt = VT_DISPATCH;
    out->pdispVal = object;
}

LONG RoleOf(ReaderRole role) {
    switch (role) {
        case ReaderRole::Window: return ROLE_SYSTEM_CLIENT;  // the system's window object holds it
        case ReaderRole::Dialog: return ROLE_SYSTEM_DIALOG;
        case ReaderRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
        case ReaderRole::List: return ROLE_SYSTEM_LIST;
        case ReaderRole::ListItem: return ROLE_SYSTEM_LISTITEM;
        case ReaderRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    }
    // Reached only by a value outside the enumerators.
    return ROLE_SYSTEM_CLIENT;
}

// An unavailable node reports that state alone, whatever else is set on it. Otherwise the flags
// add up: a focused, ticked row gives FOCUSABLE, if it is marked so, with FOCUSED, CHECKED and
// SELECTABLE.
LONG StateOf(const ReaderNode& node) {
    if (node.unavailable) return STATE_SYSTEM_UNAVAILABLE;
    LONG flags = 0;
    if (node.focusable) flags |= STATE_SYSTEM_FOCUSABLE;
    if (node.focused) flags |= STATE_SYSTEM_FOCUSED;
    if (node.hot) flags |= STATE_SYSTEM_HOTTRACKED;
    if (node.checked) flags |= STATE_SYSTEM_CHECKED;
    if (node.role == ReaderRole::ListItem) flags |= STATE_SYSTEM_SELECTABLE;
    if (node.selected) flags |= STATE_SYSTEM_SELECTED;
    if (node.role == ReaderRole::StaticText) flags |= STATE_SYSTEM_READONLY;
    return flags;
}

// The index of the tree's List node among the root's children.
std::optional<int> ListIndex(const ReaderNode& root) {
    for (int index = 0; index < static_cast<int>(root.children.size()); ++index) {
        if (root.children[static_cast<std::size_t>(index)].role == ReaderRole::List) return index;
    }
    return std::nullopt;
}

}  // namespace

// Shared by the window and every object handed out; source is null once the window has gone.
struct ReaderLink {
    HWND window = nullptr;
    // Null until SetListWindow is called; the list's object then has no window to report a place
    // for.
    HWND list = nullptr;
    ReaderSource* source = nullptr;
    // Holds one reference to the root object, which in turn shares this link. ~WindowAccessibility
    // has to release it, or the two would keep each other alive.
    IAccessible* rootObject = nullptr;
};

// One object of the tree: the root (the window's client area) or the list. Child ids:
// CHILDID_SELF the node itself, 1..n its children.
class ReaderAccessible : public IAccessible {
public:
    ReaderAccessible(std::shared_ptr<ReaderLink> link, bool list) : link_(std::move(link)), list_(list) {}

    // IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // All three ids get the same pointer, as COM requires for IUnknown so that clients can
        // compare identities.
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
        // The count is kept in a local because the members are gone after the delete.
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
        // Root and list alike name the system's object for their own window as the parent, so the
        // list's parent is not the root object directly.
        const HWND window = Window();
        if (fromWindow == nullptr || window == nullptr) return S_FALSE;
        return fromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        if (count == nullptr) return E_POINTER;
        const Tree tree = Read();
        *count = tree.node == nullptr ? 0 : static_cast<long>(tree.node->children.size());
        return S_OK;
    }
    // Looks up with Child and not Node, so CHILDID_SELF is refused with E_INVALIDARG. S_FALSE with
    // a null object tells the client to keep using this object together with the child id.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const Tree tree = Read();
        const ReaderNode* node = Child(tree, child);
        if (node == nullptr) return E_INVALIDARG;
        if (node->role != ReaderRole::List || list_) return S_FALSE;  // a simple element
        *out = ListObject();
        return *out == nullptr ? S_FALSE : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const ReaderNode& node) { return node.name; });
    }
    // No node has a value, yet the child id is still checked, so a wrong id gives E_INVALIDARG and
    // not S_FALSE.
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const ReaderNode&) { return std::string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, [](const ReaderNode& node) { return node.description; });
    }
    // An unavailable node names no action, in keeping with accDoDefaultAction, which refuses to
    // run one.
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(child, out,
                    [](const ReaderNode& node) { return node.unavailable ? std::string() : node.defaultAction; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        Clear(role);
        const Tree tree = Read();
        const ReaderNode* node = Node(tree, child);
        if (node == nullptr) return E_INVALIDARG;
        SetI4(role, RoleOf(node->role));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_POINTER;
        Clear(state);
        const Tree tree = Read();
        const ReaderNode* node = Node(tree, child);
        if (node == nullptr) return E_INVALIDARG;
        LONG flags = StateOf(*node);
        // The object itself is focused while its window has the system's focus.
        if (IsSelf(child) && !node->unavailable && GetFocus() == Window()) flags |= STATE_SYSTEM_FOCUSED;
        SetI4(state, flags);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return ReturnText("", out); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = -1;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override { return ReturnText("", out); }
    // The path holds child indexes starting below this object's node. If the root's path is {2, 4}
    // and child 2 is the List, the client gets the list's object; asked in turn, that object finds
    // the row at index 4 and answers child id 5.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        const Tree tree = Read();
        if (tree.node == nullptr) return S_FALSE;
        const std::optional<std::vector<int>> path = FocusedReaderPath(*tree.node);
        if (!path) {
            // With no focused node, the object itself counts as focused only while its window has
            // the system's focus.
            if (GetFocus() != Window()) return S_FALSE;
            SetI4(out, CHILDID_SELF);
            return S_OK;
        }
        const ReaderNode& child = tree.node->children[static_cast<std::size_t>(path->front())];
        if (child.role == ReaderRole::List && !list_) {
            IDispatch* list = ListObject();
            if (list != nullptr) {
                SetDispatch(out, list);
                return S_OK;
            }
        }
        // Also reached for the List when no object could be had for it; the client then gets its
        // plain child id.
        SetI4(out, path->front() + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        const Tree tree = Read();
        if (tree.node == nullptr) return S_FALSE;
        // Reports the first selected child only.
        for (std::size_t index = 0; index < tree.node->children.size(); ++index) {
            if (tree.node->children[index].selected) {
                SetI4(out, static_cast<LONG>(index + 1));
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    // Answers in screen coordinates, with a size in place of the far corner: bounds of 10, 20,
    // 110, 50 give the screen position of (10, 20), a width of 100 and a height of 30. A child's
    // bounds count from the client area of this object's window, which for rows is the list's.
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
        const Tree tree = Read();
        const HWND window = Window();
        if (Node(tree, child) == nullptr || window == nullptr) return E_INVALIDARG;
        RECT bounds{};
        if (IsSelf(child)) {
            GetClientRect(window, &bounds);
        } else {
            // Child cannot return null here: Node has already accepted this id, and for anything
            // but the object itself Node is Child.
            const ReaderBounds& own = Child(tree, child)->bounds;
            bounds = RECT{own.left, own.top, own.right, own.bottom};
        }
        POINT origin{bounds.left, bounds.top};
        ClientToScreen(window, &origin);
        *left = origin.x;
        *top = origin.y;
        *width = bounds.right - bounds.left;
        *height = bounds.bottom - bounds.top;
        return S_OK;
    }
    // Works on child ids, where a target of 0 means nowhere to go. With three children,
    // NAVDIR_NEXT from 3 makes 4 and gives S_FALSE, as does NAVDIR_PREVIOUS from 1. Directions not
    // handled here leave 0, and so does NAVDIR_LASTCHILD on a node without children.
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* out) override {
        if (out == nullptr) return E_POINTER;
        Clear(out);
        const Tree tree = Read();
        if (Node(tree, start) == nullptr) return E_INVALIDARG;
        const long count = static_cast<long>(tree.node->children.size());
        long target = 0;
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) target = 1;
            if (direction == NAVDIR_LASTCHILD) target = count;
        } else {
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
        const Tree tree = Read();
        const HWND window = Window();
        if (tree.node == nullptr || window == nullptr) return S_FALSE;
        POINT point{x, y};
        // The client passes screen coordinates, while the children's bounds are relative to the
        // window's client area.
        ScreenToClient(window, &point);
        const std::vector<ReaderNode>& children = tree.node->children;
        for (std::size_t index = children.size(); index-- > 0;) {  // the later one lies on top
            const ReaderBounds& b = children[index].bounds;
            const RECT bounds{b.left, b.top, b.right, b.bottom};
            if (!PtInRect(&bounds, point)) continue;
            // From the root, a hit on the List is answered with its object, so that the client can
            // go on to ask that for the row. Within the list itself the hit is a plain child id.
            IDispatch* list = children[index].role == ReaderRole::List && !list_ ? ListObject() : nullptr;
            if (list != nullptr) {
                SetDispatch(out, list);
            } else {
                SetI4(out, static_cast<LONG>(index + 1));
            }
            return S_OK;
        }
        // No child lies under the point: it belongs to the object itself if inside the client
        // area, and to nothing otherwise.
        RECT client{};
        GetClientRect(window, &client);
        if (!PtInRect(&client, point)) return S_FALSE;
        SetI4(out, CHILDID_SELF);
        return S_OK;
    }
    // Acts on children only; CHILDID_SELF gives E_INVALIDARG. S_OK says that the press was handed
    // to the source, not that the action has finished.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const Tree tree = Read();
        const ReaderNode* node = Child(tree, child);
        if (node == nullptr) return E_INVALIDARG;
        // Behind an open dialog (the window is disabled then) nothing acts, as for the mouse and keys.
        if (node->unavailable || node->defaultAction.empty() || !node->target) return E_FAIL;
        if (!IsWindowEnabled(link_->window) || link_->source == nullptr) return E_FAIL;
        link_->source->ReaderPress(*node);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The tree as read for one call, and this object's node in it (null: gone).
    struct Tree {
        // `node` points into this tree, so it must not be used after the Tree that holds it has
        // gone.
        ReaderNode root;
        const ReaderNode* node = nullptr;
    };

    // Private, so that outside code cannot delete an object that clients may still hold; Release
    // does it when the last reference goes.
    virtual ~ReaderAccessible() = default;

    // The type is tested as well, so a VARIANT of any other type names neither the object nor a
    // child.
    static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    // Null once the source has been cleared, even though the link still holds the old handles, and
    // null for a list that has no window.
    HWND Window() const {
        if (link_->source == nullptr) return nullptr;
        return list_ ? link_->list : link_->window;
    }

    // The list's object looks for its node anew in each tree, because the list's position may
    // change or the tree may have no List; in that case, as after the source has gone, `node` is
    // null.
    Tree Read() const {
        Tree tree;
        if (link_->source == nullptr) return tree;
        tree.root = link_->source->ReaderTree();
        tree.node = &tree.root;
        if (list_) {
            const std::optional<int> index = ListIndex(tree.root);
            tree.node = index ? &tree.root.children[static_cast<std::size_t>(*index)] : nullptr;
        }
        return tree;
    }

    // The child a child id names; none for the object itself or an id out of range.
    static const ReaderNode* Child(const Tree& tree, const VARIANT& child) {
        // Ids count from 1, so id 3 names children[2]. Values below 1 are turned away before the
        // cast to an unsigned type, where a negative one would become huge.
        if (tree.node == nullptr || child.vt != VT_I4 || child.lVal < 1) return nullptr;
        if (static_cast<std::size_t>(child.lVal) > tree.node->children.size()) return nullptr;
        return &tree.node->children[static_cast<std::size_t>(child.lVal - 1)];
    }

    // The object itself or one of its children.
    static const ReaderNode* Node(const Tree& tree, const VARIANT& child) {
        return IsSelf(child) ? tree.node : Child(tree, child);
    }

    // Shared by the getters that return text: `field` picks the string from the node, and the
    // output is nulled before anything can fail.
    template <typename Field>
    HRESULT Text(const VARIANT& child, BSTR* out, Field field) const {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        const Tree tree = Read();
        const ReaderNode* node = Node(tree, child);
        if (node == nullptr) return E_INVALIDARG;
        return ReturnText(field(*node), out);
    }

    // The list's object, through its window where it has one (so that clients meet the same
    // object as through the list's events).
    IDispatch* ListObject() const {
        // Either way the caller receives one reference to pass on or release: the one the system
        // call adds, or the one a new object starts with.
        IDispatch* object = nullptr;
        const auto fromWindow = OleaccFunction<AccessibleObjectFromWindowFn>("AccessibleObjectFromWindow");
        if (link_->list != nullptr && fromWindow != nullptr &&
            SUCCEEDED(fromWindow(link_->list, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IDispatch),
                                 reinterpret_cast<void**>(&object)))) {
            return object;
        }
        return new ReaderAccessible(link_, true);
    }

    std::shared_ptr<ReaderLink> link_;
    bool list_;
    // Starts at one for whoever creates the object, who must release it or pass it on.
    LONG references_ = 1;
};

// The source is kept by address, so it must outlive this object.
WindowAccessibility::WindowAccessibility(HWND window, ReaderSource& source) : link_(std::make_shared<ReaderLink>()) {
    link_->window = window;
    link_->source = &source;
}

WindowAccessibility::~WindowAccessibility() {
    // The source is cleared before the release, since clients may hold further references to the
    // root or to list objects. Those keep the link alive through their shared pointer and find the
    // source null.
    link_->source = nullptr;
    if (link_->rootObject != nullptr) link_->rootObject->Release();
    link_->rootObject = nullptr;
}

void WindowAccessibility::SetListWindow(HWND list) { link_->list = list; }

LRESULT WindowAccessibility::Answer(WPARAM wParam, LPARAM lParam, bool list) {
    // Object ids are 32-bit and OBJID_CLIENT is -4. In a 64-bit lParam the upper half may or may
    // not carry the sign, so only the lower 32 bits are compared.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    const auto toLresult = OleaccFunction<LresultFromObjectFn>("LresultFromObject");
    if (toLresult == nullptr) return 0;
    if (list) {
        auto* object = new ReaderAccessible(link_, true);
        const LRESULT answer = toLresult(__uuidof(IAccessible), wParam, object);
        // LresultFromObject takes its own reference for the client, so the creator's is dropped
        // here; if the call failed, this destroys the object.
        object->Release();
        return answer;
    }
    // Made at the first request and kept, so later requests for the window's client area meet the
    // same root object.
    if (link_->rootObject == nullptr) link_->rootObject = new ReaderAccessible(link_, false);
    return toLresult(__uuidof(IAccessible), wParam, link_->rootObject);
}

// The ids sent must match those ReaderAccessible answers to, because a client uses them to fetch
// the element behind the event.
void WindowAccessibility::AnnounceFocus() const {
    if (link_->source == nullptr) return;
    const ReaderNode root = link_->source->ReaderTree();
    const std::optional<std::vector<int>> path = FocusedReaderPath(root);
    if (!path) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, link_->window, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    const ReaderNode& child = root.children[static_cast<std::size_t>(path->front())];
    if (child.role == ReaderRole::List && link_->list != nullptr) {
        // With the List at index 3, a path of {3, 1} is announced on the list's window as child id
        // 2; a path of just {3} means the list itself.
        const LONG row = path->size() > 1 ? (*path)[1] + 1 : CHILDID_SELF;
        NotifyWinEvent(EVENT_OBJECT_FOCUS, link_->list, OBJID_CLIENT, row);
        return;
    }
    // Also used for the List while it has no window of its own; a path of {4} is announced as
    // child id 5.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, link_->window, OBJID_CLIENT, path->front() + 1);
}

}  // namespace autorun
