/*
 * Builds a bare SELECT and FROM text out of the query's two item lists; no other clause is
 * rendered.
 */
#include "CTestQueryInfo.h"

#include "query/SelectItem.h"

CTestQueryInfo::CTestQueryInfo(const CTestQueryInfo& other, int bOnlySelected)
    : CZxQueryInfo(other, bOnlySelected)
{
}

DBTypes CTestQueryInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

CZxObjectInfo* CTestQueryInfo::Clone(int bOnlySelected) const
{
    return new CTestQueryInfo(*this, bOnlySelected);
}

CString CTestQueryInfo::BuildQuerySQL()
{
    // Comes before both lists are rendered, so that BuildList works on items whose names have been
    // resolved.
    ResolveNames();
    return u"SELECT " + BuildList(GetSelectList()) + u" FROM " + BuildList(GetFromList());
}

CString CTestQueryInfo::BuildList(const CList<SelectItem*>& list)
{
    CString strResult;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
    {
        // The comma depends on the text so far, not on the position: a and b give "a, b", and an
        // empty list gives empty text.
        if (!strResult.IsEmpty())
            strResult += u", ";
        strResult += list.GetNext(pos)->Build();
    }
    return strResult;
}
