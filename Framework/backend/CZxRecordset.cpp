#include "CZxRecordset.h"

#include "CZxChunkedRows.h"
#include "values/CZxVariant.h"

#include <utility>

// The list goes with the object; its rows are the caller's, who deletes them after the Update.
CZxRecordset::~CZxRecordset() = default;

void CZxRecordset::Create(CZxTable*, CZxFilterInfo*, long, int, const CString&)
{
}

BOOL CZxRecordset::TakeFieldValue(int nFieldIndex, CZxVariant& rValue)
{
    CZxVariant* pValue = GetFieldValue(nFieldIndex);
    if (pValue == nullptr)
        return FALSE;
    rValue.Swap(*pValue);
    return TRUE;
}

void CZxRecordset::SetBulkRows(CZxBulkRows arrRows)
{
    m_arrBulkRows = std::move(arrRows);
}

void CZxRecordset::EndRows()
{
}

long CZxRecordset::GetRowsKeptBack()
{
    return 0;
}

std::unique_ptr<CZxChunkedRows> CZxRecordset::BeginChunkedRows(const std::vector<long>& /*firstRows*/)
{
    return nullptr;
}
