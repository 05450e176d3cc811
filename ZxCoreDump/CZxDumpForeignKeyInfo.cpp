/*
 * Holds a foreign key's actions and enforcement flag, checks the key against the tables around it
 * and writes its SQL. Columns and the referenced table are stored as IDs and looked up through the
 * owning table and its database at each call, so the names written are the current ones.
 * BuildAddStatement wraps the clause from BuildConstraint, which first resolves the columns and
 * then makes sure the referenced key is in the script. An empty string means that no constraint
 * can be written, and the reason goes to the caller's warning list if there is one.
 */
#include "CZxDumpForeignKeyInfo.h"

#include <set>

#include "CollectionTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxDumpDialect.h"
#include "CZxDumpIndexInfo.h"
#include "CZxDumpMessages.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors CODE_COLUMN_LEFT_OUT = 5;
constexpr ZxTypeErrors CODE_TYPES_DIFFER = 52;
constexpr ZxTypeErrors CODE_CIRCLE = 6;
constexpr ZxTypeErrors CODE_SELF_REFERENCE = 9;
} // namespace

CZxDumpForeignKeyInfo::CZxDumpForeignKeyInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

// The copy refers to the same dialect object, which must outlive both.
CZxDumpForeignKeyInfo::CZxDumpForeignKeyInfo(const CZxDumpForeignKeyInfo& other)
    : CZxForeignKeyInfo(other),
      m_rDialect(other.m_rDialect),
      m_bEnforceIntegrity(other.m_bEnforceIntegrity),
      m_nActionUpdate(other.m_nActionUpdate),
      m_nActionDelete(other.m_nActionDelete)
{
}

CZxDumpForeignKeyInfo::~CZxDumpForeignKeyInfo() = default;

DBTypes CZxDumpForeignKeyInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

// The order of the tests decides which code is reported when several apply: a key with a bad name
// that is also part of a circle gives the name's code.
ZxTypeErrors CZxDumpForeignKeyInfo::GetCorrect()
{
    const CZxTableInfo* pTable = GetTable();
    if (pTable == nullptr)
        return ZX_CORRECT;
    if (const ZxTypeErrors nCode = CheckPairs(); nCode != ZX_CORRECT)
        return nCode;
    const CZxDatabaseInfo* pDatabase = pTable->GetDatabaseInfo();
    // With the symbols "#" and the name "FK#1", FindOneOf gives 2 and the name is refused. An
    // empty symbol list skips the test.
    if (pDatabase != nullptr && !pDatabase->GetGarbageSymbols().IsEmpty() &&
        GetName().FindOneOf(pDatabase->GetGarbageSymbols()) >= 0)
        return CZxDumpDialect::CODE_BAD_NAME;
    if (IsCircularReference(0))
        return CODE_CIRCLE;
    // Reached only when the circle test found nothing. A key that is not selected may refer to its
    // own table, and IDs that differ only in case count as the same table.
    if (GetSelected() && pTable->GetID().CompareNoCase(GetRefTableID()) == 0)
        return CODE_SELF_REFERENCE;
    return ZX_CORRECT;
}

// Neither the key's name nor its enforcement flag is compared, so two keys that differ only in
// those are equal. Pairs are compared in list order: the same pairs in another order make the keys
// unequal.
bool CZxDumpForeignKeyInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxDumpForeignKeyInfo*>(&other);
    if (pOther == nullptr || pOther->GetDBType() != GetDBType() || m_nActionUpdate != pOther->m_nActionUpdate ||
        m_nActionDelete != pOther->m_nActionDelete || m_lstFields.GetCount() != pOther->m_lstFields.GetCount())
        return false;
    POSITION pos = m_lstFields.GetHeadPosition();
    POSITION posOther = pOther->m_lstFields.GetHeadPosition();
    // The counts were found equal above, so posOther cannot run out before pos.
    while (pos != nullptr)
    {
        if (*m_lstFields.GetNext(pos) != *pOther->m_lstFields.GetNext(posOther))
            return false;
    }
    return true;
}

bool CZxDumpForeignKeyInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

ForeignActions CZxDumpForeignKeyInfo::GetActionUpdate() const
{
    return m_nActionUpdate;
}

ForeignActions CZxDumpForeignKeyInfo::GetActionDelete() const
{
    return m_nActionDelete;
}

void CZxDumpForeignKeyInfo::SetActionUpdate(ForeignActions nAction)
{
    m_nActionUpdate = nAction;
}

void CZxDumpForeignKeyInfo::SetActionDelete(ForeignActions nAction)
{
    m_nActionDelete = nAction;
}

CString CZxDumpForeignKeyInfo::BuildConstraint(const CString& strSchema, CStringList* pWarnings) const
{
    CZxTableInfo* pRefTable = FindRefTable();
    CString strColumns;
    CString strRefColumns;
    // FindRefTable gives null for a key without a table or database too, so past this test
    // GetTable is known to be non-null.
    if (pRefTable == nullptr || !BuildColumnLists(*pRefTable, strColumns, strRefColumns))
    {
        if (pWarnings != nullptr)
            pWarnings->AddTail(m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_WARN_FOREIGN_KEY_UNRESOLVED,
                                                               GetName(), GetTableName()));
        return CString();
    }
    if (const CString strKey = FindLeftOutKey(*pRefTable); !strKey.IsEmpty())
    {
        if (pWarnings != nullptr)
            pWarnings->AddTail(m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_WARN_FOREIGN_KEY_KEY_LEFT_OUT,
                                                               GetName(), GetTableName(), strKey, pRefTable->GetName()));
        return CString();
    }
    // One after the other, so that their warnings come in this order.
    const CString strUpdate = m_rDialect.FormatUpdateAction(m_nActionUpdate, GetName(), GetTableName(), pWarnings);
    const CString strDelete = m_rDialect.FormatDeleteAction(m_nActionDelete, GetName(), GetTableName(), pWarnings);
    return u"CONSTRAINT " + m_rDialect.QuoteName(m_rDialect.ObjectName(GetTableName(), GetName())) +
           u" FOREIGN KEY (" + strColumns + u") REFERENCES " + m_rDialect.QualifyName(strSchema, pRefTable->GetName()) +
           u" ( " + strRefColumns + u" ) ON UPDATE " + strUpdate + u" ON DELETE " + strDelete;
}

// Builds the constraint's name with the same ObjectName call as BuildConstraint; the two must stay
// alike, or the check would name a constraint that does not exist.
CString CZxDumpForeignKeyInfo::BuildCheck() const
{
    return m_rDialect.BuildForeignKeyCheck(GetTableName(), m_rDialect.ObjectName(GetTableName(), GetName()),
                                           m_bEnforceIntegrity);
}

CString CZxDumpForeignKeyInfo::BuildAddStatement(const CString& strSchema, CStringList* pWarnings) const
{
    const CString strClause = BuildConstraint(strSchema, pWarnings);
    // Stops here so that no ALTER or check is written around a missing clause; BuildConstraint has
    // already added the warning.
    if (strClause.IsEmpty())
        return strClause;
    return m_rDialect.BuildAddForeignKey(strSchema, GetTableName(), strClause, m_bEnforceIntegrity) + BuildCheck();
}

CString CZxDumpForeignKeyInfo::GetTableName() const
{
    const CZxTableInfo* pTable = GetTable();
    return pTable != nullptr ? pTable->GetName() : CString();
}

CZxTableInfo* CZxDumpForeignKeyInfo::FindRefTable() const
{
    const CZxTableInfo* pTable = GetTable();
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    return pDatabase != nullptr ? pDatabase->FindTableByID(GetRefTableID()) : nullptr;
}

// Relies on the caller having found refTable through this key's own table, as pTable is not
// tested. On false the lists may hold the pairs before the failing one and must be thrown away.
bool CZxDumpForeignKeyInfo::BuildColumnLists(CZxTableInfo& refTable, CString& strColumns,
                                             CString& strRefColumns) const
{
    CZxTableInfo* pTable = GetTable();
    if (m_lstFields.IsEmpty())
        return false;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = pTable->GetFieldInfoByID(pPair->GetFieldID());
        const CZxFieldInfo* pRefField = refTable.GetFieldInfoByID(pPair->GetRefFieldID());
        if (pField == nullptr || pRefField == nullptr || !pRefField->GetSelected())
            return false;
        // Taken before strColumns grows, and used for both lists: the first pair gets no comma,
        // the second gets one in each list, so the columns stay matched by position.
        const CString strSeparator = strColumns.IsEmpty() ? u"" : u",";
        strColumns += strSeparator + m_rDialect.QuoteName(pField->GetName());
        strRefColumns += strSeparator + m_rDialect.QuoteName(pRefField->GetName());
    }
    return true;
}

// Compares columns as sets, so order does not matter: a reference to columns 1 and 2 matches a key
// over 2 and 1, but not one over 1, 2 and 3.
CString CZxDumpForeignKeyInfo::FindLeftOutKey(const CZxTableInfo& refTable) const
{
    std::set<CString> referenced;
    for (const CZxForeignKeyFieldInfo* pPair : NonNull(m_lstFields))
        referenced.insert(pPair->GetRefFieldID());
    CString strLeftOut;
    for (const CZxIndexInfo* pIndex : NonNull(refTable.GetIndexInfos()))
    {
        const auto* pKey = dynamic_cast<const CZxDumpIndexInfo*>(pIndex);
        if (pKey == nullptr || !pKey->IsConstraint())
            continue;
        std::set<CString> columns;
        for (const CZxIndexFieldInfo* pColumn : NonNull(pKey->GetIndexFieldInfos()))
            columns.insert(pColumn->GetFieldID());
        if (columns != referenced)
            continue;
        // One written key over these columns is enough, even if an earlier match was left out.
        if (pKey->IsWritten())
            return CString();
        // The search goes on, as a later key may be written; with several left out, the last one's
        // name is returned.
        strLeftOut = pKey->GetName();
    }
    return strLeftOut;
}

// GetCorrect calls this only with a table set, which the code relies on. Pairs are judged one at a
// time, so differing types in the first pair are reported before a left-out column in the second.
ZxTypeErrors CZxDumpForeignKeyInfo::CheckPairs() const
{
    CZxTableInfo* pTable = GetTable();
    CZxTableInfo* pRefTable = FindRefTable();
    if (pTable->GetDatabaseInfo() == nullptr)
        return ZX_CORRECT;
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = m_lstFields.GetNext(pos);
        const CZxFieldInfo* pField = pTable->GetFieldInfoByID(pPair->GetFieldID());
        const CZxFieldInfo* pRefField = pRefTable != nullptr ? pRefTable->GetFieldInfoByID(pPair->GetRefFieldID()) : nullptr;
        // A column that cannot be found is passed over here and gives no code; BuildColumnLists is
        // what refuses it.
        if ((pField != nullptr && !pField->GetSelected()) || (pRefField != nullptr && !pRefField->GetSelected()))
            return CODE_COLUMN_LEFT_OUT;
        if (pField != nullptr && pRefField != nullptr && pField->GetSQLType().CompareNoCase(pRefField->GetSQLType()) != 0)
            return CODE_TYPES_DIFFER;
    }
    return ZX_CORRECT;
}
