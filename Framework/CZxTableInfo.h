#pragma once
#include "CList.h"
#include "CZxFieldInfo.h"
#include "CZxSourceInfo.h"

// One table of a source or destination database with its per-table options. It owns its
// fields (list order is column order) and keeps its own Selected flag and copy options in step
// with the selection of its parts. Backends derive their own table class with Clone and checks.
class CZxTableInfo : public CZxSourceInfo
{
public:
    CZxTableInfo();
    ~CZxTableInfo() override;

    // Tables are never equal to anything; backends may compare further.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    // Lookups over the fields; null entries are skipped, case is ignored, first match wins.
    CZxFieldInfo* GetFieldInfoByID(const CString& strID) override;
    CZxFieldInfo* GetFieldInfoByName(const CString& strName) override;   // presented name
    CZxFieldInfo* GetFieldInfoBySrcName(const CString& strSrcName) override;

    // Recomputes Selected and the copy options from the selection of the parts. The flags are
    // written directly, without the setters' rules.
    virtual void RefreshSelected();

    virtual int GetCopyStructure() const;
    virtual int GetCopyData() const;
    virtual int GetModifyFields() const;

    // Appends a field (not null) and takes ownership; the field then points back to this table.
    void AddField(CZxFieldInfo* pField);
    // The owned fields, open to callers that add or reorder them.
    CList<CZxFieldInfo*>& GetFieldInfos() { return m_lstFields; }
    const CList<CZxFieldInfo*>& GetFieldInfos() const { return m_lstFields; }
    // Deletes every part.
    void RemoveAll();

protected:
    int m_bCopyStructure = 1;
    int m_bCopyData = 1;
    int m_bModifyFields = 0;
    CList<CZxFieldInfo*> m_lstFields;

private:
    CZxFieldInfo* FindField(CString (CZxObjectInfo::*pGetter)() const, const CString& strValue) const;
    int HasSelectedField() const;
};
