/*
 * Describes one DB2 foreign key, checks it for the editor, compares it with another and writes its
 * constraint clause. These jobs look up the referenced table and the columns afresh on each call,
 * through the owning table, so a renamed table or field shows at once. What cannot be found is
 * treated by purpose: the check passes over it, the comparison falls back to the stored names, and
 * the clause builder throws.
 */
#include "CZxDB2ForeignKeyInfo.h"

#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2Types.h"
#include "CZxDatabaseInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors KEY_GARBAGE_IN_NAME = 3;
constexpr ZxTypeErrors KEY_COLUMN_NOT_SELECTED = 5;
constexpr ZxTypeErrors KEY_CIRCULAR_REFERENCE = 6;
constexpr ZxTypeErrors KEY_NAME_TOO_LONG = 7;

// A pair's column for messages: its name, or its field ID when it has none.
CString PairLabel(const CString& strName, const CString& strID)
{
    return strName.IsEmpty() ? strID : strName;
}

// The list being non-empty tells that a separator is due, so a and then b give "a","b" with no
// comma at either end.
void AppendColumn(CString& strColumns, const CZxFieldInfo& field)
{
    if (!strColumns.IsEmpty())
        strColumns += u",";
    strColumns += CZxSqlText::QuoteName(field.GetName());
}
} // namespace

CZxDB2ForeignKeyInfo::CZxDB2ForeignKeyInfo() = default;

// A hand-written copy constructor copies just what it lists, so a new member must be added here
// too, or clones would silently lose it.
CZxDB2ForeignKeyInfo::CZxDB2ForeignKeyInfo(const CZxDB2ForeignKeyInfo& other)
    : CZxForeignKeyInfo(other),
      m_nActionUpdate(other.m_nActionUpdate),
      m_nActionDelete(other.m_nActionDelete)
{
}

CZxDB2ForeignKeyInfo::~CZxDB2ForeignKeyInfo() = default;

DBTypes CZxDB2ForeignKeyInfo::GetDBType() const
{
    return DB_DB2;
}

ZxTypeErrors CZxDB2ForeignKeyInfo::GetCorrect()
{
    if (GetName().GetLength() > CZxDB2Types::MAX_NAME_LENGTH)
        return KEY_NAME_TOO_LONG;
    // A key without a table or database skips the three checks that need one, but is still checked
    // for its name's length and its actions.
    const CZxDatabaseInfo* pDatabase = m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase != nullptr)
    {
        if (HasUnselectedColumn())
            return KEY_COLUMN_NOT_SELECTED;
        if (GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0)
            return KEY_GARBAGE_IN_NAME;
        if (IsCircularReference(FALSE))
            return KEY_CIRCULAR_REFERENCE;
    }
    // The warning comes last so that it cannot hide an error found above.
    return IsActionSupported() ? ZX_CORRECT : ACTION_REPLACED;
}

// The flag is ignored: the clone keeps pairs whose columns are not selected.
CZxObjectInfo* CZxDB2ForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxDB2ForeignKeyInfo(*this);
}

bool CZxDB2ForeignKeyInfo::operator==(const CZxObjectInfo& other) const
{
    // The cast gives null for another kind of object, and the chain of && then stops before pOther
    // is used.
    const CZxDB2ForeignKeyInfo* pOther = dynamic_cast<const CZxDB2ForeignKeyInfo*>(&other);
    return pOther != nullptr && other.GetDBType() == DB_DB2 && GetName().CompareNoCase(pOther->GetName()) == 0 &&
           RefTableName().CompareNoCase(pOther->RefTableName()) == 0 && m_nActionUpdate == pOther->m_nActionUpdate &&
           m_nActionDelete == pOther->m_nActionDelete && HasSamePairs(*pOther);
}

bool CZxDB2ForeignKeyInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

ForeignActions CZxDB2ForeignKeyInfo::GetActionUpdate() const
{
    return m_nActionUpdate;
}

ForeignActions CZxDB2ForeignKeyInfo::GetActionDelete() const
{
    return m_nActionDelete;
}

void CZxDB2ForeignKeyInfo::SetActionUpdate(ForeignActions nAction)
{
    m_nActionUpdate = nAction;
}

void CZxDB2ForeignKeyInfo::SetActionDelete(ForeignActions nAction)
{
    m_nActionDelete = nAction;
}

CString CZxDB2ForeignKeyInfo::DB2BuildQuery(const CString& strSchema) const
{
    // Tested ahead of the lookup because FindRefTable also returns null without an owning table,
    // and the message would then blame the referenced table.
    if (m_pTable == nullptr)
        ThrowMissing(u"it belongs to no table.");
    CZxTableInfo* pRefTable = FindRefTable();
    if (pRefTable == nullptr)
        ThrowMissing(CString(u"no referenced table ") + CZxSqlText::QuoteName(m_strRefTableName) + u".");
    CString strColumns;
    CString strRefColumns;
    POSITION pos = m_lstFields.GetHeadPosition();
    // Both lists grow in the same pass, since SQL matches the columns by position: the pairs a-x
    // and b-y must give ("a","b") and ("x","y"). ThrowMissing never returns, so the fields are not
    // null when their names are appended.
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = FindPairField(*pPair);
        if (pField == nullptr)
            ThrowMissing(u"no column " + CZxSqlText::QuoteName(PairLabel(pPair->GetFieldName(), pPair->GetFieldID())) + u".");
        const CZxFieldInfo* pRefField = FindPairRefField(*pPair, pRefTable);
        if (pRefField == nullptr)
            ThrowMissing(u"no referenced column " +
                         CZxSqlText::QuoteName(PairLabel(pPair->GetRefFieldName(), pPair->GetRefFieldID())) + u".");
        AppendColumn(strColumns, *pField);
        AppendColumn(strRefColumns, *pRefField);
    }
    // With no pairs the loop never runs, and the clause would hold an empty column list, which is
    // not valid SQL.
    if (strColumns.IsEmpty())
        ThrowMissing(u"no columns.");
    // The found table's own name is written, because with a table ID set the stored name plays no
    // part in the lookup and may differ.
    CString strRefTable = CZxSqlText::QuoteName(pRefTable->GetName());
    if (!strSchema.IsEmpty())
        strRefTable = CZxSqlText::QuoteName(strSchema) + u"." + strRefTable;
    CString strClause;
    strClause.Format(u"CONSTRAINT %s FOREIGN KEY (%s) REFERENCES %s (%s) ON UPDATE %s ON DELETE %s",
                     CZxSqlText::QuoteName(GetName()), strColumns, strRefTable, strRefColumns,
                     CZxSqlText::ForeignActionKeyword(GetDB2ActionUpdate()),
                     CZxSqlText::ForeignActionKeyword(GetDB2ActionDelete()));
    return strClause;
}

ForeignActions CZxDB2ForeignKeyInfo::GetDB2ActionUpdate() const
{
    // FA_CASCADE, for example, comes out as FA_NO_ACTION; that difference is what
    // IsActionSupported detects.
    return m_nActionUpdate == FA_RESTRICT ? FA_RESTRICT : FA_NO_ACTION;
}

ForeignActions CZxDB2ForeignKeyInfo::GetDB2ActionDelete() const
{
    // Only the listed actions pass; a value added to the enumeration is written as NO ACTION until
    // it gets a case here.
    switch (m_nActionDelete)
    {
    case FA_RESTRICT:
    case FA_CASCADE:
    case FA_SET_NULL:
        return m_nActionDelete;
    default:
        return FA_NO_ACTION;
    }
}

BOOL CZxDB2ForeignKeyInfo::IsActionSupported() const
{
    // An action is supported when the mapping leaves it unchanged. Delete CASCADE with update NO
    // ACTION passes; update CASCADE maps to NO ACTION and fails.
    return GetDB2ActionUpdate() == m_nActionUpdate && GetDB2ActionDelete() == m_nActionDelete;
}

CZxTableInfo* CZxDB2ForeignKeyInfo::FindRefTable() const
{
    const CZxDatabaseInfo* pDatabase = m_pTable != nullptr ? m_pTable->GetDatabaseInfo() : nullptr;
    if (pDatabase == nullptr)
        return nullptr;
    // An ID, once set, decides alone: if no table has it, the name is not tried as a second
    // chance.
    return m_strRefTableID.IsEmpty() ? pDatabase->FindTable(m_strRefTableName) : pDatabase->FindTableByID(m_strRefTableID);
}

CZxFieldInfo* CZxDB2ForeignKeyInfo::FindPairField(const CZxForeignKeyFieldInfo& pair) const
{
    return CZxDB2FieldInfo::FindTableField(m_pTable, pair.GetFieldID(), pair.GetFieldName());
}

CZxFieldInfo* CZxDB2ForeignKeyInfo::FindPairRefField(const CZxForeignKeyFieldInfo& pair, CZxTableInfo* pRefTable) const
{
    return CZxDB2FieldInfo::FindTableField(pRefTable, pair.GetRefFieldID(), pair.GetRefFieldName());
}

CString CZxDB2ForeignKeyInfo::PairFieldName(const CZxForeignKeyFieldInfo& pair) const
{
    const CZxFieldInfo* pField = FindPairField(pair);
    return pField != nullptr ? pField->GetName() : pair.GetFieldName();
}

CString CZxDB2ForeignKeyInfo::PairRefFieldName(const CZxForeignKeyFieldInfo& pair) const
{
    // The referenced table is looked up again for each pair, so a comparison repeats this search
    // for every column on both sides.
    const CZxFieldInfo* pField = FindPairRefField(pair, FindRefTable());
    return pField != nullptr ? pField->GetName() : pair.GetRefFieldName();
}

CString CZxDB2ForeignKeyInfo::RefTableName() const
{
    const CZxTableInfo* pRefTable = FindRefTable();
    return pRefTable != nullptr ? pRefTable->GetName() : m_strRefTableName;
}

BOOL CZxDB2ForeignKeyInfo::HasUnselectedColumn() const
{
    CZxTableInfo* pRefTable = FindRefTable();
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = FindPairField(*pPair);
        const CZxFieldInfo* pRefField = FindPairRefField(*pPair, pRefTable);
        // A column that is not found does not count as unselected; DB2BuildQuery is where it
        // becomes an error.
        if ((pField != nullptr && !pField->GetSelected()) || (pRefField != nullptr && !pRefField->GetSelected()))
            return TRUE;
    }
    return FALSE;
}

BOOL CZxDB2ForeignKeyInfo::HasSamePairs(const CZxDB2ForeignKeyInfo& other) const
{
    // The loop below tests just this list's position, so equal counts are what keep posOther from
    // running out first.
    if (m_lstFields.GetCount() != other.m_lstFields.GetCount())
        return FALSE;
    POSITION pos = m_lstFields.GetHeadPosition();
    POSITION posOther = other.m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxForeignKeyFieldInfo* pOtherPair = other.m_lstFields.GetNext(posOther);
        // Each side resolves its names through its own tables. Order counts: a-x, b-y is not equal
        // to b-y, a-x, even though both describe the same links.
        if (PairFieldName(*pPair).CompareNoCase(other.PairFieldName(*pOtherPair)) != 0 ||
            PairRefFieldName(*pPair).CompareNoCase(other.PairRefFieldName(*pOtherPair)) != 0)
            return FALSE;
    }
    return TRUE;
}

void CZxDB2ForeignKeyInfo::ThrowMissing(const CString& strWhat) const
{
    CString strMessage;
    strMessage.Format(u"Foreign key %s: %s", CZxSqlText::QuoteName(GetName()), strWhat);
    throw CZxDB2Exception(strMessage);
}
