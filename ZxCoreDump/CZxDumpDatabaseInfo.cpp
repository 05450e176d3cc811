/*
 * Ties a database description to one script dialect, which supplies its kind and creates its
 * tables. The dialect is held by reference and must outlive the description. Naming rules and
 * comparison rest on the base class, and a copy shares the dialect of its source.
 */
#include "CZxDumpDatabaseInfo.h"

#include "CZxDumpDialect.h"
#include "CZxDumpTableInfo.h"

CZxDumpDatabaseInfo::CZxDumpDatabaseInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpDatabaseInfo::CZxDumpDatabaseInfo(const CZxDumpDatabaseInfo& other, int bOnlySelected)
    : CZxDatabaseInfo(other, bOnlySelected), m_rDialect(other.m_rDialect)
{
    // The character sets are copied whole whatever bOnlySelected says. The table types need no
    // copy, since GetSupportedTableTypes refills them.
    m_lstCharSets.AddTail(&other.m_lstCharSets);
}

CZxDumpDatabaseInfo::~CZxDumpDatabaseInfo() = default;

DBTypes CZxDumpDatabaseInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

ZxTypeErrors CZxDumpDatabaseInfo::GetCorrect()
{
    const CString strSymbols = GetGarbageSymbols();
    // An empty symbol set accepts every name.
    return !strSymbols.IsEmpty() && GetName().FindOneOf(strSymbols) >= 0 ? 3 : ZX_CORRECT;
}

bool CZxDumpDatabaseInfo::operator==(const CZxObjectInfo& other) const
{
    return CZxDatabaseInfo::operator==(other);
}

bool CZxDumpDatabaseInfo::operator!=(const CZxObjectInfo& other) const
{
    return CZxDatabaseInfo::operator!=(other);
}

CStringList& CZxDumpDatabaseInfo::GetSupportedTableTypes()
{
    // Without this a second call would list ten types. The caller gets the member itself, so a
    // later call rewrites the list it holds.
    m_lstTableTypes.RemoveAll();
    for (const char16_t* pszType : {u"InnoDB", u"MSISAM", u"HEAP", u"BDB", u"ISAM"})
        m_lstTableTypes.AddTail(pszType);
    return m_lstTableTypes;
}

CZxDumpTableInfo* CZxDumpDatabaseInfo::NewTableInfo() const
{
    return m_rDialect.NewTableInfo();
}
