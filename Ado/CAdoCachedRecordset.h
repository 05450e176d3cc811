#pragma once
#include <vector>

#include "IAdoRecordset.h"

// The client-side cursor of a recordset: records are fetched from a source only when a move,
// EOF or the record count needs them, and kept so that the cursor can go back. A subclass
// supplies the columns and the rows.
class CAdoCachedRecordset : public IAdoRecordset
{
public:
    int GetFieldCount() const override;
    const CAdoField& GetField(int nIndex) const override;
    int GetFieldIndex(const CString& strName) const override;
    const CAdoValue& GetValue(int nIndex) override;
    const CAdoValue& GetValue(const CString& strName) override;
    BOOL IsBOF() override;
    BOOL IsEOF() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    void MovePrevious() override;
    void Move(LONGLONG nRecords) override;
    LONGLONG GetRecordCount() override;
    void DiscardPrevious() override;
    BOOL IsOpen() const override { return m_bOpen; }
    void Close() override;

protected:
    explicit CAdoCachedRecordset(std::vector<CAdoField> fields);

    // Reads the next row of the source (one value per column) into row; FALSE at its end. row
    // is empty or holds a row already passed, whose values may be set again in the memory they
    // have, so that a cursor read forwards allocates nothing per row.
    virtual BOOL FetchRow(std::vector<CAdoValue>& row) = 0;
    // Frees the source once it has delivered its last row or the recordset is closed.
    virtual void ReleaseSource() = 0;

private:
    void RequireOpen() const;
    // Fetches until record nIndex is cached or the source ends; TRUE when it exists.
    BOOL HasRecord(LONGLONG nIndex);
    BOOL IsEmpty() { return !HasRecord(0); }
    void FetchAll();
    // BOF, EOF or the empty result: there is no record to read or to move from.
    void RequireCurrentRecord();

    std::vector<CAdoField> m_fields;
    std::vector<std::vector<CAdoValue>> m_records;
    // Rows discarded, kept for the next fetches to fill again.
    std::vector<std::vector<CAdoValue>> m_spareRows;
    LONGLONG m_nPosition = 0;          // -1 is BOF, the record count (or more) is EOF
    BOOL m_bSourceEnded = FALSE;
    BOOL m_bOpen = TRUE;
};
