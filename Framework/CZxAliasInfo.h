#pragma once
#include "CZxSourceFildInfo.h"

// A named output column of a view that stands for an expression.
class CZxAliasInfo : public CZxSourceFildInfo
{
public:
    CZxAliasInfo();
    CZxAliasInfo(const CZxAliasInfo& other);
    ~CZxAliasInfo() override;

    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Aliases are never told apart by content.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    const CString& GetAlias() const { return m_strAlias; }
    void SetAlias(const CString& strAlias) { m_strAlias = strAlias; }
    const CString& GetExpressionText() const { return m_strExpressionText; }
    void SetExpressionText(const CString& strText) { m_strExpressionText = strText; }

private:
    CString m_strAlias;
    CString m_strExpressionText;
};
