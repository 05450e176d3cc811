#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// The wizard's header band: the current step's picture, title and description. Its view draws
// the picture from its top-left corner over the band and the two texts over it.
class CPmxWizardHeader
{
public:
    // 0: no picture.
    void SetBitmap(UINT nBitmapId) { m_nBitmapId = nBitmapId; }
    // Both texts by their string numbers.
    void SetTexts(UINT nTitleId, UINT nDescriptionId);

    UINT GetBitmap() const { return m_nBitmapId; }
    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetDescription() const { return m_strDescription; }

private:
    UINT m_nBitmapId = 0;
    // The view's form starts with these, as the header's statics are made.
    CString m_strTitle = u"GOOD";
    CString m_strDescription = u"GOOD";
};
