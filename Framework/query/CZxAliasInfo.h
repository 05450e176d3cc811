#pragma once
#include "CZxSourceFildInfo.h"

class SelectItem;

// A named output column of a view that stands for an expression. It owns the expression's
// tree; a copy holds its own clone of it.
class CZxAliasInfo : public CZxSourceFildInfo
{
public:
    CZxAliasInfo();
    // Copies the alias and expression texts and clones the expression; the first text is not
    // carried over.
    CZxAliasInfo(const CZxAliasInfo& other);
    CZxAliasInfo& operator=(const CZxAliasInfo&) = delete;
    ~CZxAliasInfo() override;

    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Aliases are never told apart by content.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    // An alias column has nothing to check: always correct.
    virtual ZxTypeErrors GetCorrectAll(int bCheckSelected);

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    const CString& GetAlias() const { return m_strAlias; }
    void SetAlias(const CString& strAlias) { m_strAlias = strAlias; }
    const CString& GetExpressionText() const { return m_strExpressionText; }
    void SetExpressionText(const CString& strText) { m_strExpressionText = strText; }
    SelectItem* GetExpression() const { return m_pExpression; }
    // Replaces (and deletes) the expression; takes ownership.
    void SetExpression(SelectItem* pExpression);

private:
    CString m_strText;
    CString m_strAlias;
    CString m_strExpressionText;
    SelectItem* m_pExpression = nullptr;
};
