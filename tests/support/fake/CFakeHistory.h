#pragma once
#include <vector>

#include "CFakeDatabase.h"

class CZxFieldInfo;
class CZxIndexFieldInfo;
class CZxIndexInfo;
class CZxTableInfo;

// The change capture of the fake kind: its "history_store" pieces, and what the three triggers
// of a table write there when a row changes, as the SQL Server triggers do: one row per table
// and key (both key columns hold the key fragment of the table's own column names), state 1
// inserted, 2 updated, 3 deleted; a later change of a key already listed moves its time mark
// and turns a deletion followed by an insert into an update. A key text longer than the store's
// "pk_date_dest" column is kept whole in "pk_date_src" and stands in "pk_date_dest" as "#long key "
// and a digest of the text, as the SQL Server triggers do (there the digest is SHA-1's). The key
// texts are written here as those triggers write them, not by the engine's own fragment code.
// Every write of the fake kind goes through Write, whether a run or a test ("outside" the run)
// makes it.
class CFakeHistory
{
public:
    using CRow = std::vector<CZxVariant>;

    // Applies one change to the table: an insert (no old row), a delete (no new row) or the
    // old row replaced, a new row refused where it breaks a foreign key of the table; then the
    // table's triggers capture it, stamped with strNow.
    static void Write(CFakeDatabase& database, CFakeTable& table, const CRow* pOld, const CRow* pNew,
                      const CString& strNow);
    // The key fragment of a row of the table.
    static CString KeyOf(const CFakeTable& table, const CRow& row);
    // What "pk_date_dest" holds for the key: the key, or its mark when the column is too short.
    static CString StoredKey(const CFakeTable& history, const CString& strKey);

    // The longest key text the fake store's "pk_date_dest" holds, as on SQL Server.
    static constexpr int KEY_TEXT_LENGTH = 322;

    // The history store's pieces as the fake connection hands them out.
    static CZxTableInfo* CreateTableInfo();
    static CZxFieldInfo* CreateField(const char16_t* pszName, const char16_t* pszType, int nLength = 0);
    static CZxIndexInfo* CreateKey();
    static CZxIndexFieldInfo* CreateKeyColumn();

private:
    static void Capture(CFakeDatabase& database, const CFakeTable& table, const CRow* pOld, const CRow* pNew,
                        const CString& strNow);
    static void Mark(CFakeTable& history, const CString& strTable, const CString& strKey, int nState,
                     const CString& strNow);
};
