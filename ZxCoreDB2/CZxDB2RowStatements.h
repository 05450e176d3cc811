#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CZxDB2Table;
class CZxFilterInfo;

// The row statements of one DB2 table, each with its reason. They are DB2's standard SQL
// (LIMIT/OFFSET, multi-row VALUES), so any engine of that SQL runs them alike. Names are
// delimited with their quotes doubled; values never enter the text: they travel as parameters.
class CZxDB2RowStatements
{
public:
    // A sort column at a position of the table, or none (-1).
    struct CSort
    {
        int nField = -1;
        BOOL bAscending = TRUE;
    };

    explicit CZxDB2RowStatements(CZxDB2Table& table);

    // The rows the recordset reads: the select list over the table restricted by the filter's
    // conditions, or over the filter's own SQL text as a derived table when it has no
    // conditions and asks for its text; ordered by the sort column when one is set.
    // A filter that asks for an SQL text it does not have throws: reading every row instead
    // would copy what the user meant to leave out.
    CString BuildQuery(const CZxFilterInfo* pFilter, const CSort& sort);
    // The number of those rows.
    CString BuildCount(const CZxFilterInfo* pFilter);
    // One page of them in a fixed order (the sort column, then the key), so that pages neither
    // overlap nor leave rows out. A table without a key has no such order: its page follows the
    // sort column alone, or the server's order, which only a single range may rely on.
    CString BuildPage(const CZxFilterInfo* pFilter, const CSort& sort, int nRows, LONGLONG nOffset);
    // Whether the filter's SQL text makes the rows (rather than its conditions or nothing).
    static BOOL UsesFilterText(const CZxFilterInfo* pFilter);

    // Positions of the columns that identify a row: the primary key's, else those of the first
    // unique index; empty when the table has neither (or names a column it lacks).
    const std::vector<int>& GetKeyFields() const { return m_keyFields; }

    // INSERT of nRows rows of the columns at these positions, one "?" per value, row after row.
    CString BuildInsert(const std::vector<int>& fields, int nRows);
    // UPDATE of the columns at these positions of the one row the key finds; a key column whose
    // value is NULL is matched with IS NULL (nullKeys: one flag per key column).
    CString BuildUpdate(const std::vector<int>& fields, const std::vector<BOOL>& nullKeys);
    // DELETE of the one row the key finds, NULL key values as for BuildUpdate.
    CString BuildDelete(const std::vector<BOOL>& nullKeys);
    // The highest value of an identity column (the lowest, for one that counts down), and the
    // restart of its numbering after it, so that keys DB2 generates later do not collide with the
    // rows written with their own keys.
    CString BuildIdentityEnd(int nField, BOOL bCountsDown);
    CString BuildRestartIdentity(int nField, const CString& strNextValue);

private:
    CString ColumnName(int nField);
    CString BuildFrom(const CZxFilterInfo* pFilter);
    CString BuildKeyCondition(const std::vector<BOOL>& nullKeys);
    void FindKeyFields();

    CZxDB2Table& m_table;
    std::vector<int> m_keyFields;
};
