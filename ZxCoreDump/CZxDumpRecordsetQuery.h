#pragma once
#include "CString.h"
#include "backend/CZxRecordsetQuery.h"
#include "values/CZxVariant.h"

class CZxDumpDatabaseConnection;
class CZxDumpDialect;

// A statement "run" on a script: Create writes it into the script as one statement, and it
// gives no rows. What a caller reads of it is the answer of an empty result: no record, no
// column, EOF at once, NULL for any column; moving throws code 1. Each library derives its own
// class bound to its dialect.
class CZxDumpRecordsetQuery : public CZxRecordsetQuery
{
public:
    explicit CZxDumpRecordsetQuery(const CZxDumpDialect& dialect);
    CZxDumpRecordsetQuery(const CZxDumpRecordsetQuery&) = delete;
    CZxDumpRecordsetQuery& operator=(const CZxDumpRecordsetQuery&) = delete;
    ~CZxDumpRecordsetQuery() override;

    // Keeps the connection (still its owner's) and the text, and writes the text. A missing
    // connection throws code 1, a script of the other family code 2; nReserved is not read.
    void Create(CZxDumpDatabaseConnection* pConnection, const CString& strSQL, int nReserved);
    const CString& GetQueryText() const { return m_strSQL; }

    long GetRecordCount() override;
    int GetFieldCount() override;
    // The one NULL value, for any position.
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    int GetEOF() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;

private:
    int Unsupported() const;

    const CZxDumpDialect& m_rDialect;
    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxVariant m_value;
    CString m_strSQL;
};
