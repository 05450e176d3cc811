/*
 * Runs a cursor over rows that are pulled from a subclass's FetchRow on demand and cached in
 * order. The position is an index into the cache, and the moves and the BOF and EOF tests rest on
 * HasRecord, the one place that fetches. MoveNext does not read the row it lands on; the next EOF
 * test or value read does. Once the source ends it is released and the cache serves alone, until
 * Close empties it and further reads or moves raise the closed-object error.
 */
#include "CAdoCachedRecordset.h"

#include "CAdoException.h"

namespace
{
// Rows passed that are kept for the next fetches: a forward read passes one row at a time.
constexpr std::size_t MAX_SPARE_ROWS = 4;
} // namespace

CAdoCachedRecordset::CAdoCachedRecordset(std::vector<CAdoField> fields) : m_fields(std::move(fields))
{
}

void CAdoCachedRecordset::RequireOpen() const
{
    if (!m_bOpen)
    {
        throw CAdoException::ObjectClosed();
    }
}

// Rows arrive strictly in order, so asking for record 5 with 3 cached fetches records 3, 4 and 5,
// or fewer if the source ends first. A negative index fetches nothing and gives FALSE.
BOOL CAdoCachedRecordset::HasRecord(LONGLONG nIndex)
{
    while (nIndex >= static_cast<LONGLONG>(m_records.size()) && !m_bSourceEnded)
    {
        std::vector<CAdoValue> row;
        if (!m_spareRows.empty())
        {
            row = std::move(m_spareRows.back());
            m_spareRows.pop_back();
        }
        if (FetchRow(row))
        {
            // GetValue checks its index against the column count alone, so a shorter row would be
            // read past its end.
            if (row.size() != m_fields.size())
            {
                CString strMessage;
                strMessage.Format(u"A row has %d values for %d columns.", static_cast<int>(row.size()),
                                  static_cast<int>(m_fields.size()));
                throw CAdoException(0, strMessage);
            }
            m_records.push_back(std::move(row));
        }
        else
        {
            // The flag goes first, so that a ReleaseSource that throws is not followed by another
            // fetch or release.
            m_bSourceEnded = TRUE;
            ReleaseSource();
        }
    }
    return nIndex >= 0 && nIndex < static_cast<LONGLONG>(m_records.size());
}

void CAdoCachedRecordset::FetchAll()
{
    while (!m_bSourceEnded)
    {
        HasRecord(static_cast<LONGLONG>(m_records.size()));
    }
}

void CAdoCachedRecordset::RequireCurrentRecord()
{
    if (IsBOF() || IsEOF())
    {
        throw CAdoException::NoCurrentRecord();
    }
}

int CAdoCachedRecordset::GetFieldCount() const
{
    RequireOpen();
    return static_cast<int>(m_fields.size());
}

const CAdoField& CAdoCachedRecordset::GetField(int nIndex) const
{
    RequireOpen();
    if (nIndex < 0 || nIndex >= static_cast<int>(m_fields.size()))
    {
        throw CAdoException::ItemNotFound();
    }
    return m_fields[nIndex];
}

int CAdoCachedRecordset::GetFieldIndex(const CString& strName) const
{
    RequireOpen();
    for (std::size_t i = 0; i < m_fields.size(); ++i)
    {
        if (m_fields[i].GetName().CompareNoCase(strName) == 0)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const CAdoValue& CAdoCachedRecordset::GetValue(int nIndex)
{
    // A value of a record already fetched, the commonest call of a read, needs none of the
    // cursor's checks: the record is there, so the cursor is neither before nor after the rows.
    if (m_bOpen && m_nPosition >= 0 && m_nPosition < static_cast<LONGLONG>(m_records.size()) && nIndex >= 0 &&
        nIndex < static_cast<int>(m_fields.size()))
        return m_records[static_cast<std::size_t>(m_nPosition)][static_cast<std::size_t>(nIndex)];
    // A new recordset stands at record 0 with nothing cached, so its first read comes through
    // here. GetField raises the closed or unknown-column error, then the EOF test in
    // RequireCurrentRecord fetches the row that the last line indexes.
    GetField(nIndex);
    RequireCurrentRecord();
    return m_records[m_nPosition][nIndex];
}

const CAdoValue& CAdoCachedRecordset::GetValue(const CString& strName)
{
    const int nIndex = GetFieldIndex(strName);
    if (nIndex < 0)
    {
        throw CAdoException::ItemNotFound();
    }
    return GetValue(nIndex);
}

BOOL CAdoCachedRecordset::IsBOF()
{
    RequireOpen();
    return m_nPosition < 0 || IsEmpty();
}

BOOL CAdoCachedRecordset::IsEOF()
{
    RequireOpen();
    return m_nPosition >= 0 && !HasRecord(m_nPosition);
}

void CAdoCachedRecordset::MoveFirst()
{
    RequireOpen();
    if (IsEmpty())
    {
        throw CAdoException::NoCurrentRecord();
    }
    m_nPosition = 0;
}

void CAdoCachedRecordset::MoveLast()
{
    RequireOpen();
    if (IsEmpty())
    {
        throw CAdoException::NoCurrentRecord();
    }
    FetchAll();
    m_nPosition = static_cast<LONGLONG>(m_records.size()) - 1;
}

void CAdoCachedRecordset::MoveNext()
{
    if (IsEOF())
    {
        throw CAdoException::NoCurrentRecord();
    }
    ++m_nPosition;
}

void CAdoCachedRecordset::MovePrevious()
{
    if (IsBOF())
    {
        throw CAdoException::NoCurrentRecord();
    }
    --m_nPosition;
}

// With 10 records and the cursor on record 3, Move(-5) gives -2 and stops at BOF, and Move(20)
// gives 23 and stops at 10, which is EOF. From BOF only a forward move is allowed, from EOF only a
// backward one; a move of 0 fails at both.
void CAdoCachedRecordset::Move(LONGLONG nRecords)
{
    if (IsEmpty() || (nRecords >= 0 && IsEOF()) || (nRecords <= 0 && IsBOF()))
    {
        throw CAdoException::NoCurrentRecord();
    }
    const LONGLONG nTarget = m_nPosition + nRecords;
    if (nTarget < 0)
    {
        m_nPosition = -1;
    }
    else
    {
        // A target past the end stops one after the last record: EOF.
        m_nPosition = HasRecord(nTarget) ? nTarget : static_cast<LONGLONG>(m_records.size());
    }
}

LONGLONG CAdoCachedRecordset::GetRecordCount()
{
    RequireOpen();
    FetchAll();
    return static_cast<LONGLONG>(m_records.size());
}

// The current record becomes record 0, so later positions and GetRecordCount leave out the dropped
// rows, and moving back from it gives BOF. At BOF or EOF nothing is dropped.
void CAdoCachedRecordset::DiscardPrevious()
{
    if (IsBOF() || IsEOF())
    {
        return;
    }
    const auto itEnd = m_records.begin() + m_nPosition;
    for (auto it = m_records.begin(); it != itEnd && m_spareRows.size() < MAX_SPARE_ROWS; ++it)
        m_spareRows.push_back(std::move(*it));
    m_records.erase(m_records.begin(), itEnd);
    m_nPosition = 0;
}

void CAdoCachedRecordset::Close()
{
    if (!m_bOpen)
    {
        return;
    }
    if (!m_bSourceEnded)
    {
        m_bSourceEnded = TRUE;
        ReleaseSource();
    }
    m_records.clear();
    m_spareRows.clear();
    m_fields.clear();
    m_bOpen = FALSE;
}
