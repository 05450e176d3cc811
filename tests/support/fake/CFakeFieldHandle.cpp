/*
 * Answers questions about one fake column from the server's live table and writes changes straight
 * back into it. Reads resolve the column afresh by the held name, so a column that has gone raises
 * an exception instead of giving a stale answer. The type, length, nullability and whole-column
 * setters make their traced call before touching the column, so an injected failure leaves the
 * table as it was.
 */
#include "CFakeFieldHandle.h"

#include "CFakeCatalog.h"
#include "CFakeException.h"
#include "CFakeTableHandle.h"
#include "CTestFieldInfo.h"

CFakeFieldHandle::CFakeFieldHandle(CFakeTableHandle& table, const CString& strName) : m_table(table), m_strName(strName)
{
    // The result is dropped; the lookup is made for its exception, so no handle can be built on a
    // missing column.
    auto lock = m_table.GetServer().Lock();
    Column();
}

CFakeFieldHandle::~CFakeFieldHandle() = default;

CFakeColumn& CFakeFieldHandle::Column()
{
    CFakeTable& table = m_table.Data();
    const int n = table.FindColumn(m_strName);
    if (n < 0)
        throw CFakeException(u"No column '" + m_strName + u"'.");
    // The reference points into the table's vector, so callers keep the server lock while they use
    // it; adding or removing columns may invalidate it.
    return table.columns[n];
}

CString CFakeFieldHandle::GetSQLType()
{
    auto lock = m_table.GetServer().Lock();
    return Column().strType;
}

int CFakeFieldHandle::GetSQLLength()
{
    auto lock = m_table.GetServer().Lock();
    return Column().nLength;
}

int CFakeFieldHandle::GetSQLScale()
{
    auto lock = m_table.GetServer().Lock();
    return Column().nScale;
}

int CFakeFieldHandle::GetNullable()
{
    auto lock = m_table.GetServer().Lock();
    return Column().bNullable;
}

int CFakeFieldHandle::GetAutoIncrement()
{
    auto lock = m_table.GetServer().Lock();
    return Column().bAutoIncrement;
}

CZxFieldInfo* CFakeFieldHandle::GetFieldInfo()
{
    auto lock = m_table.GetServer().Lock();
    const CFakeColumn& column = Column();
    // Destroys the description handed out before, so a pointer from an earlier call must not be
    // used after this one.
    m_pInfo = std::make_unique<CTestFieldInfo>();
    m_pInfo->SetName(column.strName);
    m_pInfo->SetSrcName(column.strName);
    m_pInfo->SetSQLType(column.strType);
    m_pInfo->SetSQLLength(column.nLength);
    m_pInfo->SetSQLScale(column.nScale);
    m_pInfo->SetNULLable(column.bNullable);
    m_pInfo->SetAutoIncrement(column.bAutoIncrement);
    return m_pInfo.get();
}

int CFakeFieldHandle::SetFieldName(const CString& strName, int bRefresh)
{
    m_table.RenameField(m_strName, strName, bRefresh);
    // Follows only once the table has taken the rename; if that throws, lookups go on under the
    // old name.
    m_strName = strName;
    return TRUE;
}

int CFakeFieldHandle::SetDefault(CZxVariant* /*pDefault*/, int /*bRefresh*/)
{
    m_table.GetServer().Call("SetDefault " + m_table.TraceName(m_strName));
    return TRUE;
}

int CFakeFieldHandle::SetSQLType(const CString& strType, int /*bRefresh*/)
{
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("SetSQLType " + m_table.TraceName(m_strName));
    Column().strType = strType;
    return TRUE;
}

int CFakeFieldHandle::SetSQLLength(int nLength, int /*bRefresh*/)
{
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("SetSQLLength " + m_table.TraceName(m_strName));
    Column().nLength = nLength;
    return TRUE;
}

int CFakeFieldHandle::SetNullable(int bNullable, int /*bRefresh*/)
{
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("SetNullable " + m_table.TraceName(m_strName));
    Column().bNullable = bNullable;
    return TRUE;
}

int CFakeFieldHandle::SetFieldInfo(CZxFieldInfo* pInfo, int /*bRefresh*/)
{
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("SetFieldInfo " + m_table.TraceName(m_strName));
    // The column is still found by its old name here, so m_strName may change only afterwards.
    Column() = CFakeCatalog::DescribeColumn(*pInfo);
    m_strName = pInfo->GetName();
    return TRUE;
}

CZxDatabaseConnection* CFakeFieldHandle::GetDatabaseConnection()
{
    return m_table.GetDatabaseConnection();
}

CZxTableSet* CFakeFieldHandle::GetTableSet()
{
    return m_table.GetTableSet();
}

CZxTable* CFakeFieldHandle::GetTable()
{
    return &m_table;
}
