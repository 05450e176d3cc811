#pragma once
#include <memory>

#include "CMemoryRecordset.h"
#include "CMemoryTableObject.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "kinds/CZxCoreKind.h"
#include "CZxFrameworkException.h"

// A database kind whose recordsets read and write in-memory tables, with the test filters of its
// own code; registered in the engine's factory under any code a test needs.
class CMemoryKind : public CZxCoreKind
{
public:
    explicit CMemoryKind(DBTypes nDBType) : m_nDBType(nDBType) {}

    DBTypes GetDBType() const override { return m_nDBType; }
    BOOL ReadsKeyRanges() const override { return TRUE; }
    std::unique_ptr<CZxFilterInfo> CreateFilterInfo() override { return std::make_unique<CTestFilterInfo>(m_nDBType); }
    std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo() override
    {
        return std::make_unique<CTestFilterItemInfo>();
    }
    std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int, long nChunkStart,
                                                  int nChunkSize, const CString& strExtra) override
    {
        return std::make_unique<CMemoryRecordset>(As<CMemoryTableObject>(table), pFilter, nChunkStart, nChunkSize,
                                                  strExtra);
    }

private:
    DBTypes m_nDBType;
};
