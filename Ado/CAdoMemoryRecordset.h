#pragma once
#include <vector>

#include "CAdoCachedRecordset.h"

// A recordset over rows held in memory: the answer of a scripted connection in tests, with the
// same cursor behaviour as a driver's result.
class CAdoMemoryRecordset : public CAdoCachedRecordset
{
public:
    CAdoMemoryRecordset(std::vector<CAdoField> fields, std::vector<std::vector<CAdoValue>> rows);

protected:
    BOOL FetchRow(std::vector<CAdoValue>& row) override;
    void ReleaseSource() override;

private:
    std::vector<std::vector<CAdoValue>> m_rows;
    std::size_t m_nNext = 0;
};
