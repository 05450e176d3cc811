/*
 * Runs one statement against a source database and hands its rows back as texts, a page at a time.
 * Open builds the whole state: it drops what an earlier call left, puts the statement into a
 * private copy of the filter, then makes connection, table set, table and recordset, each from the
 * one before. ReadRange fetches for both Open and ReadPage. The recordset is also the sign of an
 * open preview, so ReadPage throws before Open has made one and after Release.
 */
#include "CZxCorePreview.h"

#include "CZxCoreStatementText.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFrameworkException.h"
#include "backend/CZxDatabaseConnection.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "backend/CZxTableSet.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/CZxCoreMessages.h"
#include "kinds/ZxCoreOrvane.h"
#include "values/CZxVariant.h"

namespace
{
// A cell as the preview shows it: NULL and binary values show nothing.
CString PreviewCellText(const CZxVariant* pValue)
{
    // The pointer is tested first because the other tests read through it.
    if (pValue == nullptr || pValue->IsNULL() || pValue->GetType() == DT_BINARY)
        return CString();
    return pValue->GetText();
}

// The object the factory made, or the kind's refusal when it made none.
template <class T>
std::unique_ptr<T> MadeForPreview(T* pObject, DBTypes nDBType)
{
    // Refusing here keeps a null out of the members, which later steps of Open dereference without
    // asking.
    if (pObject == nullptr)
    {
        CString strMessage;
        strMessage.Format(LoadCoreString(CZxCoreMessages::IDS_KIND_NOT_SERVED).GetString(), static_cast<int>(nDBType));
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND, strMessage);
    }
    return std::unique_ptr<T>(pObject);
}
} // namespace

CZxCorePreview::CZxCorePreview() = default;

CZxCorePreview::~CZxCorePreview()
{
    // Without this call the members would go in reverse order of declaration, the filter before
    // the recordset that was given a pointer to it.
    Release();
}

void CZxCorePreview::Release()
{
    // Each object was made with a raw pointer to the next one in this list, so the users go before
    // what they use. The filter and the count of page reads stay.
    m_pRecordset.reset();
    m_pTable.reset();
    m_pTableSet.reset();
    m_pConnection.reset();
    m_nRecordCount = 0;
    m_titles.clear();
    m_firstPage.clear();
}

void CZxCorePreview::Open(CZxDatabaseConnectionInfo* pSource, const CString& strTable, const CZxFilterInfo& filter,
                          const CString& strStatement)
{
    // This runs before the checks, so a refused statement also closes the earlier preview. It must
    // also precede the change of m_pFilter, which the old recordset was given.
    Release();
    if (!CZxCoreStatementText::IsOneStatement(strStatement))
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT,
                                    LoadCoreString(CZxCoreMessages::IDS_PREVIEW_ONE_STATEMENT));
    if (pSource == nullptr)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT,
                                    LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION));
    m_nDBType = pSource->GetDBType();
    // The recordset reads the text shown, not conditions the backend would read first.
    m_pFilter.reset(filter.Clone());
    m_pFilter->Clear();
    // "SELECT 1 ; -- x" goes on as "SELECT 1".
    m_pFilter->SetSQLQuery(CZxCoreStatementText::WithoutEnd(strStatement));
    m_pFilter->SetUseSQLQuery(1);
    try
    {
        m_pConnection = MadeForPreview(g_ClassFactory.CreateDatabaseConnection(pSource), m_nDBType);
        m_pTableSet = MadeForPreview(g_ClassFactory.CreateTableSet(m_pConnection.get(), m_nDBType), m_nDBType);
        m_pTable = MadeForPreview(g_ClassFactory.CreateTable(strTable, m_pTableSet.get(), m_nDBType), m_nDBType);
        m_nRecordCount = m_pConnection->GetRecordsCountTable(m_pTable->GetTableInfo(), DBR_SOURCE, m_pFilter.get());
        // This first read creates the recordset, so the field count below can only be asked
        // afterwards.
        m_firstPage = ReadRange(0);
        const int nColumns = m_pRecordset->GetFieldCount();
        // Titles go by position: with 5 columns over a table of 3 fields, the last two are empty.
        for (int i = 0; i < nColumns; ++i)
            m_titles.push_back(i < m_pTable->GetFieldCount() ? m_pTable->GetFieldName(i) : CString());
    }
    catch (...)
    {
        // A throw while the titles are built would otherwise leave IsOpen true on a half-filled
        // preview.
        Release();
        throw;
    }
}

std::vector<std::vector<CString>> CZxCorePreview::ReadPage(long nStart)
{
    if (!IsOpen())
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT,
                                    LoadCoreString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION));
    return ReadRange(nStart);
}

std::vector<std::vector<CString>> CZxCorePreview::ReadRange(long nStart)
{
    // Counted before the read, so a range that fails counts too.
    ++m_nPageReads;
    if (!m_pRecordset)
        m_pRecordset = MadeForPreview(g_ClassFactory.CreateRecordset(m_pTable.get(), m_nDBType, m_pFilter.get(), 0, nStart,
                                                                     CZxRecordset::DEFAULT_PAGE_SIZE, CString()),
                                      m_nDBType);
    else
        m_pRecordset->Create(m_pTable.get(), m_pFilter.get(), nStart, CZxRecordset::DEFAULT_PAGE_SIZE, CString());
    std::vector<std::vector<CString>> rows;
    const int nColumns = m_pRecordset->GetFieldCount();
    // The end of the data gives a short or empty page; the size test stops a recordset that could
    // go on.
    for (; !m_pRecordset->GetEOF() && rows.size() < static_cast<std::size_t>(CZxRecordset::DEFAULT_PAGE_SIZE);
         m_pRecordset->MoveNext())
    {
        std::vector<CString>& row = rows.emplace_back();
        for (int i = 0; i < nColumns; ++i)
            row.push_back(PreviewCellText(m_pRecordset->GetFieldValue(i)));
    }
    return rows;
}
