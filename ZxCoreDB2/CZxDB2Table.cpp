/*
 * Presents one DB2 table as an object over a description held in CZxDB2TableInfo: counts, names
 * and lookups are answered from that description, while structure changes are built as SQL text
 * and run on the table set's connection. Create has to come first, since it supplies both the
 * description and the table set; before it, counts are 0, names are empty, and adding or removing
 * anything throws. A change passes through RunChange, which executes the statement and, when
 * asked, calls Create again so that the description matches the database. That reread replaces the
 * whole description, so a pointer taken from GetTableInfo earlier is no longer valid.
 */
#include "CZxDB2Table.h"

#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Field.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKey.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2Index.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2TableSet.h"
#include "CZxSqlText.h"

namespace
{
// The entry at nIndex of an owned list, or null outside it.
template <class T>
T* EntryAt(const CList<T*>& lstEntries, int nIndex)
{
    POSITION pos = lstEntries.FindIndex(nIndex);
    // GetAt needs a real position, so the null position is caught first. The entry returned still
    // belongs to the list.
    return pos != nullptr ? lstEntries.GetAt(pos) : nullptr;
}

// An empty string stands for a position outside the list and for a null entry alike.
template <class T>
CString NameAt(const CList<T*>& lstEntries, int nIndex)
{
    const T* pEntry = EntryAt(lstEntries, nIndex);
    return pEntry != nullptr ? pEntry->GetName() : CString();
}

// The select-list item of a column: DB2 hands XML, TIMESTAMP and TIME out as texts only
// through a conversion. A timestamp's text holds every digit of its column's fraction (up to 12;
// "FF" alone would give 6).
CString SelectItem(const CZxFieldInfo& field)
{
    const CString strName = CZxSqlText::QuoteName(field.GetName());
    const CString strType = field.GetSQLType();
    if (strType.CompareNoCase(u"XML") == 0)
        return u"XMLSERIALIZE(" + strName + u" AS CLOB)";
    if (strType.CompareNoCase(u"TIMESTAMP") == 0)
    {
        // A column "C" of scale 6 becomes VARCHAR_FORMAT("C", 'YYYY-MM-DD HH24:MI:SS.FF6'); with
        // scale 0 the fraction part is left out altogether.
        CString strFormat = u"YYYY-MM-DD HH24:MI:SS";
        if (field.GetSQLScale() > 0)
            strFormat.AppendFormat(u".FF%d", field.GetSQLScale());
        return u"VARCHAR_FORMAT(" + strName + u", '" + strFormat + u"')";
    }
    // The converted items carry no AS name, so a result column is tied to its field by its place
    // in the list, not by name.
    if (strType.CompareNoCase(u"TIME") == 0)
        return u"CAST(" + strName + u" AS VARCHAR(20))";
    return strName;
}
} // namespace

// Constructor and destructor are defined here because the header only declares CZxDB2TableInfo,
// and unique_ptr needs the complete type to delete it.
CZxDB2Table::CZxDB2Table() = default;

CZxDB2Table::~CZxDB2Table() = default;

CZxDB2Table& CZxDB2Table::Create(CZxDB2TableSet& tableSet, const CString& strName)
{
    // Read apart first, so that a failure leaves the table as it was.
    auto pTableInfo = std::make_unique<CZxDB2TableInfo>();
    // The 0 asks for the full read of columns, indexes and foreign keys instead of the name alone.
    // It throws when the catalog has no columns for the name, and then neither member below has
    // changed.
    pTableInfo->Create(tableSet, strName, 0);
    m_pTableInfo = std::move(pTableInfo);
    m_pTableSet = &tableSet;
    return *this;
}

CString CZxDB2Table::GetDB2TableName()
{
    // Create sets the table set together with the description, so past this test GetTableName has
    // a description to read.
    if (m_pTableSet == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    return m_pTableSet->QualifiedName(GetTableName());
}

CString CZxDB2Table::GetDB2TableFieldEnum()
{
    if (!m_pTableInfo)
        throw CZxDB2Exception(u"Table object is not created.");
    CString strList;
    POSITION pos = m_pTableInfo->GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = m_pTableInfo->GetFieldInfos().GetNext(pos);
        if (pField == nullptr)
            continue;
        // The comma depends on what the list already holds, not on the position, so a skipped null
        // entry leaves no stray comma. An INTEGER "ID" and a TIME "T" give "ID",CAST("T" AS
        // VARCHAR(20)).
        if (!strList.IsEmpty())
            strList += u",";
        strList += SelectItem(*pField);
    }
    if (strList.IsEmpty())
        throw CZxDB2Exception(u"No field objects in table.");
    return strList;
}

CZxDB2DatabaseConnection* CZxDB2Table::GetDB2Connection()
{
    return m_pTableSet != nullptr ? m_pTableSet->GetDatabaseConnection() : nullptr;
}

int CZxDB2Table::GetFieldIndexByName(const CString& strName)
{
    if (!m_pTableInfo)
        return -1;
    const CList<CZxFieldInfo*>& lstFields = m_pTableInfo->GetFieldInfos();
    int nNoCase = -1;
    int nIndex = 0;
    // The index advances in the loop header, so a null entry that is skipped still counts and the
    // result remains a position that GetField and GetFieldName understand.
    for (POSITION pos = lstFields.GetHeadPosition(); pos != nullptr; ++nIndex)
    {
        const CZxFieldInfo* pField = lstFields.GetNext(pos);
        if (pField == nullptr)
            continue;
        // DB2 names are case-sensitive: "id" and "ID" may both exist, and the exact one wins.
        if (pField->GetName() == strName)
            return nIndex;
        // Only the first match ignoring case is kept, and the search goes on for an exact one.
        // With the fields "id" and "ID", asking for "ID" gives 1 and asking for "Id" gives 0.
        if (nNoCase < 0 && pField->GetName().CompareNoCase(strName) == 0)
            nNoCase = nIndex;
    }
    return nNoCase;
}

int CZxDB2Table::GetIndexIndexByName(const CString& /*strName*/)
{
    return -1;
}

int CZxDB2Table::GetFieldCount()
{
    return m_pTableInfo ? m_pTableInfo->GetFieldInfos().GetCount() : 0;
}

int CZxDB2Table::GetIndexCount()
{
    return m_pTableInfo ? m_pTableInfo->GetIndexInfos().GetCount() : 0;
}

int CZxDB2Table::GetForeignKeyCount()
{
    return m_pTableInfo ? m_pTableInfo->GetForeignKeyInfos().GetCount() : 0;
}

CZxField* CZxDB2Table::GetField(int nIndex)
{
    // The previous object is destroyed before anything is looked up, so a pointer from an earlier
    // call is invalid even when this call returns null. The table owns the object; the caller must
    // not delete it.
    m_pField.reset();
    if (!m_pTableInfo)
        return nullptr;
    // A null from EntryAt passes through the cast, so a bad position and an entry of another class
    // both end in a null result.
    const auto* pInfo = dynamic_cast<const CZxDB2FieldInfo*>(EntryAt(m_pTableInfo->GetFieldInfos(), nIndex));
    if (pInfo != nullptr)
        m_pField = std::make_unique<CZxDB2Field>(this, pInfo);
    return m_pField.get();
}

CZxIndex* CZxDB2Table::GetIndex(int nIndex)
{
    // Fields, indexes and foreign keys each have their own slot, so fetching an index leaves the
    // last fetched field object alive.
    m_pIndex.reset();
    if (!m_pTableInfo)
        return nullptr;
    const auto* pInfo = dynamic_cast<const CZxDB2IndexInfo*>(EntryAt(m_pTableInfo->GetIndexInfos(), nIndex));
    if (pInfo != nullptr)
        m_pIndex = std::make_unique<CZxDB2Index>(this, pInfo);
    return m_pIndex.get();
}

CZxForeignKey* CZxDB2Table::GetForeignKey(int nIndex)
{
    m_pForeignKey.reset();
    if (!m_pTableInfo)
        return nullptr;
    const auto* pInfo =
        dynamic_cast<const CZxDB2ForeignKeyInfo*>(EntryAt(m_pTableInfo->GetForeignKeyInfos(), nIndex));
    if (pInfo != nullptr)
        m_pForeignKey = std::make_unique<CZxDB2ForeignKey>(this, pInfo);
    return m_pForeignKey.get();
}

CString CZxDB2Table::GetFieldName(int nIndex)
{
    // Reads the name straight from the description and leaves the object last given by GetField
    // untouched.
    return m_pTableInfo ? NameAt(m_pTableInfo->GetFieldInfos(), nIndex) : CString();
}

CString CZxDB2Table::GetIndexName(int nIndex)
{
    return m_pTableInfo ? NameAt(m_pTableInfo->GetIndexInfos(), nIndex) : CString();
}

CString CZxDB2Table::GetForeignKeyName(int nIndex)
{
    return m_pTableInfo ? NameAt(m_pTableInfo->GetForeignKeyInfos(), nIndex) : CString();
}

CString CZxDB2Table::GetTableName()
{
    return m_pTableInfo ? m_pTableInfo->GetName() : CString();
}

int CZxDB2Table::SetTableName(const CString& /*strName*/)
{
    return 0;
}

int CZxDB2Table::AddFieldEx(CZxFieldInfo* pField, int bRefresh)
{
    // The cast turns away both null and a description of another class before anything is sent.
    // pField is only read, never stored: the new column enters the description through the reread,
    // so with bRefresh 0 the field list does not show it.
    const CZxDB2FieldInfo* pInfo = dynamic_cast<const CZxDB2FieldInfo*>(pField);
    if (pInfo == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    // Called for its check alone: a table set without a connection is refused before the statement
    // is built.
    RequireConnection();
    return RunChange(u"ALTER TABLE " + GetDB2TableName() + u" ADD " + CZxSqlText::QuoteName(pInfo->GetName()) +
                         u" " + pInfo->GetDB2FieldFullDefenition(),
                     bRefresh);
}

int CZxDB2Table::AddIndexEx(CZxIndexInfo* pIndex, int bRefresh)
{
    const CZxDB2IndexInfo* pInfo = dynamic_cast<const CZxDB2IndexInfo*>(pIndex);
    if (pInfo == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    RequireConnection();
    return RunChange(BuildAddIndex(*pInfo), bRefresh);
}

int CZxDB2Table::AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh)
{
    const CZxDB2ForeignKeyInfo* pInfo = dynamic_cast<const CZxDB2ForeignKeyInfo*>(pForeignKey);
    if (pInfo == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    CZxDB2DatabaseConnection& connection = RequireConnection();
    return RunChange(u"ALTER TABLE " + GetDB2TableName() + u" ADD " + pInfo->DB2BuildQuery(connection.GetDatabaseSchema()),
                     bRefresh);
}

int CZxDB2Table::RemoveField(int nIndex, int /*bRefresh*/)
{
    // The refresh is forced because a dropped column shifts the positions after it; the caller's
    // next index has to count in the new list.
    return RemoveField(GetFieldName(nIndex), TRUE);
}

int CZxDB2Table::RemoveField(const CString& strName, int bRefresh)
{
    RequireConnection();
    return RunChange(u"ALTER TABLE " + GetDB2TableName() + u" DROP " + CZxSqlText::QuoteName(strName), bRefresh);
}

int CZxDB2Table::RemoveIndex(int nIndex, int /*bRefresh*/)
{
    return RemoveIndex(GetIndexName(nIndex), TRUE);
}

int CZxDB2Table::RemoveIndex(const CString& strName, int bRefresh)
{
    RequireConnection();
    return RunChange(BuildRemoveIndex(strName), bRefresh);
}

int CZxDB2Table::RemoveForeignKey(int nIndex, int /*bRefresh*/)
{
    return RemoveForeignKey(GetForeignKeyName(nIndex), TRUE);
}

int CZxDB2Table::RemoveForeignKey(const CString& strName, int bRefresh)
{
    // No lookup in the description is needed, unlike in RemoveIndex, because a foreign key has
    // just one form of DROP. A key added without a refresh can therefore be removed by name at
    // once.
    RequireConnection();
    return RunChange(u"ALTER TABLE " + GetDB2TableName() + u" DROP CONSTRAINT " + CZxSqlText::QuoteName(strName),
                     bRefresh);
}

int CZxDB2Table::RenameField(int /*nIndex*/, const CString& /*strNewName*/, int /*bRefresh*/)
{
    throw CZxDB2Exception(u"Call not implemented.");
}

int CZxDB2Table::RenameField(const CString& /*strOldName*/, const CString& /*strNewName*/, int /*bRefresh*/)
{
    throw CZxDB2Exception(u"Call not implemented.");
}

int CZxDB2Table::ClearAll()
{
    throw CZxDB2Exception(u"Call not implemented.");
}

CZxTableInfo* CZxDB2Table::GetTableInfo()
{
    return m_pTableInfo.get();
}

CZxDatabaseConnection* CZxDB2Table::GetDatabaseConnection()
{
    return GetDB2Connection();
}

CZxTableSet* CZxDB2Table::GetTableSet()
{
    return m_pTableSet;
}

int CZxDB2Table::IsExistTrigger(const CString& /*strName*/)
{
    return 0;
}

void CZxDB2Table::CreateInsertTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDB2Table::CreateUpdateTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDB2Table::CreateDeleteTrigger(const CString& /*strName*/, int /*bExists*/)
{
}

void CZxDB2Table::DropTrigger(const CString& /*strName*/)
{
}

CZxDB2DatabaseConnection& CZxDB2Table::RequireConnection()
{
    CZxDB2DatabaseConnection* pConnection = GetDB2Connection();
    if (pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    return *pConnection;
}

int CZxDB2Table::RunChange(const CString& strSql, int bRefresh)
{
    // The statement runs before the description is touched, so an exception here leaves the object
    // unchanged. If the reread below throws, the statement has already been run.
    RequireConnection().ExecuteSQL(strSql);
    if (bRefresh)
    {
        const CString strName = GetTableName();
        // The table set cannot be null here, since RequireConnection has just obtained the
        // connection through it.
        Create(*m_pTableSet, strName);
    }
    return 1;
}

CString CZxDB2Table::BuildAddIndex(const CZxDB2IndexInfo& index)
{
    const CString strName = CZxSqlText::QuoteName(index.GetName());
    const CString strColumns = index.BuildDB2FieldsEnum();
    // Primary key is tested before unique, so a description carrying both marks becomes a primary
    // key.
    if (index.GetPrimaryKey())
        return u"ALTER TABLE " + GetDB2TableName() + u" ADD CONSTRAINT " + strName + u" PRIMARY KEY (" + strColumns + u")";
    if (index.GetUnique())
        return u"ALTER TABLE " + GetDB2TableName() + u"  ADD CONSTRAINT  " + strName + u" UNIQUE (" + strColumns + u")";
    // Unqualified, the index lands in the connection's current schema, the table's own.
    return u"CREATE INDEX " + strName + u" ON " + GetDB2TableName() + u" (" + strColumns + u")";
}

CString CZxDB2Table::BuildRemoveIndex(const CString& strName)
{
    // The kind of index decides the statement, so the description must know the index: one added
    // with bRefresh 0 is not found here and the call throws.
    const CZxDB2IndexInfo* pIndex =
        m_pTableInfo ? dynamic_cast<const CZxDB2IndexInfo*>(m_pTableInfo->FindIndexInfo(strName)) : nullptr;
    if (pIndex == nullptr)
        throw CZxDB2Exception(u"No index with such name.");
    // This test must come first, because the catalog read leaves the constraint mark off primary
    // keys and the index would fall through to DROP INDEX. No name is needed, as a table has at
    // most one primary key.
    if (pIndex->GetPrimaryKey())
        return u"ALTER TABLE " + GetDB2TableName() + u" DROP PRIMARY KEY";
    // DB2 does not let the index behind a unique constraint be dropped directly; dropping the
    // constraint is the way. A unique index without a constraint goes on to DROP INDEX.
    if (pIndex->GetIsConstraint())
        return u"ALTER TABLE " + GetDB2TableName() + u" DROP CONSTRAINT " + CZxSqlText::QuoteName(strName);
    return u"DROP INDEX " + CZxSqlText::QuoteName(RequireConnection().GetDatabaseSchema()) + u"." +
           CZxSqlText::QuoteName(strName);
}
