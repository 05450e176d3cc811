#pragma once
#include "CAdoField.h"
#include "CAdoValue.h"
#include "CString.h"
#include "PlatformTypes.h"

// A result read like ADO's client-side cursor. The cursor starts on the first record; an empty
// result has BOF and EOF both true. MoveNext past the last record sets EOF and MovePrevious
// before the first sets BOF without an error; moving on from EOF or back from BOF, MoveFirst,
// MoveLast or Move on an empty result, and reading a value without a current record raise
// CAdoException 3021. A result without columns (a statement that returns no rows) is empty.
// Closed, every call raises 3704.
class IAdoRecordset
{
public:
    virtual ~IAdoRecordset() = default;

    virtual int GetFieldCount() const = 0;
    virtual const CAdoField& GetField(int nIndex) const = 0;      // 3265 when out of range
    // Position of the column with this name, ignoring case; -1 when there is none.
    virtual int GetFieldIndex(const CString& strName) const = 0;

    // Values of the current record; each stays valid until the recordset is closed or destroyed.
    virtual const CAdoValue& GetValue(int nIndex) = 0;
    virtual const CAdoValue& GetValue(const CString& strName) = 0; // 3265 when no such column

    virtual BOOL IsBOF() = 0;
    virtual BOOL IsEOF() = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    virtual void MoveNext() = 0;
    virtual void MovePrevious() = 0;
    // Moves n records from the current one (back when negative); a target before the first
    // record gives BOF, one after the last EOF.
    virtual void Move(LONGLONG nRecords) = 0;
    // Every record of the result; reads the rest of it first.
    virtual LONGLONG GetRecordCount() = 0;
    // Frees the records before the current one, which becomes the first: a result read once
    // from start to end then holds only the records not read yet, however large it is. Without
    // a current record (BOF, EOF) nothing is freed.
    virtual void DiscardPrevious() = 0;

    virtual BOOL IsOpen() const = 0;
    // Frees the cursor and the records read.
    virtual void Close() = 0;
};
