/*
 * Opens one ODBC connection in the constructor and sends every statement and query through it,
 * turning UTF-8 into CString on the way in and field values into UTF-8 on the way out.
 */
#include "CSqliteDatabase.h"

#include <memory>

#include "CAdoOdbcConnection.h"
#include "CAdoValue.h"
#include "IAdoRecordset.h"

CSqliteDatabase::CSqliteDatabase(const CString& strFile)
    : m_pConnection(std::make_unique<CAdoOdbcConnection>())
{
    m_pConnection->Open(u"Driver=SQLite3;Database=" + strFile + u";");
}

// Defaulted here, where the connection's type is complete; unique_ptr could not delete it from the
// header's forward declaration.
CSqliteDatabase::~CSqliteDatabase() = default;

void CSqliteDatabase::Execute(const std::string& strStatement)
{
    m_pConnection->ExecuteSQL(CString::FromUtf8(strStatement));
}

CSqliteDatabase::CRows CSqliteDatabase::Query(const std::string& strQuery, const char* pszNull)
{
    std::unique_ptr<IAdoRecordset> pRows = m_pConnection->Execute(CString::FromUtf8(strQuery));
    CRows rows;
    for (; !pRows->IsEOF(); pRows->MoveNext())
    {
        rows.emplace_back();
        for (int i = 0; i < pRows->GetFieldCount(); ++i)
        {
            const CAdoValue& value = pRows->GetValue(i);
            // Both branches become std::string, so pszNull must not be a null pointer when the
            // query can give NULL.
            rows.back().push_back(value.IsNull() ? pszNull : CAdoValue::AsText(value).ToUtf8());
        }
    }
    return rows;
}
