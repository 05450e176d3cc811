/*
 * Gives access to one column of a script table and turns each setter into statements in the
 * script. Create binds the object to a column description that it does not own, and Detach drops
 * that pointer before the description goes away. The property getters and the setters reach the
 * description through RequireInfo, which throws while the object is unbound. The setters pass
 * their change as a function to Change, which writes the script first and updates the description
 * afterwards.
 */
#include "CZxDumpField.h"

#include <memory>
#include <stdexcept>

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpTable.h"
#include "CZxDumpTableSet.h"
#include "CZxTableInfo.h"

CZxDumpField::CZxDumpField() = default;

CZxDumpField::~CZxDumpField() = default;

void CZxDumpField::Create(CZxDumpTable* pTable, int nIndex)
{
    m_pTable = pTable;
    // Set even if the column is not found, so that a later access can throw the dialect's own
    // error.
    m_pConnection = pTable->GetDumpConnection();
    const CZxTableInfo* pTableInfo = pTable->GetTableInfo();
    const POSITION pos = pTableInfo != nullptr ? pTableInfo->GetFieldInfos().FindIndex(nIndex) : nullptr;
    // A description of another class gives null here and leaves the field unbound, just like a
    // missing position.
    m_pInfo = pos != nullptr ? dynamic_cast<CZxDumpFieldInfo*>(pTableInfo->GetFieldInfos().GetAt(pos)) : nullptr;
    m_nIndex = m_pInfo != nullptr ? nIndex : -1;
}

void CZxDumpField::Create(CZxDumpTable* pTable, const CString& strName)
{
    Create(pTable, pTable->GetFieldIndexByName(strName));
}

void CZxDumpField::Detach()
{
    // Table and connection stay set, so a getter called after this throws CODE_UNSUPPORTED and not
    // std::logic_error.
    m_pInfo = nullptr;
    m_nIndex = -1;
}

CString CZxDumpField::GetFieldName()
{
    return RequireInfo().GetName();
}

CString CZxDumpField::GetSQLType()
{
    return RequireInfo().GetSQLType();
}

int CZxDumpField::GetSQLLength()
{
    return RequireInfo().GetSQLLength();
}

int CZxDumpField::GetSQLScale()
{
    return RequireInfo().GetSQLScale();
}

CZxVariant* CZxDumpField::GetDefault()
{
    return RequireInfo().GetDefault();
}

int CZxDumpField::GetNullable()
{
    return RequireInfo().GetNULLable();
}

int CZxDumpField::GetAutoIncrement()
{
    return RequireInfo().GetAutoIncrement();
}

int CZxDumpField::GetUnsigned()
{
    return RequireInfo().GetUnsigned();
}

CZxFieldInfo* CZxDumpField::GetFieldInfo()
{
    // Null while unbound; unlike the property getters, this one does not throw.
    return m_pInfo;
}

int CZxDumpField::SetFieldName(const CString& strName, int bRefresh)
{
    return Change([&](CZxDumpFieldInfo& field) { field.SetName(strName); }, bRefresh);
}

int CZxDumpField::SetDefault(CZxVariant* pDefault, int bRefresh)
{
    // A null pointer or a NULL value removes the default.
    return Change([&](CZxDumpFieldInfo& field) { field.SetDefault(pDefault, CString()); }, bRefresh);
}

int CZxDumpField::SetSQLType(const CString& strType, int bRefresh)
{
    return Change([&](CZxDumpFieldInfo& field) { field.SetSQLType(strType); }, bRefresh);
}

int CZxDumpField::SetSQLLength(int nLength, int bRefresh)
{
    return Change([&](CZxDumpFieldInfo& field) { field.SetSQLLength(nLength); }, bRefresh);
}

int CZxDumpField::SetNullable(int bNullable, int bRefresh)
{
    return Change([&](CZxDumpFieldInfo& field) { field.SetNULLable(bNullable); }, bRefresh);
}

int CZxDumpField::SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh)
{
    const CZxDumpDialect& dialect = RequireInfo().GetDialect();
    auto* pGiven = dynamic_cast<CZxDumpFieldInfo*>(pInfo);
    // The cast gives null both for a null pInfo and for a foreign class, so one test covers them.
    // ThrowError does not return, which makes *pGiven valid below.
    if (pGiven == nullptr || pGiven->GetDBType() != dialect.GetDBType())
        dialect.ThrowError(CZxDumpDialect::CODE_WRONG_TYPE);
    return Change([&](CZxDumpFieldInfo& field) { field.CopyColumnFrom(*pGiven); }, bRefresh);
}

CZxDatabaseConnection* CZxDumpField::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxTableSet* CZxDumpField::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDumpField::GetTable()
{
    return m_pTable;
}

CZxDumpFieldInfo& CZxDumpField::RequireInfo() const
{
    if (m_pInfo == nullptr)
    {
        // Without a connection there is no dialect to choose the exception class.
        if (m_pConnection == nullptr)
            throw std::logic_error("CZxDumpField used before Create");
        m_pConnection->GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    }
    return *m_pInfo;
}

template <class FChange>
int CZxDumpField::Change(FChange fChange, int bRefresh)
{
    CZxDumpFieldInfo& field = RequireInfo();
    std::unique_ptr<CZxDumpFieldInfo> pChanged(static_cast<CZxDumpFieldInfo*>(field.Clone(0)));
    // Seen from the same table, so that both texts follow the same server version.
    pChanged->SetTable(field.GetTable());
    // fChange runs twice, here on the copy and below on the column, so it must have the same
    // effect both times. If it throws here, script and column are still untouched.
    fChange(*pChanged);
    CStringList warnings;
    const std::vector<CString> statements = field.GetDialect().BuildChangeColumn(
        m_pTable->GetSchemaName(), m_pTable->GetTableName(), field, *pChanged, &warnings);
    m_pConnection->Warn(warnings);
    m_pConnection->WriteQueries(statements);
    // Done only after the statements are written: if writing throws, the description keeps its old
    // state.
    fChange(field);
    // Looks the column up by its current name, which after SetFieldName is already the new one.
    if (bRefresh)
        Create(m_pTable, field.GetName());
    return TRUE;
}
