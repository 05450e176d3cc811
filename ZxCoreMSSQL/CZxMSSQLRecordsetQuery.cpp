/*
 * Runs one statement through the connection and exposes its rows through a cursor. Create must
 * come first: until it succeeds there are no rows, so counts are 0, moves return FALSE and GetEOF
 * is true. Row-layer calls after the statement has run go mostly through the connection's Guard.
 * Values are converted on request into m_values, one slot per column.
 */
#include "CZxMSSQLRecordsetQuery.h"

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxOdbcValueReader.h"

CZxMSSQLRecordsetQuery::~CZxMSSQLRecordsetQuery() = default;

void CZxMSSQLRecordsetQuery::Create(CZxDatabaseConnection* pConnection, const CString& strSQL, int)
{
    m_pConnection = dynamic_cast<CZxMSSQLDatabaseConnection*>(pConnection);
    if (m_pConnection == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    m_pRows = m_pConnection->Execute(strSQL);
    m_values.assign(static_cast<std::size_t>(m_pRows->GetFieldCount()), CZxVariant());
}

long CZxMSSQLRecordsetQuery::GetRecordCount()
{
    return m_pRows ? m_pConnection->Guard([&] { return static_cast<long>(m_pRows->GetRecordCount()); }) : 0;
}

int CZxMSSQLRecordsetQuery::GetFieldCount()
{
    return static_cast<int>(m_values.size());
}

// The pointer leads into m_values, so the next read of the same column overwrites what it shows;
// copy the value to keep it across a move.
CZxVariant* CZxMSSQLRecordsetQuery::GetFieldValue(int nFieldIndex)
{
    if (!m_pRows || nFieldIndex < 0 || nFieldIndex >= GetFieldCount() || GetEOF() || m_pRows->IsBOF())
        return nullptr;
    CZxVariant& value = m_values[static_cast<std::size_t>(nFieldIndex)];
    m_pConnection->Guard([&] { CZxOdbcValueReader::ToVariant(m_pRows->GetValue(nFieldIndex), value); });
    return &value;
}

template <class F>
int CZxMSSQLRecordsetQuery::Move(F&& fnMove)
{
    if (!m_pRows)
        return FALSE;
    return m_pConnection->Guard([&]() -> int {
        // An empty result never reaches fnMove. Otherwise the landing place decides: MoveNext from
        // the last of three rows reaches EOF and gives FALSE.
        if (m_pRows->GetRecordCount() == 0)
            return FALSE;
        fnMove();
        return !m_pRows->IsEOF() && !m_pRows->IsBOF();
    });
}

int CZxMSSQLRecordsetQuery::MoveOffset(long nOffset)
{
    return Move([&] { m_pRows->Move(nOffset); });
}

int CZxMSSQLRecordsetQuery::MoveNext()
{
    return Move([&] {
        if (!m_pRows->IsEOF())
            m_pRows->MoveNext();
    });
}

int CZxMSSQLRecordsetQuery::MovePrev()
{
    return Move([&] {
        if (!m_pRows->IsBOF())
            m_pRows->MovePrevious();
    });
}

int CZxMSSQLRecordsetQuery::MoveFirst()
{
    return Move([&] { m_pRows->MoveFirst(); });
}

int CZxMSSQLRecordsetQuery::GetEOF()
{
    return !m_pRows || m_pConnection->Guard([&]() -> int { return m_pRows->IsEOF(); });
}

CZxDatabaseConnection* CZxMSSQLRecordsetQuery::GetDatabaseConnection()
{
    return m_pConnection;
}
