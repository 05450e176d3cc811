/*
 * Hands its rows over one at a time by moving them out, so each is delivered once and then belongs
 * to the base class's cache.
 */
#include "CAdoMemoryRecordset.h"

CAdoMemoryRecordset::CAdoMemoryRecordset(std::vector<CAdoField> fields, std::vector<std::vector<CAdoValue>> rows)
    : CAdoCachedRecordset(std::move(fields)), m_rows(std::move(rows))
{
}

BOOL CAdoMemoryRecordset::FetchRow(std::vector<CAdoValue>& row)
{
    if (m_nNext >= m_rows.size())
    {
        return FALSE;
    }
    row = std::move(m_rows[m_nNext++]);
    return TRUE;
}

void CAdoMemoryRecordset::ReleaseSource()
{
    m_rows.clear();
}
