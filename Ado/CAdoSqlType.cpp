/*
 * Maps an SQL type code to the value kind that decides how a column is read and which kind of NULL
 * a parameter starts with.
 */
#include "CAdoSqlType.h"

AdoValueKind CAdoSqlType::GetValueKind(int nSqlType)
{
    switch (nSqlType)
    {
    case ADO_SQL_BIT:
    case ADO_SQL_BOOLEAN:
    case ADO_SQL_TINYINT:
    case ADO_SQL_SMALLINT:
    case ADO_SQL_INTEGER:
    case ADO_SQL_BIGINT:
        return ADO_VALUE_INTEGER;
    case ADO_SQL_REAL:
    case ADO_SQL_FLOAT:
    case ADO_SQL_DOUBLE:
        return ADO_VALUE_DOUBLE;
    case ADO_SQL_NUMERIC:
    case ADO_SQL_DECIMAL:
    case ADO_SQL_DECFLOAT:
        // Carried as text, because a double would round digits: 0.1 has no exact binary form.
        return ADO_VALUE_DECIMAL;
    case ADO_SQL_BINARY:
    case ADO_SQL_VARBINARY:
    case ADO_SQL_LONGVARBINARY:
    case ADO_SQL_BLOB:
        return ADO_VALUE_BINARY;
    case ADO_SQL_DATE:
    case ADO_SQL_TIME:
    case ADO_SQL_TIMESTAMP:
    case ADO_SQL_TYPE_DATE:
    case ADO_SQL_TYPE_TIME:
    case ADO_SQL_TYPE_TIMESTAMP:
        // ODBC 2 and ODBC 3 number dates and times differently, so both sets of codes are
        // accepted.
        return ADO_VALUE_DATETIME;
    default:
        return ADO_VALUE_TEXT;
    }
}
