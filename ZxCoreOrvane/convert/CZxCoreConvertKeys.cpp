#include "CZxCoreConvertKeys.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "CollectionTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxDB2Types.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "CZxMSSQLTypes.h"
#include "CZxSQLFieldInfo.h"
#include "CZxTableInfo.h"
#include "CZxWarning.h"

namespace
{
// The bounded text a key column becomes; an empty type for none.
struct CKeyText
{
    CString strType;
    long nLength = 0;
};

// What the destination's product can key, from its type table.
struct CKeyRules
{
    bool (*pfnCanKey)(const CZxFieldInfo& field);
    CKeyText (*pfnKeyText)(const CZxFieldInfo& field, int nKeyColumns);
};

constexpr CKeyRules DB2_RULES = {
    [](const CZxFieldInfo& field) { return CZxDB2Types::CanBeKeyColumn(field.GetSQLType()) != FALSE; },
    [](const CZxFieldInfo& field, int nKeyColumns) {
        const CZxDB2Types::CKeyText text = CZxDB2Types::GetKeyText(field.GetSQLType(), nKeyColumns);
        return CKeyText{text.strType, text.nLength};
    }};

// The length a column was given: a script column answers a type's default length for an
// unlimited one, which SQL Server writes as (MAX).
long StoredLength(const CZxFieldInfo& field)
{
    const auto* pField = dynamic_cast<const CZxSQLFieldInfo*>(&field);
    return pField != nullptr ? pField->GetStoredLength() : field.GetSQLLength();
}

constexpr CKeyRules MSSQL_RULES = {
    [](const CZxFieldInfo& field) {
        const CString strType = field.GetSQLType();
        return CZxMSSQLTypes::CanBeKeyColumn(strType, CZxMSSQLTypes::BuildTypeString(strType, StoredLength(field), 0,
                                                                                     field.GetSQLScale(), FALSE)) !=
               FALSE;
    },
    [](const CZxFieldInfo& field, int nKeyColumns) {
        const CZxMSSQLTypes::CKeyText text =
            CZxMSSQLTypes::GetKeyText(field.GetSQLType(), StoredLength(field), nKeyColumns);
        return CKeyText{text.strType, text.nLength};
    }};

// The rules of the database's product; null for a product without a type table here.
const CKeyRules* RulesOf(const CZxDatabaseInfo& database)
{
    switch (database.GetDBType())
    {
    case DB_DB2:
    case DB_DB2_DUMP:
        return &DB2_RULES;
    case DB_MSSQL:
    case DB_MSSQL_AZURE:
    case DB_MSSQL_ODBC:
    case DB_MSSQL_DUMP:
        return &MSSQL_RULES;
    default:
        return nullptr;
    }
}

// The column's type as a definition writes it: "VARCHAR(1019)", "DECIMAL(10,2)", "BIGINT".
CString TypeText(const CZxFieldInfo& field)
{
    CString strText = field.GetSQLType();
    if (field.HaveScale())
        strText.AppendFormat(u"(%d,%d)", field.GetSQLLength(), field.GetSQLScale());
    else if (field.HaveLength() && field.GetSQLLength() > 0)
        strText.AppendFormat(u"(%d)", field.GetSQLLength());
    return strText;
}

CString FieldName(const CZxFieldInfo& field)
{
    const CZxTableInfo* pTable = field.GetTable();
    return (pTable != nullptr ? pTable->GetName() + u"." : CString()) + field.GetName();
}

bool IsKey(const CZxIndexInfo& index)
{
    return index.GetPrimaryKey() || index.GetUnique();
}

// The fields of the index's columns that the table has.
std::vector<CZxFieldInfo*> ColumnsOf(CZxTableInfo& table, const CZxIndexInfo& index)
{
    std::vector<CZxFieldInfo*> fields;
    for (const CZxIndexFieldInfo* pColumn : NonNull(index.GetIndexFieldInfos()))
    {
        if (CZxFieldInfo* pField = table.GetFieldInfoByID(pColumn->GetFieldID()))
            fields.push_back(pField);
    }
    return fields;
}

std::set<CString> FieldIDsOf(const CZxIndexInfo& index)
{
    std::set<CString> ids;
    for (const CZxIndexFieldInfo* pColumn : NonNull(index.GetIndexFieldInfos()))
        ids.insert(pColumn->GetFieldID());
    return ids;
}

std::set<CString> RefFieldIDsOf(const CZxForeignKeyInfo& key)
{
    std::set<CString> ids;
    for (const CZxForeignKeyFieldInfo* pPair : NonNull(key.GetForeignKeyFieldInfos()))
        ids.insert(pPair->GetRefFieldID());
    return ids;
}

// A key column of an unbounded text becomes the longest bounded text the key can hold.
void NarrowKeyColumns(CZxTableInfo& table, const CKeyRules& rules)
{
    for (const CZxIndexInfo* pIndex : NonNull(table.GetIndexInfos()))
    {
        if (!IsKey(*pIndex))
            continue;
        const std::vector<CZxFieldInfo*> columns = ColumnsOf(table, *pIndex);
        for (CZxFieldInfo* pField : columns)
        {
            const CKeyText text = rules.pfnKeyText(*pField, static_cast<int>(columns.size()));
            if (text.strType.IsEmpty())
                continue;
            pField->SetSQLType(text.strType);
            pField->SetSQLLength(static_cast<int>(text.nLength));
            pField->SetSQLScale(0);
            CString strWarning;
            strWarning.Format(u"The column %s of the key %s becomes %s: the destination cannot key a text without a "
                              u"bound, and a longer value fails its row.",
                              FieldName(*pField), pIndex->GetName(), TypeText(*pField));
            CZxWarning::Report(strWarning);
        }
    }
}

// The first column of the index that the destination cannot key; null when it can key them all.
const CZxFieldInfo* FirstUnkeyable(CZxTableInfo& table, const CZxIndexInfo& index, const CKeyRules& rules)
{
    for (const CZxFieldInfo* pField : ColumnsOf(table, index))
    {
        if (!rules.pfnCanKey(*pField))
            return pField;
    }
    return nullptr;
}

// The keys and indexes the destination cannot hold are deleted, each with its warning; answers
// the column sets of the keys left out.
std::vector<std::set<CString>> LeaveOutUnkeyable(CZxTableInfo& table, const CKeyRules& rules)
{
    std::vector<std::set<CString>> leftOut;
    CList<CZxIndexInfo*>& indexes = table.GetIndexInfos();
    POSITION pos = indexes.GetHeadPosition();
    while (pos != nullptr)
    {
        const POSITION posIndex = pos;
        CZxIndexInfo* pIndex = indexes.GetNext(pos);
        const CZxFieldInfo* pField = pIndex != nullptr ? FirstUnkeyable(table, *pIndex, rules) : nullptr;
        if (pField == nullptr)
            continue;
        CString strWarning;
        strWarning.Format(IsKey(*pIndex) ? u"The key %s of table %s is left out: its column %s cannot be a key column "
                                           u"in the destination."
                                         : u"The index %s of table %s is left out: its column %s cannot be indexed in "
                                           u"the destination.",
                          pIndex->GetName(), table.GetName(), pField->GetName());
        CZxWarning::Report(strWarning);
        if (IsKey(*pIndex))
            leftOut.push_back(FieldIDsOf(*pIndex));
        indexes.RemoveAt(posIndex);
        delete pIndex;
    }
    return leftOut;
}

// Whether a key the table still has is made of exactly these columns.
bool HasKeyOn(const CZxTableInfo& table, const std::set<CString>& ids)
{
    for (const CZxIndexInfo* pIndex : NonNull(table.GetIndexInfos()))
    {
        if (IsKey(*pIndex) && FieldIDsOf(*pIndex) == ids)
            return true;
    }
    return false;
}

// Every foreign key that references a key left out, and no other key on its columns, goes too.
void LeaveOutKeysReferencing(CZxDatabaseInfo& database, const std::map<CZxTableInfo*, std::vector<std::set<CString>>>& leftOut)
{
    for (CZxTableInfo* pTable : NonNull(database.GetTableInfos()))
    {
        CList<CZxForeignKeyInfo*>& keys = pTable->GetForeignKeyInfos();
        POSITION pos = keys.GetHeadPosition();
        while (pos != nullptr)
        {
            const POSITION posKey = pos;
            CZxForeignKeyInfo* pKey = keys.GetNext(pos);
            CZxTableInfo* pRefTable = pKey != nullptr ? database.FindTableByID(pKey->GetRefTableID()) : nullptr;
            const auto it = leftOut.find(pRefTable);
            if (it == leftOut.end())
                continue;
            const std::set<CString> ids = RefFieldIDsOf(*pKey);
            const bool bReferencesLeftOut = std::ranges::find(it->second, ids) != it->second.end();
            if (!bReferencesLeftOut || HasKeyOn(*pRefTable, ids))
                continue;
            CString strWarning;
            strWarning.Format(u"The foreign key %s of table %s is left out: the key of table %s it references is left "
                              u"out.",
                              pKey->GetName(), pTable->GetName(), pRefTable->GetName());
            CZxWarning::Report(strWarning);
            keys.RemoveAt(posKey);
            delete pKey;
        }
    }
}

bool SameType(const CZxFieldInfo& field, const CZxFieldInfo& referenced)
{
    if (field.GetSQLType().CompareNoCase(referenced.GetSQLType()) != 0)
        return false;
    if ((field.HaveLength() || field.HaveScale()) && field.GetSQLLength() != referenced.GetSQLLength())
        return false;
    return !field.HaveScale() || field.GetSQLScale() == referenced.GetSQLScale();
}

// What changed a foreign-key column: the key it belongs to and the column it references.
struct CFollowed
{
    CZxFieldInfo* pField;
    const CZxForeignKeyInfo* pKey;
    const CZxFieldInfo* pReferenced;
};

// Notes the latest change of the field, keeping the order in which fields first changed.
void NoteChange(std::vector<CFollowed>& changed, const CFollowed& change)
{
    const auto it = std::ranges::find(changed, change.pField, &CFollowed::pField);
    if (it != changed.end())
        *it = change;
    else
        changed.push_back(change);
}

// One pass over every pair: the column takes the referenced column's type where they differ.
// Answers whether anything changed.
bool FollowReferencedTypes(CZxDatabaseInfo& database, std::vector<CFollowed>& changed)
{
    bool bChanged = false;
    for (CZxTableInfo* pTable : NonNull(database.GetTableInfos()))
    {
        for (const CZxForeignKeyInfo* pKey : NonNull(pTable->GetForeignKeyInfos()))
        {
            CZxTableInfo* pRefTable = database.FindTableByID(pKey->GetRefTableID());
            for (const CZxForeignKeyFieldInfo* pPair : NonNull(pKey->GetForeignKeyFieldInfos()))
            {
                CZxFieldInfo* pField = pTable->GetFieldInfoByID(pPair->GetFieldID());
                const CZxFieldInfo* pRefField =
                    pRefTable != nullptr ? pRefTable->GetFieldInfoByID(pPair->GetRefFieldID()) : nullptr;
                if (pField == nullptr || pRefField == nullptr || pField == pRefField || SameType(*pField, *pRefField))
                    continue;
                pField->SetSQLType(pRefField->GetSQLType());
                pField->SetSQLLength(pRefField->GetSQLLength());
                pField->SetSQLScale(pRefField->GetSQLScale());
                NoteChange(changed, {pField, pKey, pRefField});
                bChanged = true;
            }
        }
    }
    return bChanged;
}

// Columns of foreign keys take the types of the columns they reference; a chain of keys is
// followed to its end, and each column changed is told once, with the type it ends with.
void FollowReferencedTypes(CZxDatabaseInfo& database)
{
    std::vector<CFollowed> changed;
    // A pass makes every column equal to its referenced one as that stands; chains settle within
    // as many passes as they have links, and cycles of equal types stop changing.
    int nPasses = 1;
    for (const CZxTableInfo* pTable : NonNull(database.GetTableInfos()))
        nPasses += pTable->GetForeignKeyInfos().GetCount();
    while (nPasses-- > 0 && FollowReferencedTypes(database, changed))
    {
    }
    for (const CFollowed& followed : changed)
    {
        CString strWarning;
        strWarning.Format(u"The column %s of the foreign key %s becomes %s, the type of the column %s it references.",
                          FieldName(*followed.pField), followed.pKey->GetName(), TypeText(*followed.pField),
                          FieldName(*followed.pReferenced));
        CZxWarning::Report(strWarning);
    }
}
} // namespace

void CZxCoreConvertKeys::Settle(CZxDatabaseInfo& database)
{
    if (const CKeyRules* pRules = RulesOf(database))
    {
        std::map<CZxTableInfo*, std::vector<std::set<CString>>> leftOut;
        for (CZxTableInfo* pTable : NonNull(database.GetTableInfos()))
        {
            NarrowKeyColumns(*pTable, *pRules);
            std::vector<std::set<CString>> keys = LeaveOutUnkeyable(*pTable, *pRules);
            if (!keys.empty())
                leftOut[pTable] = std::move(keys);
        }
        LeaveOutKeysReferencing(database, leftOut);
    }
    FollowReferencedTypes(database);
}
