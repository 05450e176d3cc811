/*
 * Builds DB2 metadata trees for tests without a database. AddTable puts a table into the tree's
 * database, and the static helpers then add fields, indexes and foreign keys to a table given by
 * reference. Links between parts are made by name, and ResolveIDs fills in the IDs afterwards, so
 * it belongs after the last part has been added. Each helper returns a reference to the new part,
 * for settings it has no parameter for.
 */
#pragma once
#include <initializer_list>
#include <utility>

#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexFieldInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"

// A DB2 structure built in memory as the catalog reader leaves it: parts named after their
// columns, IDs resolved by ResolveIDs (as after reading) or left empty (names only).
class CDB2TestTree
{
public:
    // The table is created here and handed to the database; the reference is for adding parts to
    // it and does not pass ownership.
    CZxDB2TableInfo& AddTable(const char16_t* pszName)
    {
        auto* pTable = new CZxDB2TableInfo();
        pTable->SetName(pszName);
        // Source and destination name start out equal; a test of renaming changes one of them
        // through the returned reference.
        pTable->SetSrcName(pszName);
        m_database.AddTable(pTable);
        return *pTable;
    }

    // By default a field is nullable and has length 0.
    static CZxDB2FieldInfo& AddField(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszType,
                                     int nLength = 0, int bNullable = 1)
    {
        auto* pField = new CZxDB2FieldInfo();
        pField->SetName(pszName);
        pField->SetSrcName(pszName);
        pField->SetSQLType(pszType);
        pField->SetSQLLength(nLength);
        pField->SetNULLable(bNullable);
        table.AddField(pField);
        return *pField;
    }

    // Columns as the catalog lists them: "+A" ascending, "-A" descending, a bare name ascending.
    static CZxDB2IndexInfo& AddIndex(CZxTableInfo& table, const char16_t* pszName,
                                     std::initializer_list<const char16_t*> columns, int bPrimaryKey = 0,
                                     int bUnique = 0)
    {
        auto* pIndex = new CZxDB2IndexInfo();
        pIndex->SetName(pszName);
        pIndex->SetSrcName(pszName);
        // The two flags are set independently: a primary key is not marked unique unless the
        // caller passes bUnique as well.
        pIndex->SetPrimaryKey(bPrimaryKey);
        pIndex->SetUnique(bUnique);
        for (const char16_t* pszColumn : columns)
        {
            const CString strColumn(pszColumn);
            // Only the first character is read as a sign. "-A" gives column A with direction 0,
            // "A" and "+A" give A with 1, and a column whose own name starts with a sign needs one
            // more in front: "+-A" gives "-A", ascending.
            const bool bSigned = strColumn.Left(1) == u"+" || strColumn.Left(1) == u"-";
            pIndex->AddIndexFieldInfo(new CZxDB2IndexFieldInfo(bSigned ? strColumn.Mid(1) : strColumn,
                                                               strColumn.Left(1) == u"-" ? 0 : 1));
        }
        table.AddIndex(pIndex);
        return *pIndex;
    }

    // Pairs of (own column, referenced column).
    static CZxDB2ForeignKeyInfo& AddForeignKey(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszRefTable,
                                               std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs,
                                               ForeignActions nUpdate = FA_NO_ACTION, ForeignActions nDelete = FA_NO_ACTION)
    {
        auto* pKey = new CZxDB2ForeignKeyInfo();
        pKey->SetName(pszName);
        pKey->SetSrcName(pszName);
        // The referenced table is known by its name alone at this point, so it may be added to the
        // tree later.
        pKey->SetRefTableName(pszRefTable);
        pKey->SetActionUpdate(nUpdate);
        pKey->SetActionDelete(nDelete);
        for (const auto& [pszColumn, pszRefColumn] : pairs)
            pKey->AddForeignKeyFieldInfo(new CZxDB2ForeignKeyFieldInfo(pszColumn, pszRefColumn));
        table.AddForeignKey(pKey);
        return *pKey;
    }

    // Call it again after adding further parts if their IDs matter; leave it out to test a tree
    // that has names only.
    void ResolveIDs() { m_database.RetrieveIDs(); }

    CZxDB2DatabaseInfo m_database;
};
