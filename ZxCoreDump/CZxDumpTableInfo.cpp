/*
 * Keeps a script table's type and character set beside the common table description, and carries
 * both through copying, storing, loading and configuring. Each of these steps runs the
 * CZxTableInfo part first and then handles the two texts. The dialect reference supplies the
 * database kind, the section names and the new parts, so the dialect must outlive the tables built
 * on it.
 */
#include "CZxDumpTableInfo.h"

#include "CZxDatabaseInfo.h"
#include "CZxDumpDialect.h"
#include "CZxSerializer.h"

namespace
{
constexpr const char16_t* KEY_TABLE_TYPE = u"TableType";
constexpr const char16_t* KEY_CHAR_SET = u"CharSet";
} // namespace

CZxDumpTableInfo::CZxDumpTableInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpTableInfo::CZxDumpTableInfo(const CZxDumpTableInfo& other, int bOnlySelected)
    : CZxTableInfo(other, bOnlySelected),
      m_rDialect(other.m_rDialect),
      m_strTableType(other.m_strTableType),
      m_strCharSet(other.m_strCharSet)
{
}

CZxDumpTableInfo::~CZxDumpTableInfo() = default;

DBTypes CZxDumpTableInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

ZxTypeErrors CZxDumpTableInfo::GetCorrect()
{
    const CZxDatabaseInfo* pDatabase = GetDatabaseInfo();
    // With no database or no listed characters the name passes. Position 0 is a hit too: with "."
    // listed, ".b" gives 0 and "a.b" gives 1, and both return 3.
    if (pDatabase == nullptr || pDatabase->GetGarbageSymbols().IsEmpty())
        return ZX_CORRECT;
    return GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0 ? 3 : ZX_CORRECT;
}

void CZxDumpTableInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxTableInfo::Serialize(pSerializer);
    pSerializer->EnterSection(m_rDialect.GetSectionName(), TRUE);
    pSerializer->WriteString(KEY_TABLE_TYPE, m_strTableType, FALSE);
    pSerializer->WriteString(KEY_CHAR_SET, m_strCharSet, FALSE);
    pSerializer->LeaveSection();
}

void CZxDumpTableInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxTableInfo::UnSerialize(pSerializer, pFactory);
    // Clears the constructor's "MSISAM" and "latin1", which would otherwise survive when neither
    // section exists.
    m_strTableType.Empty();
    m_strCharSet.Empty();
    // The first section found supplies both texts; a key missing there is not looked up in the
    // other.
    for (const CString& strSection : {m_rDialect.GetLiveSectionName(), m_rDialect.GetSectionName()})
    {
        if (!pSerializer->HasSection(strSection))
            continue;
        pSerializer->EnterSection(strSection, FALSE);
        m_strTableType = pSerializer->ReadString(KEY_TABLE_TYPE, CString(), FALSE);
        m_strCharSet = pSerializer->ReadString(KEY_CHAR_SET, CString(), FALSE);
        pSerializer->LeaveSection();
        return;
    }
}

bool CZxDumpTableInfo::operator==(const CZxObjectInfo& other) const
{
    // The qualified call bypasses virtual dispatch; a plain != would reach this class's operator!=
    // and recurse without end.
    return !CZxTableInfo::operator!=(other);
}

bool CZxDumpTableInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

void CZxDumpTableInfo::SetCopyStructure(int bCopyStructure)
{
    CZxTableInfo::SetCopyStructure(bCopyStructure);
    // The two setters call each other only in opposite cases, off here and on in SetCopyData, so
    // the chain ends after one step.
    if (!bCopyStructure)
        SetCopyData(0);
}

void CZxDumpTableInfo::SetCopyData(int bCopyData)
{
    CZxTableInfo::SetCopyData(bCopyData);
    if (bCopyData)
        SetCopyStructure(1);
}

void CZxDumpTableInfo::Configure(CZxTableInfo* pConfigured, DBTypes nSrcDBType)
{
    CZxTableInfo::Configure(pConfigured, nSrcDBType);
    if (pConfigured == nullptr)
        return;
    // A source of another kind leaves the table type as it was, while its character set is taken
    // over even when empty.
    if (const auto* pScriptTable = dynamic_cast<const CZxDumpTableInfo*>(pConfigured))
        m_strTableType = pScriptTable->m_strTableType;
    m_strCharSet = pConfigured->GetCharSet();
}

CString CZxDumpTableInfo::GetCharSet() const
{
    return m_strCharSet;
}

CZxDumpFieldInfo* CZxDumpTableInfo::NewFieldInfo() const
{
    return m_rDialect.NewFieldInfo();
}

CZxDumpIndexInfo* CZxDumpTableInfo::NewIndexInfo() const
{
    return m_rDialect.NewIndexInfo();
}

CZxDumpForeignKeyInfo* CZxDumpTableInfo::NewForeignKeyInfo() const
{
    return m_rDialect.NewForeignKeyInfo();
}
