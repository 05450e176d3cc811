/*
 * Renders one condition as text from its column, condition code and value.
 */
#include "CTestFilterItemInfo.h"

#include <array>

CString CTestFilterItemInfo::BuildQuery() const
{
    // Picked by condition code: code 3 gives <=, and a code outside 0 to 5 gives a question mark.
    static constexpr std::array<const char16_t*, 6> s_comparisons = {u"=", u"<>", u"<", u"<=", u">", u">="};
    const int nCondition = GetCondition();
    const char16_t* pszComparison =
        nCondition >= 0 && nCondition < static_cast<int>(s_comparisons.size()) ? s_comparisons[nCondition] : u"?";
    CString strQuery;
    // With a NULL value, every code but COND_EQUAL reads as IS NOT NULL, the rule
    // CTestFilterMatch::Satisfies also follows.
    if (GetValue()->IsNULL())
        strQuery.Format(u"\"%s\"%s", GetFieldID(), nCondition == COND_EQUAL ? u" IS NULL" : u" IS NOT NULL");
    else
        strQuery.Format(u"\"%s\" %s %s", GetFieldID(), pszComparison, GetValue()->GetWString());
    return strQuery;
}

CZxFilterItemInfo* CTestFilterItemInfo::Clone() const
{
    return new CTestFilterItemInfo(*this);
}
