#pragma once
#include "CList.h"
#include "CZxIndexFieldInfo.h"
#include "CZxObjectInfo.h"

class CZxTableInfo;

// One index of a table (primary key, unique or plain) with its columns in key order. The
// columns refer to the table's fields by ID; lookups by field name pass through the owning
// table. Backends derive their own class, which stores the primary-key and unique flags.
class CZxIndexInfo : public CZxObjectInfo
{
public:
    CZxIndexInfo();
    // Clones every column; the copy belongs to no table until one adopts it.
    CZxIndexInfo(const CZxIndexInfo& other);
    ~CZxIndexInfo() override;

    // Also makes the owning table refresh its own selection from its parts.
    void SetSelected(int bSelected) override;
    // Compares the columns only, through the fields they stand for (by the fields' names), so
    // two indexes of different tables or with columns in another order can be equal.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    virtual CZxTableInfo* GetTable() const;
    virtual void SetTable(CZxTableInfo* pTable);
    // Fills the columns' field IDs from their names through the owning table; stops at the
    // first column whose name names no field (it and the later ones keep their IDs).
    virtual void RetrieveIDs();
    // The column at nIndex counted from 0, or null.
    virtual CZxIndexFieldInfo* GetIndexFieldInfo(int nIndex) const;
    // The column standing for the owning table's field of that name, or null.
    virtual CZxIndexFieldInfo* GetIndexFieldInfoByFieldName(const CString& strName) const;
    // The first column with exactly that field ID, or null (also for an empty ID).
    virtual CZxIndexFieldInfo* GetIndexFieldInfoByID(const CString& strID) const;
    virtual int GetPrimaryKey() const = 0;
    virtual int GetUnique() const = 0;
    virtual void SetPrimaryKey(int bPrimaryKey) = 0;
    virtual void SetUnique(int bUnique) = 0;

    int GetIndexFieldCount() const { return m_lstFields.GetCount(); }
    // Appends a column and takes ownership.
    void AddIndexFieldInfo(CZxIndexFieldInfo* pField);
    // The owned columns, open to callers that remove or reorder them (and delete what they remove).
    CList<CZxIndexFieldInfo*>& GetIndexFieldInfos() { return m_lstFields; }
    const CList<CZxIndexFieldInfo*>& GetIndexFieldInfos() const { return m_lstFields; }

protected:
    CZxTableInfo* m_pTable = nullptr;
    CList<CZxIndexFieldInfo*> m_lstFields;

private:
    // Whether every column of from has its counterpart in to with equal settings. Looking from
    // this index, a column whose own field is gone is passed over and a missing counterpart
    // differs; looking from the other index it is the reverse, so each side excuses only this
    // table's gaps.
    static bool ColumnsMatch(const CZxIndexInfo& from, const CZxIndexInfo& to, bool bFromIsThis);
};
