/*
 * Presents one live column through a private copy of its description, so the getters read local
 * data and do not follow later changes to the table's own field list. Create or the second
 * constructor binds the table and the description. SetFieldInfo is the path that alters the
 * column: it compares the new description with the copy, runs the resulting ALTER TABLE statements
 * and then replaces the copy.
 */
#include "CZxDB2Field.h"

#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Table.h"
#include "CZxDB2Types.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"

namespace
{
// Makes a separate object, so the field does not depend on the lifetime of the description it was
// given; a null pointer gives an empty unique_ptr.
std::unique_ptr<CZxDB2FieldInfo> CopyOf(const CZxDB2FieldInfo* pInfo)
{
    return pInfo != nullptr ? std::make_unique<CZxDB2FieldInfo>(*pInfo) : nullptr;
}

// The default clause of a column as DB2 is told it; empty when it has none.
CString DefaultLiteral(const CZxDB2FieldInfo* pInfo)
{
    CString strDefault;
    if (pInfo == nullptr || !pInfo->GetDB2Default(strDefault))
        return CString();
    return strDefault;
}
} // namespace

CZxDB2Field::CZxDB2Field() = default;

CZxDB2Field::CZxDB2Field(CZxDB2Table* pTable, const CZxDB2FieldInfo* pInfo)
    : m_pTable(pTable),
      m_pInfo(CopyOf(pInfo))
{
}

CZxDB2Field::~CZxDB2Field() = default;

CZxDB2Field& CZxDB2Field::Create(CZxDB2Table& table, const CString& strName)
{
    CZxTableInfo* pTableInfo = table.GetTableInfo();
    if (pTableInfo == nullptr)
        throw CZxDB2Exception(u"Can`t create field. Table is not created.");
    // A dynamic_cast of null is null too, so one test covers both an unknown name and a
    // description that is not a DB2 one.
    const CZxDB2FieldInfo* pInfo = dynamic_cast<const CZxDB2FieldInfo*>(pTableInfo->GetFieldInfoByName(strName));
    if (pInfo == nullptr)
        throw CZxDB2Exception(u"No field with such name.");
    // Both members are set after the lookups have succeeded, so a Create that throws leaves an
    // earlier binding as it was.
    m_pInfo = CopyOf(pInfo);
    m_pTable = &table;
    return *this;
}

CString CZxDB2Field::GetFieldName()
{
    return m_pInfo ? m_pInfo->GetName() : CString();
}

CString CZxDB2Field::GetSQLType()
{
    return m_pInfo ? m_pInfo->GetSQLType() : CString();
}

int CZxDB2Field::GetSQLLength()
{
    return m_pInfo ? m_pInfo->GetSQLLength() : 0;
}

int CZxDB2Field::GetSQLScale()
{
    return m_pInfo ? m_pInfo->GetSQLScale() : 0;
}

CZxVariant* CZxDB2Field::GetDefault()
{
    return m_pInfo ? m_pInfo->GetDefault() : nullptr;
}

int CZxDB2Field::GetNullable()
{
    return m_pInfo ? m_pInfo->GetNULLable() : 0;
}

int CZxDB2Field::GetAutoIncrement()
{
    return m_pInfo ? m_pInfo->GetAutoIncrement() : 0;
}

int CZxDB2Field::GetUnsigned()
{
    return 0;
}

CZxFieldInfo* CZxDB2Field::GetFieldInfo()
{
    // The field keeps ownership; the pointer goes stale when Create or SetFieldInfo replaces the
    // copy or the field is destroyed.
    return m_pInfo.get();
}

int CZxDB2Field::SetFieldName(const CString& /*strName*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Field::SetDefault(CZxVariant* /*pDefault*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Field::SetSQLType(const CString& /*strType*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Field::SetSQLLength(int /*nLength*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Field::SetNullable(int /*bNullable*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Field::SetFieldInfo(CZxFieldInfo* pInfo, int /*bRefresh*/)
{
    const CZxDB2FieldInfo* pDB2Info = dynamic_cast<const CZxDB2FieldInfo*>(pInfo);
    if (pDB2Info == nullptr)
        throw CZxDB2Exception(u"Invalid argument.");
    CZxDB2DatabaseConnection* pConnection = m_pTable != nullptr ? m_pTable->GetDB2Connection() : nullptr;
    if (pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    for (const CString& strSql : BuildAlterStatements(*pDB2Info))
        pConnection->ExecuteSQL(strSql);
    m_pInfo = CopyOf(pDB2Info);
    return TRUE;
}

CZxDatabaseConnection* CZxDB2Field::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxDB2Field::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDB2Field::GetTable()
{
    return m_pTable;
}

CString CZxDB2Field::GetSQLTypeString()
{
    return m_pInfo ? m_pInfo->GetSQLTypeString() : CString();
}

// Needs a table, which SetFieldInfo has made sure of by finding its connection. The live column's
// name is used when it is known, so a different name in info does not rename the column. Without a
// live description the type statement is always written.
std::vector<CString> CZxDB2Field::BuildAlterStatements(const CZxDB2FieldInfo& info) const
{
    // One statement per change, so that each names the column once; only what differs from the
    // live column is changed, since some changes leave the table waiting for a reorganisation.
    const CString strPrefix = u"ALTER TABLE " + m_pTable->GetDB2TableName() + u" ALTER COLUMN " +
                              CZxSqlText::QuoteName(m_pInfo ? m_pInfo->GetName() : info.GetName());
    std::vector<CString> vecStatements;
    const CString strType = info.GetDB2TypeString();
    // The type goes first, so that a new default is set on a column that already has its new type.
    // Going from VARCHAR(50) to VARCHAR(100) with nothing else changed gives this one statement.
    if (!m_pInfo || m_pInfo->GetDB2TypeString().CompareNoCase(strType) != 0)
        vecStatements.push_back(strPrefix + u" SET DATA TYPE " + strType);
    const CString strDefault = DefaultLiteral(&info);
    const CString strOldDefault = DefaultLiteral(m_pInfo.get());
    // An empty text stands for no default: an old 0 and a new empty text give DROP DEFAULT, an old
    // empty text and a new 0 give SET DEFAULT 0.
    if (strDefault != strOldDefault)
        vecStatements.push_back(strPrefix + (strDefault.IsEmpty() ? CString(u" DROP DEFAULT") : u" SET DEFAULT " + strDefault));
    if (CZxDB2Types::ChangesNullability(m_pInfo.get(), info))
        vecStatements.push_back(strPrefix + (info.GetNULLable() ? u" DROP NOT NULL" : u" SET NOT NULL"));
    return vecStatements;
}
