#pragma once
#include <optional>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// The chunk size slider of the table options dialogs with its value text. The slider moves in
// steps of 10 000 within 40 000 to 1 000 000; an applied position (a release, a key or page
// move) is taken down to its step and stored once: the same position applied again stores
// nothing. The last value taken is set again at each load, since one dialog shows one table
// after another.
class CPmxChunkSlider
{
public:
    static constexpr int kMin = 40000;
    static constexpr int kMax = 1000000;
    static constexpr int kStep = 10000;

    CPmxChunkSlider(UINT nSliderId, UINT nTextId) : m_nSliderId(nSliderId), m_nTextId(nTextId) {}

    // Shows nValue (outside the range at the nearer end) and takes it as the last value, so
    // that nothing is stored before the user applies a position.
    void Load(CPmxDialog& dialog, int nValue);
    // The value to store for the slider's position, shown on it and in the text; nothing when
    // the position is the last value taken.
    std::optional<int> Apply(CPmxDialog& dialog);
    // In thousands with blank-separated groups: "40 000", "1 000 000".
    static CString Format(int nValue);

private:
    void Show(CPmxDialog& dialog, int nValue) const;

    UINT m_nSliderId;
    UINT m_nTextId;
    int m_nLast = 0;
};
