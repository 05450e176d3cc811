/*
 * Acts as a database connection on top of the shared in-memory server. Operations on databases,
 * tables and SQL first report themselves through the server's Call, which records them and may
 * throw an injected failure, and touch data only afterwards, so a failure injected there leaves
 * the data as it was. The connection keeps just the name of its database and looks the database up
 * for each use, so SelectDB redirects it by changing the name.
 */
#include "CFakeConnection.h"

#include <algorithm>

#include "CFakeException.h"
#include "CFakeCatalog.h"
#include "CFakeHistory.h"
#include "CTestFilterMatch.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableInfo.h"
#include "CZxTableInfo.h"

CFakeConnection::CFakeConnection(std::shared_ptr<CFakeServer> pServer, const CFakeConnectionInfo& info)
    : m_pServer(std::move(pServer)), m_info(info), m_strName(info.GetDatabaseName())
{
    // Call can throw, and then the destructor never runs. Counting the connection only afterwards
    // keeps the number of live ones right.
    m_pServer->Call("Connect " + m_strName.ToUtf8());
    m_pServer->AddLiveConnection(1);
}

CFakeConnection::~CFakeConnection()
{
    // Trace only records, whereas Call could throw, and an exception leaving a destructor ends the
    // program. A disconnect therefore does not advance the call number a fault may wait for.
    m_pServer->Trace("Disconnect " + m_strName.ToUtf8());
    m_pServer->AddLiveConnection(-1);
}

CFakeDatabase& CFakeConnection::GetDatabase()
{
    // The check has to come before the lookup, because Database creates a database that does not
    // exist.
    if (m_strName.IsEmpty() || !m_pServer->Exists(m_strName))
        throw CFakeException(u"No database '" + m_strName + u"' on the fake server.");
    return m_pServer->Database(m_strName);
}

long CFakeConnection::GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    // The lock is kept until the count is done, as pFound points into the database's table list.
    auto lock = m_pServer->Lock();
    const CString strName = nRole == DBR_SOURCE ? pTable->GetSrcName() : pTable->GetName();
    m_pServer->Call("Count " + strName.ToUtf8());
    CFakeTable* pFound = GetDatabase().FindTable(strName);
    // A missing table counts as empty, while a missing database already threw in GetDatabase.
    if (pFound == nullptr)
        return 0;
    return static_cast<long>(std::ranges::count_if(pFound->rows, [&](const std::vector<CZxVariant>& row) {
        return CTestFilterMatch::Matches(pFilter, [&](const CString& strColumn) -> const CZxVariant* {
            const int nColumn = pFound->FindColumn(strColumn);
            // A filter column the table lacks reaches the matcher as a null pointer, which differs
            // from a pointer to a null value.
            return nColumn < 0 ? nullptr : &row[static_cast<std::size_t>(nColumn)];
        });
    }));
}

CZxTableInfo* CFakeConnection::CreateHistoryStoreTableInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateTableInfo() : nullptr;
}

CZxFieldInfo* CFakeConnection::CreateRecordStateFieldInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateField(u"record_state", u"SMALLINT") : nullptr;
}

CZxFieldInfo* CFakeConnection::CreateTimeMarkFieldInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateField(u"timemark", u"DATETIME") : nullptr;
}

CZxFieldInfo* CFakeConnection::CreateTableNameFieldInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateField(u"table_name", u"VARCHAR") : nullptr;
}

CZxFieldInfo* CFakeConnection::CreatePrimaryKeySrcDataFieldInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateField(u"pk_date_src", u"VARCHAR") : nullptr;
}

CZxFieldInfo* CFakeConnection::CreatePrimaryKeyDestDataFieldInfo()
{
    // Of the history fields made here only this one passes a length; the others leave it to
    // CreateField's default.
    return m_bKeepsHistory ? CFakeHistory::CreateField(u"pk_date_dest", u"VARCHAR", CFakeHistory::KEY_TEXT_LENGTH) : nullptr;
}

CZxIndexInfo* CFakeConnection::CreatePrimaryKeyIndexInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateKey() : nullptr;
}

CZxIndexFieldInfo* CFakeConnection::CreateIndexFieldInfo()
{
    return m_bKeepsHistory ? CFakeHistory::CreateKeyColumn() : nullptr;
}

void CFakeConnection::SelectDB(const CString& strName)
{
    // If Call throws, the old database stays selected. The new name is not checked here; a missing
    // database shows up at the next GetDatabase.
    m_pServer->Call("SelectDB " + strName.ToUtf8());
    m_strName = strName;
}

void CFakeConnection::NewDB(const CString& strName)
{
    auto lock = m_pServer->Lock();
    m_pServer->Call("NewDB " + strName.ToUtf8());
    // Asking for the database is what creates it. One that exists already is kept with its tables.
    m_pServer->Database(strName);
}

void CFakeConnection::DeleteDB(const CString& strName, int /*bCloseExistingConnections*/)
{
    auto lock = m_pServer->Lock();
    m_pServer->Call("DeleteDB " + strName.ToUtf8());
    m_pServer->Drop(strName);
}

int CFakeConnection::ExistDB(const CString& strName)
{
    auto lock = m_pServer->Lock();
    m_pServer->Call("ExistDB " + strName.ToUtf8());
    return m_pServer->Exists(strName) ? 1 : 0;
}

CZxDatabaseInfo* CFakeConnection::GetDatabaseInfo(int /*nReserved*/, int /*bOnlyTables*/)
{
    auto lock = m_pServer->Lock();
    m_pServer->Call("GetDatabaseInfo " + m_strName.ToUtf8());
    // The connection owns the description and replaces it here, so a pointer returned by an
    // earlier call is no longer valid.
    m_pStructure = std::make_unique<CTestDatabaseInfo>();
    m_pStructure->SetName(m_strName);
    for (const CFakeTable& table : GetDatabase().tables)
        m_pStructure->AddTable(CFakeCatalog::Read(table).release());
    // IDs are resolved again after the last table is added, since a foreign key may refer to a
    // table that comes later in the list.
    m_pStructure->RetrieveIDs();
    return m_pStructure.get();
}

int CFakeConnection::RunSQL(const CString& strSQL)
{
    // The statement is recorded but not executed, so it has no effect on the stored tables.
    m_pServer->Call("RunSQL " + strSQL.ToUtf8());
    return TRUE;
}
