/*
 * Builds the script text of one table index and decides whether the index can be written at all.
 * The stored columns hold just field IDs, so each check and each text first looks the field up in
 * the owning table and asks the dialect whether it may be a key column. The three statement
 * builders run that check before they compose anything and return an empty string when it fails,
 * which callers must treat as nothing to write. Names and quoting come from the dialect, so the
 * clauses agree on how an index is called.
 */
#include "CZxDumpIndexInfo.h"

#include "CZxDatabaseInfo.h"
#include "CZxDumpDialect.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpMessages.h"
#include "CZxTableInfo.h"

namespace
{
// The same number as CODE_NULLABLE_KEY below, so a caller cannot tell the two findings apart by
// the number alone.
constexpr ZxTypeErrors CODE_COLUMN_LEFT_OUT = 4;
constexpr ZxTypeErrors CODE_NO_KEY_COLUMN = 2;
constexpr ZxTypeErrors CODE_NULLABLE_KEY = 4;
} // namespace

CZxDumpIndexInfo::CZxDumpIndexInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

// The clustered flag is not a parameter: it stays 0 until SetClustered is called.
CZxDumpIndexInfo::CZxDumpIndexInfo(const CZxDumpDialect& dialect, const CString& strName, int bPrimaryKey,
                                   int bUnique, int bFullText, const CString& strPacked)
    : m_rDialect(dialect), m_bPrimaryKey(bPrimaryKey), m_bUnique(bUnique), m_bFullText(bFullText),
      m_strPacked(strPacked)
{
    SetName(strName);
}

CZxDumpIndexInfo::CZxDumpIndexInfo(const CZxDumpIndexInfo& other)
    : CZxIndexInfo(other),
      m_rDialect(other.m_rDialect),
      m_bPrimaryKey(other.m_bPrimaryKey),
      m_bUnique(other.m_bUnique),
      m_bFullText(other.m_bFullText),
      m_strPacked(other.m_strPacked),
      m_bClustered(other.m_bClustered)
{
}

CZxDumpIndexInfo::~CZxDumpIndexInfo() = default;

DBTypes CZxDumpIndexInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

ZxTypeErrors CZxDumpIndexInfo::GetCorrect()
{
    const CZxTableInfo* pTable = GetTable();
    POSITION pos = m_lstFields.GetHeadPosition();
    // A deselected index skips this loop, since columns left out do not matter to an index that is
    // left out too. The later checks run for it all the same.
    while (GetSelected() && pos != nullptr)
    {
        // A column without a field in the table is passed over here and below; CheckKeyColumns is
        // the one that rejects it.
        const CZxDumpFieldInfo* pField = FindField(m_lstFields.GetNext(pos));
        if (pField != nullptr && !pField->GetSelected())
            return CODE_COLUMN_LEFT_OUT;
    }
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    // Without a database, or with an empty set of refused characters, any name passes. FindOneOf
    // gives the position of the first refused character, or -1 when there is none.
    if (pDatabase != nullptr && !pDatabase->GetGarbageSymbols().IsEmpty() &&
        GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0)
        return CZxDumpDialect::CODE_BAD_NAME;
    pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxDumpFieldInfo* pField = FindField(m_lstFields.GetNext(pos));
        if (pField != nullptr && !m_rDialect.CanBeKeyColumn(*pField))
            return CODE_NO_KEY_COLUMN;
        // Tested after the key column check, so a nullable column that also cannot be a key column
        // reports 2, not 4.
        if (pField != nullptr && m_bPrimaryKey && pField->GetNULLable())
            return CODE_NULLABLE_KEY;
    }
    return ZX_CORRECT;
}

bool CZxDumpIndexInfo::operator==(const CZxObjectInfo& other) const
{
    // The cast gives null for an object of another class, which makes the two unequal instead of
    // failing.
    const auto* pOther = dynamic_cast<const CZxDumpIndexInfo*>(&other);
    return pOther != nullptr && CZxIndexInfo::operator==(other) && pOther->GetDBType() == GetDBType() &&
           m_bPrimaryKey == pOther->m_bPrimaryKey && m_bUnique == pOther->m_bUnique &&
           m_bFullText == pOther->m_bFullText && m_strPacked == pOther->m_strPacked;
}

bool CZxDumpIndexInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CZxDumpIndexInfo::GetPrimaryKey() const
{
    return m_bPrimaryKey;
}

int CZxDumpIndexInfo::GetUnique() const
{
    return m_bUnique;
}

void CZxDumpIndexInfo::SetPrimaryKey(int bPrimaryKey)
{
    m_bPrimaryKey = bPrimaryKey;
}

void CZxDumpIndexInfo::SetUnique(int bUnique)
{
    m_bUnique = bUnique;
}

CString CZxDumpIndexInfo::CreateListFields() const
{
    CString strList;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxDumpFieldInfo* pField = FindField(m_lstFields.GetNext(pos));
        // One missing column empties the whole list, because a key over the remaining columns
        // would be a different key. The statement builders never get here with such a column, as
        // CheckKeyColumns has already turned it away.
        if (pField == nullptr)
            return CString();
        if (!strList.IsEmpty())
            strList += u",";
        strList += m_rDialect.QuoteName(pField->GetName());
    }
    return strList;
}

CString CZxDumpIndexInfo::BuildIndexInfo(CStringList* pWarnings) const
{
    if (!CheckKeyColumns(pWarnings))
        return CString();
    // The dialect's clustered word is part of the clause here, while BuildQuery leaves it out.
    return u"CONSTRAINT " + m_rDialect.QuoteName(m_rDialect.ObjectName(GetTableName(), GetName())) + u" " +
           GetKeyWord() + m_rDialect.GetClusteredWord(m_bClustered) + u" (" + CreateListFields() + u")";
}

CString CZxDumpIndexInfo::BuildQuery(CStringList* pWarnings) const
{
    if (!CheckKeyColumns(pWarnings))
        return CString();
    return u"CONSTRAINT  " + m_rDialect.QuoteName(m_rDialect.ObjectName(GetTableName(), GetName())) + u" " +
           GetKeyWord() + u" (" + CreateListFields() + u")";
}

CString CZxDumpIndexInfo::CreateCommandIndex(const CString& strSchema, CStringList* pWarnings) const
{
    if (!CheckKeyColumns(pWarnings))
        return CString();
    const CString strIndex = m_rDialect.ObjectName(GetTableName(), GetName());
    // The schema qualifies both the index and its table. UNIQUE carries its own blanks, so a plain
    // index adds nothing in its place.
    return m_rDialect.GetCreateIndexHead() + (m_bUnique ? u" UNIQUE " : u"") +
           m_rDialect.GetClusteredWord(m_bClustered) + u" INDEX " + m_rDialect.QualifyName(strSchema, strIndex) +
           u" ON " + m_rDialect.QualifyName(strSchema, GetTableName()) + u" (" + CreateListFields() + u");";
}

bool CZxDumpIndexInfo::IsWritten() const
{
    // No warning list is passed, so asking does not add a warning that the builders give again.
    return GetSelected() && CheckKeyColumns(nullptr);
}

CString CZxDumpIndexInfo::GetTableName() const
{
    const CZxTableInfo* pTable = GetTable();
    return pTable != nullptr ? pTable->GetName() : CString();
}

CZxDumpFieldInfo* CZxDumpIndexInfo::FindField(const CZxIndexFieldInfo* pColumn) const
{
    CZxTableInfo* pTable = GetTable();
    if (pTable == nullptr || pColumn == nullptr)
        return nullptr;
    // Null also when the table's field is of another class than the dump's own, so callers treat a
    // foreign field like a missing one.
    return dynamic_cast<CZxDumpFieldInfo*>(pTable->GetFieldInfoByID(pColumn->GetFieldID()));
}

bool CZxDumpIndexInfo::CheckKeyColumns(CStringList* pWarnings) const
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = m_lstFields.GetNext(pos);
        const CZxDumpFieldInfo* pField = FindField(pColumn);
        if (pField != nullptr && m_rDialect.CanBeKeyColumn(*pField))
            continue;
        // A missing field has no name to show, so the warning gives the field ID instead. The
        // arguments follow the order of the message's placeholders: index, table, column.
        if (pWarnings != nullptr)
            pWarnings->AddTail(m_rDialect.GetMessages().Format(
                CZxDumpMessages::IDS_WARN_KEY_COLUMN, GetName(), GetTableName(),
                pField != nullptr ? pField->GetName() : pColumn->GetFieldID()));
        return false;
    }
    return true;
}

// A primary key wins over unique when both flags are set. The plain index has no word of its own
// here: without the primary key flag the answer is UNIQUE, so callers pick the constraint clauses
// for constraints alone.
CString CZxDumpIndexInfo::GetKeyWord() const
{
    return m_bPrimaryKey ? u" PRIMARY KEY " : u" UNIQUE ";
}
