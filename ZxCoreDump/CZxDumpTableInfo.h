#pragma once
#include "CZxTableInfo.h"

class CZxDumpDialect;
class CZxDumpFieldInfo;
class CZxDumpForeignKeyInfo;
class CZxDumpIndexInfo;

// A table of the script kind with its two settings of its own, the table type and the
// character set. Data is never copied without the structure.
class CZxDumpTableInfo : public CZxTableInfo
{
public:
    // TableType "MSISAM", CharSet "latin1".
    explicit CZxDumpTableInfo(const CZxDumpDialect& dialect);
    CZxDumpTableInfo(const CZxDumpTableInfo& other, int bOnlySelected);
    ~CZxDumpTableInfo() override;

    DBTypes GetDBType() const override;
    // 3 when the name holds one of the database's characters not allowed in names, else 0.
    ZxTypeErrors GetCorrect() override;
    // The table part, then the dialect's section with "TableType" and "CharSet".
    void Serialize(CZxSerializer* pSerializer) override;
    // The table part; the two texts from the live backend's section when the store has one,
    // else from the dialect's; a missing section or key gives an empty text.
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;
    // The table comparison alone: the two texts take no part.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    // Off also switches CopyData off.
    void SetCopyStructure(int bCopyStructure) override;
    // On also switches CopyStructure on.
    void SetCopyData(int bCopyData) override;
    // The table settings, then the table type (from a script table) and the character set.
    void Configure(CZxTableInfo* pConfigured, DBTypes nSrcDBType) override;
    CString GetCharSet() const override;

    CString GetTableType() const { return m_strTableType; }
    void SetTableType(const CString& strTableType) { m_strTableType = strTableType; }
    void SetCharSet(const CString& strCharSet) { m_strCharSet = strCharSet; }
    // New empty parts of the family; the caller owns them.
    CZxDumpFieldInfo* NewFieldInfo() const;
    CZxDumpIndexInfo* NewIndexInfo() const;
    CZxDumpForeignKeyInfo* NewForeignKeyInfo() const;
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }

private:
    const CZxDumpDialect& m_rDialect;
    CString m_strTableType = u"MSISAM";
    CString m_strCharSet = u"latin1";
};
