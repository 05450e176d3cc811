#pragma once
#include <functional>

#include "gui/services/CPmxDeployment.h"
#include "CString.h"
#include "PlatformTypes.h"
#include "PmxColorRef.h"

class CPmxDialog;

// The logic of one link inside a dialog: its URL, its options, whether it is pressed, hovered
// or visited, the colour that follows from them, and the opening of its address through the
// owner's view, which never blocks: the desktop's opener reports later, and only then does the
// link count as visited or say why it could not be opened. The widget that shows it passes the
// mouse and keyboard on and repaints when told; the link keeps no widget, so it runs in tests.
class CPmxHyperLink
{
public:
    enum Option : DWORD
    {
        kUnderline = 0x01,
        kHoverColor = 0x02,
        kFitToText = 0x04,
        kOpenOnPress = 0x08,
        kFocusOnPress = 0x10,
        kNoHandCursor = 0x20,
        kNoPressedColor = 0x40,
    };
    static constexpr DWORD kDefaultOptions = kUnderline | kHoverColor | kFitToText | kFocusOnPress;

    static constexpr COLORREF kColorNormal = RGB(0, 0, 255);
    static constexpr COLORREF kColorVisited = RGB(128, 0, 128);
    static constexpr COLORREF kColorHover = RGB(255, 0, 0);
    static constexpr COLORREF kColorPressed = RGB(0, 0, 255);

    // A link whose URL is this text opens the installation's product page instead.
    static constexpr char16_t kReadMore[] = u"Read more...";

    // The owner outlives the link (the link is a member of its dialog).
    CPmxHyperLink(CPmxDialog& owner, UINT nId, const CPmxDeployment& deployment);
    CPmxHyperLink(const CPmxHyperLink&) = delete;
    CPmxHyperLink& operator=(const CPmxHyperLink&) = delete;

    UINT GetID() const { return m_nId; }
    DWORD GetOptions() const { return m_nOptions; }
    void SetOptions(DWORD nOptions);
    BOOL HasOption(DWORD nOption) const { return (m_nOptions & nOption) != 0; }

    // The address opened: the one set, else the control's text.
    CString GetURL() const;
    // Stores the address; a control without text shows it.
    void SetURL(const CString& strURL);

    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsVisited() const { return m_bVisited; }
    COLORREF GetColor() const;

    // --- the widget's events
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMousePress();
    // bOverLink: the button was let go over the link, as a click there needs.
    void OnMouseRelease(BOOL bOverLink);
    // A key typed on the focused link; TRUE when the link took it (Space opens).
    BOOL OnKey(int nKey);

    // Asks the owner's view to open the address; a dialog without a view opens nothing.
    void Open();
    // What the user is told when the opener ended with this code.
    static CString GetOpenFailureText(int nExitCode);
    // An address as a static's text, which would take a single "&" for a mnemonic.
    static CString AsStaticText(const CString& strAddress);

    // Called whenever what the link shows changes (colour, URL, options); the widget repaints.
    void SetRedraw(std::function<void()> fnRedraw) { m_fnRedraw = std::move(fnRedraw); }

private:
    void OnOpened(int nExitCode);
    void Redraw() const;

    CPmxDialog& m_owner;
    UINT m_nId;
    CPmxDeployment m_deployment;
    DWORD m_nOptions = kDefaultOptions;
    CString m_strURL;
    BOOL m_bPressed = FALSE;
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    std::function<void()> m_fnRedraw;
};
