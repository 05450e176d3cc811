#pragma once
#include "CList.h"
#include "CZxForeignKeyFieldInfo.h"
#include "CZxObjectInfo.h"

class CZxTableInfo;

// One foreign key of a table: the referenced table (by name as read and by ID) and the column
// pairs in key order. Backends derive their own class, which stores the update and delete
// actions and compares keys.
class CZxForeignKeyInfo : public CZxObjectInfo
{
public:
    CZxForeignKeyInfo();
    // Clones every pair; the copy belongs to no table until one adopts it.
    CZxForeignKeyInfo(const CZxForeignKeyInfo& other);
    ~CZxForeignKeyInfo() override;

    // Also makes the owning table refresh its own selection from its parts.
    void SetSelected(int bSelected) override;
    // Keys are never equal here; backends compare them.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    virtual CZxTableInfo* GetTable() const;
    virtual void SetTable(CZxTableInfo* pTable);
    // Resolves the referenced table's ID and the pairs' field IDs from the names, through the
    // owning table's database. Stops at the first pair with a missing column.
    virtual void RetrieveIDs();
    virtual CString GetRefTableID() const;
    virtual void SetRefTableName(const CString& strName);
    virtual void SetRefTableID(const CString& strID);
    // The pair at nIndex counted from 0, or null.
    virtual CZxForeignKeyFieldInfo* GetForeignKeyFieldInfo(int nIndex) const;
    // The pair whose own column is the owning table's field of that name, or null.
    virtual CZxForeignKeyFieldInfo* GetForeignKeyFieldInfoByFieldName(const CString& strName) const;
    // The first pair with exactly that own field ID, or null (also for an empty ID).
    virtual CZxForeignKeyFieldInfo* GetForeignKeyFieldInfoByID(const CString& strID) const;
    virtual ForeignActions GetActionUpdate() const = 0;
    virtual ForeignActions GetActionDelete() const = 0;
    virtual void SetActionUpdate(ForeignActions nAction) = 0;
    virtual void SetActionDelete(ForeignActions nAction) = 0;

    CString GetRefTableName() const { return m_strRefTableName; }
    // Whether following the selected keys from this key's table through the referenced tables
    // leads back to it. bFollowUncopied also follows every key of a table whose structure is
    // not copied (that table's keys will not be created, yet its rows still depend on them).
    BOOL IsCircularReference(int bFollowUncopied) const;

    int GetForeignKeyFieldCount() const { return m_lstFields.GetCount(); }
    // Appends a pair and takes ownership.
    void AddForeignKeyFieldInfo(CZxForeignKeyFieldInfo* pField);
    // The owned pairs, open to callers that remove them (and delete what they remove).
    CList<CZxForeignKeyFieldInfo*>& GetForeignKeyFieldInfos() { return m_lstFields; }
    const CList<CZxForeignKeyFieldInfo*>& GetForeignKeyFieldInfos() const { return m_lstFields; }

protected:
    CZxTableInfo* m_pTable = nullptr;
    CString m_strRefTableName;
    CString m_strRefTableID;
    CList<CZxForeignKeyFieldInfo*> m_lstFields;
};
