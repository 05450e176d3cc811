#include "CZxRecordset.h"

#include "CZxChunkedRows.h"
#include "values/CZxVariant.h"

#include <utility>

// The list goes with the object; its rows are the caller's, who deletes them after the Update.
CZxRecordset::~CZxRecordset() = default;

void CZxRecordset::Create(CZxTable*, CZxFilterInfo*, long, int, const CString&)
{
}

void CZxRecordset::TakeFieldValues(const std::vector<std::size_t>& positions, std::vector<CZxVariant>& values)
{
    for (const std::size_t nPosition : positions)
    {
        if (CZxVariant* pValue = GetFieldValue(static_cast<int>(nPosition)))
            values[nPosition].Swap(*pValue);
        else
            values[nPosition] = CZxVariant();
    }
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
