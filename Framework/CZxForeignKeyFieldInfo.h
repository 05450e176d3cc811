#pragma once
#include "CString.h"
#include "DBTypes.h"

// One column pair of a foreign key: the column of the key's own table and the column it
// references. Both are named twice: by the column names the database reports (catalog readers)
// and by the fields' IDs (converters, and RetrieveIDs from the names).
class CZxForeignKeyFieldInfo
{
public:
    // Which of the two references a constructor's texts are.
    enum ColumnRef : int
    {
        BY_FIELD_ID = 0,
        BY_COLUMN_NAME = 1
    };

    CZxForeignKeyFieldInfo();
    CZxForeignKeyFieldInfo(ColumnRef nRef, const CString& strText, const CString& strRefText);
    CZxForeignKeyFieldInfo(const CZxForeignKeyFieldInfo& other) = default;
    CZxForeignKeyFieldInfo& operator=(const CZxForeignKeyFieldInfo&) = delete;
    // Virtual although the pairs carry only texts: keys delete them through the base.
    virtual ~CZxForeignKeyFieldInfo() = default;

    // A new copy of the same kind, owned by the caller.
    virtual CZxForeignKeyFieldInfo* Clone() const = 0;
    virtual DBTypes GetDBType() const;
    // Equal when both field IDs match exactly; nothing else is compared.
    virtual bool operator==(const CZxForeignKeyFieldInfo& other) const;
    virtual bool operator!=(const CZxForeignKeyFieldInfo& other) const;

    CString GetFieldID() const { return m_strFieldID; }
    CString GetRefFieldID() const { return m_strRefFieldID; }
    CString GetFieldName() const { return m_strFieldName; }
    CString GetRefFieldName() const { return m_strRefFieldName; }
    void SetFieldID(const CString& strFieldID) { m_strFieldID = strFieldID; }
    void SetRefFieldID(const CString& strRefFieldID) { m_strRefFieldID = strRefFieldID; }

protected:
    CString m_strFieldID;
    CString m_strRefFieldID;
    CString m_strFieldName;
    CString m_strRefFieldName;
};
