#pragma once
#include "CString.h"
#include "DBTypes.h"

// One column of an index. It names its table field twice: by the column name the database
// reports (catalog readers) and by the field's ID (converters, and RetrieveIDs from the name).
// The sort order, nullability and sub-part length live here so that every backend's column
// class reads them the same way; backends add only the comparison and Clone.
class CZxIndexFieldInfo
{
public:
    // Which of the two references a constructor's text is.
    enum ColumnRef : int
    {
        BY_FIELD_ID = 0,
        BY_COLUMN_NAME = 1
    };

    CZxIndexFieldInfo();
    // nOrder 1 = ascending, 0 = descending; nSubPart 0 = the whole column.
    CZxIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder = 1, int bNullable = 1, long nSubPart = 0);
    CZxIndexFieldInfo(const CZxIndexFieldInfo& other) = default;
    CZxIndexFieldInfo& operator=(const CZxIndexFieldInfo&) = delete;
    // Virtual although the columns carry only plain values: indexes delete them through the base.
    virtual ~CZxIndexFieldInfo() = default;

    // The column name as read from the database.
    virtual CString GetFieldName() const;
    // A new copy of the same kind, owned by the caller.
    virtual CZxIndexFieldInfo* Clone() const = 0;
    virtual DBTypes GetDBType() const;
    virtual bool operator==(const CZxIndexFieldInfo& other) const = 0;
    virtual bool operator!=(const CZxIndexFieldInfo& other) const = 0;

    CString GetFieldID() const { return m_strFieldID; }
    void SetFieldID(const CString& strFieldID) { m_strFieldID = strFieldID; }
    int GetOrder() const { return m_nOrder; }
    void SetOrder(int nOrder) { m_nOrder = nOrder; }
    int GetNULLable() const { return m_bNullable; }
    void SetNULLable(int bNullable) { m_bNullable = bNullable; }
    long GetSubPart() const { return m_nSubPart; }
    void SetSubPart(long nSubPart) { m_nSubPart = nSubPart; }

protected:
    CString m_strFieldName;
    CString m_strFieldID;
    int m_nOrder = 1;
    int m_bNullable = 1;
    long m_nSubPart = 0;
};
