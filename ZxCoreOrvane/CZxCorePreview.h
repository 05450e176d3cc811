#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxFilterInfo;
class CZxRecordset;
class CZxTable;
class CZxTableSet;

// One page of preview rows: the cell texts of the rows from nStart on, or the server's message
// when the page could not be read.
struct CZxCorePreviewPage
{
    long nStart = 0;
    std::vector<std::vector<CString>> rows;
    BOOL bFailed = FALSE;
    CString strError;
};

// The rows a row filter's statement gives, read from the source before the run: the
// connection, table set, table and recordset of the source kind, made through g_ClassFactory,
// so that the preview reads exactly as the run's copy will. The statement is read as the
// backends apply a filter's text, inside a derived table, through a copy of the filter that
// holds the statement only; one that is not one statement is refused before anything is
// sent. Every page, the first one too, is one range of rows read through the recordset's Create
// with a start and CZxRecordset::DEFAULT_PAGE_SIZE, so that a large table is never read
// whole. Cells are texts (binary values and NULL empty). One thread uses a preview at a time:
// the requests of CZxCoreInfo take its lock.
class CZxCorePreview
{
public:
    CZxCorePreview();
    CZxCorePreview(const CZxCorePreview&) = delete;
    CZxCorePreview& operator=(const CZxCorePreview&) = delete;
    // Releases the objects, on whichever thread ends the preview.
    ~CZxCorePreview();

    // Makes the four objects for the statement over the table, counts its rows and reads the
    // first page. The backend's exception passes on; the objects made are released then.
    void Open(CZxDatabaseConnectionInfo* pSource, const CString& strTable, const CZxFilterInfo& filter,
              const CString& strStatement);
    // The rows from nStart on, at most one page; a failure is thrown (the backend's).
    std::vector<std::vector<CString>> ReadPage(long nStart);
    // Deletes the recordset, table, table set and connection, in that order.
    void Release();

    BOOL IsOpen() const { return m_pRecordset != nullptr; }
    long GetRecordCount() const { return m_nRecordCount; }
    const std::vector<CString>& GetColumnTitles() const { return m_titles; }
    // The first page, as Open read it.
    const std::vector<std::vector<CString>>& GetFirstPage() const { return m_firstPage; }
    // Ranges read since the preview was made: what a test counts.
    int GetPageReads() const { return m_nPageReads; }

    // Held by each request for as long as it uses the preview.
    std::mutex& GetLock() { return m_lock; }

private:
    // Opens the recordset on the range and reads its rows as texts.
    std::vector<std::vector<CString>> ReadRange(long nStart);

    std::mutex m_lock;
    DBTypes m_nDBType = DB_UNKNOWN;
    std::unique_ptr<CZxDatabaseConnection> m_pConnection;
    std::unique_ptr<CZxTableSet> m_pTableSet;
    std::unique_ptr<CZxTable> m_pTable;
    std::unique_ptr<CZxRecordset> m_pRecordset;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    long m_nRecordCount = 0;
    std::vector<CString> m_titles;
    std::vector<std::vector<CString>> m_firstPage;
    int m_nPageReads = 0;
};
