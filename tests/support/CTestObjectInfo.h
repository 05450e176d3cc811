#pragma once
#include <optional>

#include "CZxObjectInfo.h"

// A concrete metadata object: a name limit and a computed correctness code can be given, as a
// backend's class would compute them, and the target type text can be set directly.
class CTestObjectInfo : public CZxObjectInfo
{
public:
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetMaxNameLength() const override;

    void SetMaxNameLength(int nMaxNameLength) { m_nMaxNameLength = nMaxNameLength; }
    void SetComputedCorrect(int nCorrect) { m_nComputedCorrect = nCorrect; }
    void SetTypeMappedStringText(const CString& strText) { m_strTypeMappedString = strText; }

private:
    int m_nMaxNameLength = -1;
    std::optional<int> m_nComputedCorrect;
};
