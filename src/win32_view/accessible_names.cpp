/*
 * Attaches a name and a component name to a window and serves them to accessibility clients. One
 * heap-allocated Names per control is reached in two ways: as the data of a window subclass, which
 * answers WM_GETOBJECT with a wrapper around the system's accessible object, and as a window
 * property, through which names are updated, read back and searched for. It lives from the first
 * SetAccessibleNames until the control's WM_NCDESTROY, where both ways to it are removed before it
 * is freed.
 */
#include "win32_view/accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

// IID_IAccessible of the import library names no data that can be linked
// statically; __uuidof(IAccessible) is the identifier itself.

#include <memory>

#include "platform/wide_text.h"

namespace quorvane::win32_view {
namespace {

// A subclass is identified by its procedure and this id together, so setting and removing must
// pass the same pair.
constexpr UINT_PTR kSubclassId = 0x5156;  // "QV"
// The window property that holds a control's names.
constexpr wchar_t kNamesProperty[] = L"quorvane.names";

struct Names {
    std::wstring name;
    std::wstring component;
};

// The system's accessible object of a control, with our name and description.
class NamedAccessible final : public IAccessible {
  public:
    // Takes over the caller's reference to inner, which is why there is no AddRef here, and copies
    // the names, so that a client may keep the object after the control and its Names are gone.
    NamedAccessible(IAccessible* inner, const Names& names) : inner_(inner), names_(names) {
        // Handed over within the process as it is, as the system's own object
        // is; to another process through COM's standard way for IAccessible.
        CoCreateFreeThreadedMarshaler(static_cast<IAccessible*>(this), &marshaler_);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // All three interfaces give the same pointer, as COM tells objects apart by their
        // IUnknown.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // What the system's object offers besides, the enumeration of its
        // children and the window it stands for, it answers itself.
        if (iid == IID_IEnumVARIANT || iid == IID_IOleWindow)
            return inner_->QueryInterface(iid, out);
        // Without a marshaler the request is refused below, and COM falls back to its standard
        // marshalling.
        if (iid == IID_IMarshal && marshaler_) return marshaler_->QueryInterface(iid, out);
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const long left = --references_;
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return inner_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return inner_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return inner_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return inner_->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: the name and description of the control itself are ours.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // An empty name, or a child id other than the control itself, is left to the system's
        // object. A list box asked for its item 3 thus still answers with that item's text.
        if (IsSelf(child) && !names_.name.empty()) return Text(names_.name, name);
        return inner_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && !names_.component.empty()) return Text(names_.component, description);
        return inner_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return inner_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return inner_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        return inner_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return inner_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return inner_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return inner_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return inner_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return inner_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return inner_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return inner_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return inner_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return inner_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return inner_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return inner_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return inner_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return inner_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return inner_->accDoDefaultAction(child);
    }
    // Goes to the system's object and leaves names_ alone, so a name we hold is still the one
    // get_accName gives.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return inner_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return inner_->put_accValue(child, value);
    }

  private:
    // Private, so that the object can be neither deleted from outside nor placed on the stack; it
    // goes only through Release.
    ~NamedAccessible() {
        if (marshaler_) marshaler_->Release();
        inner_->Release();
    }

    // MSAA passes the object itself as the integer CHILDID_SELF, which is 0, and simple children
    // as positive numbers.
    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // The caller owns the string and frees it with SysFreeString, so each call makes a new one.
    static HRESULT Text(const std::wstring& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // An owned reference, released in the destructor.
    IAccessible* inner_;
    IUnknown* marshaler_ = nullptr;
    Names names_;
    long references_ = 1;
};

// Window procedure of the subclass; data is the Names pointer given to SetWindowSubclass. When the
// system's object cannot be created, the message goes on to the default handling, and the control
// is read without our names.
LRESULT CALLBACK AnswerGetObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR data) {
    auto* names = reinterpret_cast<Names*>(data);
    // The object id is a negative 32-bit number (OBJID_CLIENT is -4), so lParam is cut to 32 bits
    // before comparing, whether or not it arrives sign-extended in 64 bits.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* inner = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&inner)))) {
            auto* named = new NamedAccessible(inner, *names);
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, named);
            // Gives up the reference from creation; what the client needs is held through the
            // result of LresultFromObject.
            named->Release();
            return result;
        }
    }
    // The last message a window gets, hence the place to free the names. The property goes before
    // the delete, so that ComponentName cannot read a freed pointer.
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, AnswerGetObject, kSubclassId);
        RemovePropW(window, kNamesProperty);
        delete names;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void SetAccessibleNames(HWND control, const std::wstring& name, std::string_view component) {
    // A control named before keeps its Names object and only the contents change, because the
    // subclass holds the same pointer. Accessible objects already handed out keep their old
    // copies.
    if (auto* names = static_cast<Names*>(GetPropW(control, kNamesProperty))) {
        *names = {name, win32::Wide(component)};
        return;
    }
    // The unique_ptr owns the names until the subclass is in place; if that fails they are freed
    // here and the control stays unnamed.
    auto names = std::make_unique<Names>(Names{name, win32::Wide(component)});
    if (!SetWindowSubclass(control, AnswerGetObject, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(names.get())))
        return;
    // From here on the WM_NCDESTROY branch owns the names.
    SetPropW(control, kNamesProperty, names.release());
}

std::wstring ComponentName(HWND control) {
    const auto* names = static_cast<const Names*>(GetPropW(control, kNamesProperty));
    return names ? names->component : std::wstring();
}

namespace {

// Carries the wanted name into the enumeration and the window out of it. The view need only last
// for the call, as EnumChildWindows returns after the last callback.
struct Search {
    std::wstring_view component;
    HWND found = nullptr;
};

BOOL CALLBACK LookAt(HWND window, LPARAM searchPointer) {
    auto* search = reinterpret_cast<Search*>(searchPointer);
    // A window without names gives an empty string, so a non-empty component passes it by. TRUE
    // goes on to the next window, FALSE ends the enumeration at the first match.
    if (ComponentName(window) != search->component) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindComponent(HWND top, std::wstring_view component) {
    // EnumChildWindows visits descendants at every depth but not top itself, so top is tested
    // first. The result is null when nothing matches.
    if (ComponentName(top) == component) return top;
    Search search{component};
    EnumChildWindows(top, LookAt, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace quorvane::win32_view
