/*
 * Turns table metadata and a row filter into SQL text for one table; nothing here runs a
 * statement. The key positions are found once, in the constructor, and then shared by the page
 * order and by the WHERE clause of updates and deletes. Query, count and page take their FROM
 * clause from the same method, so they cover the same rows. Whoever runs the text must bind values
 * in the order of its marks: the written columns first, then the key values that are not NULL.
 */
#include "CZxDB2RowStatements.h"

#include "CZxDB2Exception.h"
#include "CZxDB2Table.h"
#include "CZxFilterInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

namespace
{
// A null filter counts as one without conditions, so callers need no check of their own.
BOOL HasConditions(const CZxFilterInfo* pFilter)
{
    return pFilter != nullptr && !pFilter->GetConditions().IsEmpty();
}

CString JoinMarks(int nCount)
{
    CString strMarks;
    for (int i = 0; i < nCount; ++i)
        strMarks += i == 0 ? u"?" : u",?";
    return strMarks;
}
} // namespace

CZxDB2RowStatements::CZxDB2RowStatements(CZxDB2Table& table) : m_table(table)
{
    FindKeyFields();
}

void CZxDB2RowStatements::FindKeyFields()
{
    CZxTableInfo* pInfo = m_table.GetTableInfo();
    if (pInfo == nullptr)
        return;
    const CZxIndexInfo* pKey = nullptr;
    for (POSITION pos = pInfo->GetIndexInfos().GetHeadPosition(); pos != nullptr;)
    {
        const CZxIndexInfo* pIndex = pInfo->GetIndexInfos().GetNext(pos);
        // An index without columns would leave the key empty, so the search passes over it to a
        // later one.
        if (pIndex == nullptr || pIndex->GetIndexFieldCount() == 0)
            continue;
        // A primary key ends the search even when a unique index was met before it.
        if (pIndex->GetPrimaryKey())
        {
            pKey = pIndex;
            break;
        }
        // The first unique index is only a candidate: the loop goes on, since a primary key may
        // still follow.
        if (pKey == nullptr && pIndex->GetUnique())
            pKey = pIndex;
    }
    if (pKey == nullptr)
        return;
    for (POSITION pos = pKey->GetIndexFieldInfos().GetHeadPosition(); pos != nullptr;)
    {
        const CZxIndexFieldInfo* pColumn = pKey->GetIndexFieldInfos().GetNext(pos);
        const int nField = pColumn != nullptr ? m_table.GetFieldIndexByName(pColumn->GetFieldName()) : -1;
        // The remaining columns alone could match several rows, so one unknown column discards the
        // whole key; no other index is tried.
        if (nField < 0)
        {
            m_keyFields.clear();
            return;
        }
        m_keyFields.push_back(nField);
    }
}

CString CZxDB2RowStatements::ColumnName(int nField)
{
    return CZxSqlText::QuoteName(m_table.GetFieldName(nField));
}

// Conditions win: a filter that has both conditions and an SQL text is read by its conditions.
BOOL CZxDB2RowStatements::UsesFilterText(const CZxFilterInfo* pFilter)
{
    return pFilter != nullptr && !HasConditions(pFilter) && pFilter->GetUseSQLQuery();
}

CString CZxDB2RowStatements::BuildFrom(const CZxFilterInfo* pFilter)
{
    if (HasConditions(pFilter))
        return u" FROM " + m_table.GetDB2TableName() + u" WHERE " + pFilter->BuildQuery();
    if (!UsesFilterText(pFilter))
        return u" FROM " + m_table.GetDB2TableName();
    CString strText = pFilter->GetSQLQuery();
    // The text goes between parentheses, where a closing semicolon would break the statement.
    // Blanks go first, so that a semicolon before them becomes the last character.
    strText.Trim();
    strText.TrimRight(u';');
    if (strText.IsEmpty())
    {
        CString strMessage;
        strMessage.Format(u"The row filter of table %s asks for its SQL text, which is empty.",
                          m_table.GetTableName().GetString());
        throw CZxDB2Exception(strMessage);
    }
    // The user's statement stands as written; the table's select list picks its columns.
    return u" FROM (" + strText + u") AS T";
}

CString CZxDB2RowStatements::BuildQuery(const CZxFilterInfo* pFilter, const CSort& sort)
{
    CString strSql = u"SELECT " + m_table.GetDB2TableFieldEnum() + BuildFrom(pFilter);
    // A position outside the table, such as the default -1, leaves the rows unsorted instead of
    // failing.
    if (sort.nField >= 0 && sort.nField < m_table.GetFieldCount())
        strSql += u" ORDER BY " + ColumnName(sort.nField) + (sort.bAscending ? u" ASC" : u" DESC");
    return strSql;
}

CString CZxDB2RowStatements::BuildCount(const CZxFilterInfo* pFilter)
{
    return u"SELECT count(*) AS ROW_COUNT" + BuildFrom(pFilter);
}

CString CZxDB2RowStatements::BuildPage(const CZxFilterInfo* pFilter, const CSort& sort, int nRows, LONGLONG nOffset)
{
    CString strSql = BuildQuery(pFilter, sort);
    // This must stay the same test as in BuildQuery: it tells whether ORDER BY is already in the
    // text.
    const BOOL bSorted = sort.nField >= 0 && sort.nField < m_table.GetFieldCount();
    CString strKey;
    for (int nField : m_keyFields)
    {
        if (bSorted && nField == sort.nField)
            continue;
        // With a sort on NAME and the key ID, the key part is a comma and ID; without a sort it
        // opens ORDER BY itself.
        strKey += (strKey.IsEmpty() && !bSorted ? u" ORDER BY " : u", ") + ColumnName(nField);
    }
    CString strLimit;
    strLimit.Format(u" LIMIT %d OFFSET %I64d", nRows, nOffset);
    return strSql + strKey + strLimit;
}

// Two columns and three rows give (?,?), (?,?), (?,?), so the value of column c in row r is
// parameter r * 2 + c, counted from 0.
CString CZxDB2RowStatements::BuildInsert(const std::vector<int>& fields, int nRows)
{
    CString strColumns;
    for (int nField : fields)
        strColumns += (strColumns.IsEmpty() ? u"" : u",") + ColumnName(nField);
    const CString strRow = u"(" + JoinMarks(static_cast<int>(fields.size())) + u")";
    CString strRows;
    for (int i = 0; i < nRows; ++i)
        strRows += (i == 0 ? u"" : u", ") + strRow;
    return u"INSERT INTO " + m_table.GetDB2TableName() + u" (" + strColumns + u") VALUES " + strRows;
}

// In SQL a comparison with NULL by = is not true for any row, hence IS NULL, which takes no mark
// and no parameter. Without key columns the condition is empty and the statement would reach every
// row, so callers must rule that out before running it.
CString CZxDB2RowStatements::BuildKeyCondition(const std::vector<BOOL>& nullKeys)
{
    CString strCondition;
    for (std::size_t i = 0; i < m_keyFields.size(); ++i)
    {
        const BOOL bNull = i < nullKeys.size() && nullKeys[i];
        strCondition += (i == 0 ? u" WHERE " : u" AND ") + ColumnName(m_keyFields[i]) + (bNull ? u" IS NULL" : u" = ?");
    }
    return strCondition;
}

CString CZxDB2RowStatements::BuildUpdate(const std::vector<int>& fields, const std::vector<BOOL>& nullKeys)
{
    CString strSet;
    for (int nField : fields)
        strSet += (strSet.IsEmpty() ? u" SET " : u", ") + ColumnName(nField) + u" = ?";
    return u"UPDATE " + m_table.GetDB2TableName() + strSet + BuildKeyCondition(nullKeys);
}

CString CZxDB2RowStatements::BuildDelete(const std::vector<BOOL>& nullKeys)
{
    return u"DELETE FROM " + m_table.GetDB2TableName() + BuildKeyCondition(nullKeys);
}

// The end is the value furthest along in the direction of counting: 41 for rows 1 to 41 counting
// up, -41 for rows -1 to -41 counting down.
CString CZxDB2RowStatements::BuildIdentityEnd(int nField, BOOL bCountsDown)
{
    return (bCountsDown ? u"SELECT MIN(" : u"SELECT MAX(") + ColumnName(nField) +
           (bCountsDown ? u") AS MIN_VALUE FROM " : u") AS MAX_VALUE FROM ") + m_table.GetDB2TableName();
}

// The next value is put into the text as it stands, so it must be a plain whole number.
CString CZxDB2RowStatements::BuildRestartIdentity(int nField, const CString& strNextValue)
{
    return u"ALTER TABLE " + m_table.GetDB2TableName() + u" ALTER COLUMN " + ColumnName(nField) + u" RESTART WITH " +
           strNextValue;
}
