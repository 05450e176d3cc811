#pragma once
#include "CZxIndexFieldInfo.h"

class CZxDumpDialect;

// One column of a script index, referring to its table field by ID.
class CZxDumpIndexFieldInfo : public CZxIndexFieldInfo
{
public:
    explicit CZxDumpIndexFieldInfo(const CZxDumpDialect& dialect);
    // The field ID with the sort order (1 ascending), nullability and sub-part length; the
    // column name stays empty.
    CZxDumpIndexFieldInfo(const CZxDumpDialect& dialect, const CString& strFieldID, int nOrder, int bNullable,
                          int nSubPart);
    CZxDumpIndexFieldInfo(const CZxDumpIndexFieldInfo& other) = default;
    ~CZxDumpIndexFieldInfo() override;

    DBTypes GetDBType() const override;
    // Same kind, same field ID (without regard to case), order, nullability and sub-part.
    bool operator==(const CZxIndexFieldInfo& other) const override;
    bool operator!=(const CZxIndexFieldInfo& other) const override;

private:
    const CZxDumpDialect& m_rDialect;
};
