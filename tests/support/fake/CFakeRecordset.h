#pragma once
#include <memory>
#include <vector>

#include "CZxFilterInfo.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"

class CFakeTableHandle;

// Rows of a fake table. Reading: the rows that pass the filter, in key order (primary key, else
// first unique index, else as stored), from the first row of the range for as many rows as the
// range holds (the whole table without one), a page at a time as GetNextRecordset loads it.
// The rows are taken when the first page is read, as a static cursor does; GetNextRecordset with
// another filter runs the query again. Writing: a new row (AddNew, SetFieldValue, Update), the
// current row edited or deleted, or the bulk rows handed over (SetBulkRows, Update); every
// write goes through the table's triggers.
class CFakeRecordset : public CZxRecordset
{
public:
    CFakeRecordset(CFakeTableHandle& table, const CZxFilterInfo* pFilter, long nRangeStart, int nRangeSize);

    long GetRecordCount() override;
    int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int bFetch) override;
    int SetSort(const CString& /*strFieldName*/, int /*bAscending*/) override { return FALSE; }
    int SetSort(int /*nFieldIndex*/, int /*bAscending*/) override { return FALSE; }
    int GetFieldCount() override;
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    int GetEOF() override;
    int Edit() override;
    int IsEditMode() override { return m_nMode == 1; }
    int DeleteRecord() override;
    int AddNew() override;
    int AddBulk(CZxVariant* pRow) override;
    int Update(int bWrite) override;
    CZxVariant* GetFieldValue(const CString& strFieldName) override;
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) override;
    int SetFieldValue(int nFieldIndex, CZxVariant* pValue) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;
    CString getDiffQuery(QUERY_TYPE /*nType*/) override { return CString(); }
    void RefreshRecordset() override;
    void SetQuantizationParameters(unsigned int nMaxQuant) override;

private:
    // The range's rows in key order, read under the lock.
    std::vector<std::vector<CZxVariant>> ReadRange();

    void Write(const std::vector<CZxVariant>* pOld, const std::vector<CZxVariant>* pNew);

    CFakeTableHandle& m_table;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    CString m_strFilterText;
    bool m_bQueried = false;
    std::vector<std::vector<CZxVariant>> m_rows;   // the query's rows, taken at its first page
    long m_nRangeStart;
    int m_nRangeSize;
    long m_nNextRow = 0;    // first row of the range not loaded yet
    std::vector<std::vector<CZxVariant>> m_page;
    std::size_t m_nCurrent = 0;
    int m_nMode = 0;
    std::vector<CZxVariant> m_pending;
    std::vector<CZxVariant> m_original;   // the edited row as read
};
