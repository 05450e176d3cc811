#include "CZxDumpRecordsetQuery.h"

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"

namespace
{
// The kind of the NULL value read: none.
constexpr int NO_KIND = 0;
} // namespace

CZxDumpRecordsetQuery::CZxDumpRecordsetQuery(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpRecordsetQuery::~CZxDumpRecordsetQuery() = default;

void CZxDumpRecordsetQuery::Create(CZxDumpDatabaseConnection* pConnection, const CString& strSQL, int /*nReserved*/)
{
    if (pConnection == nullptr)
        m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    if (&pConnection->GetDialect() != &m_rDialect)
        m_rDialect.ThrowError(CZxDumpDialect::CODE_WRONG_TYPE);
    m_pConnection = pConnection;
    m_strSQL = strSQL;
    m_pConnection->WriteQuery(m_rDialect.EndStatement(m_strSQL));
}

long CZxDumpRecordsetQuery::GetRecordCount()
{
    return 0;
}

int CZxDumpRecordsetQuery::GetFieldCount()
{
    return 0;
}

CZxVariant* CZxDumpRecordsetQuery::GetFieldValue(int /*nFieldIndex*/)
{
    // Reset on every call: a caller may have written into the value it was given.
    m_value = CZxVariant(NO_KIND);
    return &m_value;
}

int CZxDumpRecordsetQuery::MoveOffset(long /*nOffset*/)
{
    return Unsupported();
}

int CZxDumpRecordsetQuery::MoveNext()
{
    return Unsupported();
}

int CZxDumpRecordsetQuery::MovePrev()
{
    return Unsupported();
}

int CZxDumpRecordsetQuery::MoveFirst()
{
    return Unsupported();
}

int CZxDumpRecordsetQuery::GetEOF()
{
    return 1;
}

CZxDatabaseConnection* CZxDumpRecordsetQuery::GetDatabaseConnection()
{
    return m_pConnection;
}

int CZxDumpRecordsetQuery::Unsupported() const
{
    // ThrowError always throws; the value only satisfies the callers' signatures.
    m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return 0;
}
