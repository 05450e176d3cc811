#pragma once
#include "CZxForeignKeyFieldInfo.h"

class CZxDumpDialect;

// One column pair of a script foreign key, by the two fields' IDs.
class CZxDumpForeignKeyFieldInfo : public CZxForeignKeyFieldInfo
{
public:
    explicit CZxDumpForeignKeyFieldInfo(const CZxDumpDialect& dialect);
    // The own and the referenced field's IDs; the column names stay empty.
    CZxDumpForeignKeyFieldInfo(const CZxDumpDialect& dialect, const CString& strFieldID,
                               const CString& strRefFieldID);
    CZxDumpForeignKeyFieldInfo(const CZxDumpForeignKeyFieldInfo& other) = default;
    ~CZxDumpForeignKeyFieldInfo() override;

    DBTypes GetDBType() const override;

private:
    const CZxDumpDialect& m_rDialect;
};
