#pragma once
#include <vector>

#include "CString.h"

class CZxFieldInfo;
class CZxIndexInfo;
class CZxTableInfo;

// SQL Server's "history_store" table and the three change-capture triggers that fill it, for
// SQL Server 2005 and later; the SQL Azure family uses the same texts. The Describe operations
// shape an info object the family made, so each family keeps its own info classes.
//
// Each trigger keeps one history row per changed key: "pk_date_src" and "pk_date_dest" both hold
// the key fragment (CZxKeyFragment) of the row. An update that changes a key is recorded as the
// old key deleted and the new one inserted, so the history never needs to chain renamed keys. A
// key that changes again before the history is read updates its row instead of adding one,
// because the history's primary key is the table name with "pk_date_dest". A key text longer
// than "pk_date_dest" takes is never cut (the user's write would fail, or the history would name
// another row): it is kept whole in "pk_date_src" and "pk_date_dest" gets its long-key mark
// (CZxKeyFragment::LONG_KEY_MARK), a digest unique to the key.
class CZxMSSQLHistoryStore
{
public:
    static constexpr const char16_t* TABLE_NAME = u"history_store";
    static constexpr const char16_t* KEY_NAME = u"PK_history_store";
    // Holds the key of the history's primary index within SQL Server 2005's 900 bytes with the
    // 128 characters of the table name.
    static constexpr int KEY_TEXT_LENGTH = 322;

    // One key column of a captured table: its name and SQL Server type.
    struct CKeyColumn
    {
        CString strName;
        CString strType;
    };
    // The captured table: its schema, name and key columns in key order.
    struct CTarget
    {
        CString strSchema;
        CString strTable;
        std::vector<CKeyColumn> keys;
    };

    static CZxTableInfo* DescribeTable(CZxTableInfo* pTable);
    static CZxFieldInfo* DescribeTimeMark(CZxFieldInfo* pField);        // datetime
    static CZxFieldInfo* DescribeTableName(CZxFieldInfo* pField);       // nvarchar(128)
    static CZxFieldInfo* DescribeKeySource(CZxFieldInfo* pField);       // nvarchar(max)
    static CZxFieldInfo* DescribeKeyDestination(CZxFieldInfo* pField);  // nvarchar(KEY_TEXT_LENGTH)
    static CZxFieldInfo* DescribeRecordState(CZxFieldInfo* pField);     // smallint
    static CZxIndexInfo* DescribePrimaryKey(CZxIndexInfo* pIndex);

    // The key columns of a table as its rows are identified (CZxTableInfo::GetKeyIndex), selected
    // fields only, under their names in this database; empty when the table has no key.
    static std::vector<CKeyColumn> KeyColumnsOf(CZxTableInfo& table);

    // CREATE TRIGGER, or ALTER TRIGGER when bExists, for the trigger named strTrigger.
    static CString InsertTrigger(const CTarget& target, const CString& strTrigger, int bExists);
    static CString UpdateTrigger(const CTarget& target, const CString& strTrigger, int bExists);
    static CString DeleteTrigger(const CTarget& target, const CString& strTrigger, int bExists);

    // The T-SQL expression that gives the key fragment of the row under the alias (inserted or
    // deleted) as CZxKeyFragment writes it; a NULL key value gives an empty element text.
    static CString FragmentExpression(const CTarget& target, const CString& strAlias);
};
