#pragma once
#include "query/CZxQueryInfo.h"

class CZxDumpDialect;

// A view of a script database: the framework's view model, rendered as the SELECT text of the
// script's dialect (CZxViewRenderer). The family's classes (CZxMSSQLDumpQueryInfo,
// CZxDB2DumpQueryInfo) bind the dialect.
class CZxDumpQueryInfo : public CZxQueryInfo
{
public:
    explicit CZxDumpQueryInfo(const CZxDumpDialect& dialect);
    // A deep copy of any view model, with its definition text.
    CZxDumpQueryInfo(const CZxDumpDialect& dialect, const CZxQueryInfo& other, int bOnlySelected);
    ~CZxDumpQueryInfo() override;

    const CZxDumpDialect& GetDialect() const { return m_rDialect; }
    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Resolves the names of this model in place, then renders it.
    CString BuildQuerySQL() override;

private:
    const CZxDumpDialect& m_rDialect;
};
