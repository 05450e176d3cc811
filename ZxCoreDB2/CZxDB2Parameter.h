#pragma once
#include "CAdoValue.h"
#include "CString.h"

class CZxFieldInfo;
class CZxVariant;

// How a value travels into a DB2 column as a statement parameter: the ODBC SQL type the "?" is
// declared with, and the value in the form that type takes. The column decides, not the value's
// own kind, so that a number read from one product lands in a text column as its text and the
// other way round. Nothing is rounded, cut or replaced on the way: a value the column cannot take
// is a CZxDB2Exception naming the column, and NULL is SQL NULL for every column.
class CZxDB2Parameter
{
public:
    // The SQL type code (AdoSqlTypes) of a parameter of this column.
    static int GetSqlType(const CZxFieldInfo& field);
    // The value as this column's parameter takes it: whole numbers as integers, decimals as
    // their exact text with ".", floating point as doubles, texts (CLOB and XML included) as
    // wide text, bytes as bytes, dates, times and timestamps as their ISO texts.
    static CAdoValue ToAdoValue(const CZxVariant& value, const CZxFieldInfo& field);
    // A time of day as DB2 takes it, "HH:MM:SS", by the rule the DB2 script shares
    // (CZxDB2Types::ReadTimeOfDay). A text that is no time is returned as it is, for the server
    // to refuse.
    static CString ToTimeText(const CString& strText);
};
