#include "CZxDB2Parameter.h"

#include "AdoTypes.h"
#include "CZxDB2Exception.h"
#include "CZxFieldInfo.h"
#include "CZxOdbcValueWriter.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
struct CTypeRow
{
    const char16_t* pszName;
    int nSqlType;
};

// Parameter types of the DB2 type names whose values do not travel as plain text. Large objects
// and XML get DB2's own codes: declared as long character or binary data, the driver would send
// them as LONG VARCHAR, which holds 32 KB only.
const CTypeRow kTypes[] = {
    {u"SMALLINT", ADO_SQL_SMALLINT},
    {u"INTEGER", ADO_SQL_INTEGER},
    {u"INT", ADO_SQL_INTEGER},
    {u"BIGINT", ADO_SQL_BIGINT},
    {u"BOOLEAN", ADO_SQL_BOOLEAN},
    {u"DECIMAL", ADO_SQL_DECIMAL},
    {u"DEC", ADO_SQL_DECIMAL},
    {u"NUMERIC", ADO_SQL_NUMERIC},
    {u"NUM", ADO_SQL_NUMERIC},
    {u"DECFLOAT", ADO_SQL_DECFLOAT},
    {u"REAL", ADO_SQL_REAL},
    {u"FLOAT", ADO_SQL_DOUBLE},
    {u"DOUBLE", ADO_SQL_DOUBLE},
    {u"DOUBLE PRECISION", ADO_SQL_DOUBLE},
    {u"DATE", ADO_SQL_TYPE_DATE},
    {u"TIME", ADO_SQL_TYPE_TIME},
    {u"TIMESTAMP", ADO_SQL_TYPE_TIMESTAMP},
    {u"CLOB", ADO_SQL_CLOB},
    {u"CHARACTER LARGE OBJECT", ADO_SQL_CLOB},
    {u"DBCLOB", ADO_SQL_DBCLOB},
    {u"XML", ADO_SQL_XML},
    {u"BLOB", ADO_SQL_BLOB},
    {u"BINARY LARGE OBJECT", ADO_SQL_BLOB},
    {u"BINARY", ADO_SQL_BINARY},
    {u"VARBINARY", ADO_SQL_VARBINARY},
};

CString UpperName(const CZxFieldInfo& field)
{
    CString strName = field.GetSQLType();
    strName.Trim();
    strName.MakeUpper();
    return strName;
}
} // namespace

int CZxDB2Parameter::GetSqlType(const CZxFieldInfo& field)
{
    const CString strName = UpperName(field);
    for (const CTypeRow& row : kTypes)
    {
        if (strName == row.pszName)
            return row.nSqlType;
    }
    switch (field.GetDataType())
    {
    case DT_BINARY:
        // Character columns FOR BIT DATA hold bytes.
        return strName.Left(4) == u"CHAR" && strName.Find(u"VAR") < 0 ? ADO_SQL_BINARY : ADO_SQL_VARBINARY;
    case DT_NUMBER:
        return ADO_SQL_DECIMAL;
    case DT_BOOLEAN:
        return ADO_SQL_BOOLEAN;
    case DT_DATETIME:
        return ADO_SQL_TYPE_TIMESTAMP;
    default:
        return ADO_SQL_WVARCHAR;
    }
}

CAdoValue CZxDB2Parameter::ToAdoValue(const CZxVariant& value, const CZxFieldInfo& field)
{
    // DB2's TIME has no fraction; its TIMESTAMP takes up to 12 digits, so none is rounded here.
    static const CZxOdbcValueWriter writer(CZxOdbcValueWriter::CRules{.bTimeKeepsFraction = FALSE, .bRoundToColumnDigits = FALSE});
    return CZxDB2Exception::Translate(
        [&] { return writer.ToAdoValue(value, {field.GetName(), GetSqlType(field), field.GetSQLScale()}); });
}
