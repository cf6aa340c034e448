/*
 * Chooses faces the system has and owns the GDI fonts made from them. WindowFace and ResultFace
 * try their lists in order of preference and keep the answer for the life of the process. Font
 * holds one handle, which moves from object to object and is deleted once.
 */
#include "win32_view/fonts.h"

#include <initializer_list>
#include <utility>

namespace quorvane::win32_view {
namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

bool HasFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted{};
    // With this character set and a face name, the face is found whatever character sets it
    // covers.
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The first face of the list the system has; the first of all when it has
// none, which the system then substitutes.
std::wstring FirstPresent(std::initializer_list<const wchar_t*> faces) {
    const HDC dc = GetDC(nullptr);
    std::wstring chosen = *faces.begin();
    for (const wchar_t* face : faces) {
        if (HasFace(dc, face)) {
            chosen = face;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen;
}

}  // namespace

const std::wstring& WindowFace() {
    static const std::wstring face =
        FirstPresent({L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"VL PGothic", L"IPAPGothic",
                      L"Noto Sans CJK JP"});
    return face;
}

const std::wstring& ResultFace() {
    static const std::wstring face =
        FirstPresent({L"MS Gothic", L"VL Gothic", L"IPAGothic", L"Noto Sans Mono CJK JP"});
    return face;
}

Font::Font(const std::wstring& face, int pixelsAt96, UINT dpi, bool bold) {
    LOGFONTW font{};
    // A negative height is the character height, without the internal leading.
    font.lfHeight = -MulDiv(pixelsAt96, static_cast<int>(dpi), 96);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // Cuts a name that is too long for the fixed array and ends it with a null.
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    font_ = CreateFontIndirectW(&font);
}

Font::~Font() {
    if (font_) DeleteObject(font_);
}

// The source is left with a null handle, so its destructor deletes nothing.
Font::Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
    // Without this test, moving a font onto itself would delete its own handle.
    if (this != &other) {
        if (font_) DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

namespace {

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

}  // namespace

void SetFontOfTree(HWND window, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The enumeration reaches children of children too, so SetChildFont need not recurse.
    EnumChildWindows(window, SetChildFont, reinterpret_cast<LPARAM>(font));
}

}  // namespace quorvane::win32_view
