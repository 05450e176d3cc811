#pragma once
#include <string>
#include <vector>

#include "AdoTypes.h"
#include "CAdoRows.h"
#include "CAdoValue.h"
#include "CString.h"
#include "PlatformTypes.h"

// The calls a test expects a scripted Ado connection (CScriptedAdoConnection) and its commands
// to receive, in order, each with its answer: rows, a row count, table names or a driver error.
// Each call is compared byte for byte (tabs and trailing blanks included); an unexpected call
// fails the test, shows the first differing character and is answered with an Ado error so the
// code under test stops. Verify (also run by the destructor) fails the test for expected calls
// that never came, unless an unexpected call was reported already.
class CAdoScript
{
public:
    // The steps of a transaction, each a call of its own.
    enum Transaction : int
    {
        TRANSACTION_BEGIN,
        TRANSACTION_COMMIT,
        TRANSACTION_ROLLBACK
    };

    CAdoScript() = default;
    CAdoScript(const CAdoScript&) = delete;
    CAdoScript& operator=(const CAdoScript&) = delete;
    ~CAdoScript();

    // --- expectations, each appended to the script
    CAdoScript& ExpectOpen(const CString& strConnectionString);
    // Execute or ExecuteSQL of exactly this text; answered with the rows (none by default) and,
    // for ExecuteSQL, the row count.
    CAdoScript& ExpectStatement(const CString& strSql, const CAdoRows& rows = CAdoRows(), LONGLONG nRowCount = 0);
    // GetTableNames for exactly this schema and these table types.
    CAdoScript& ExpectTables(const CString& strSchema, std::vector<CString> names,
                             const CString& strTableTypes = u"TABLE");
    // OpenCatalog of this catalog function for exactly this schema and table, answered with rows.
    CAdoScript& ExpectCatalog(AdoCatalog nCatalog, const CString& strSchema, const CString& strTable,
                              const CAdoRows& rows);
    // GetInfo of this code, answered with the text.
    CAdoScript& ExpectInfo(AdoInfo nInfo, const CString& strAnswer);
    CAdoScript& ExpectPrepare(const CString& strSql);
    // Execute of a prepared command with these parameter values (see RenderValues).
    CAdoScript& ExpectCommand(const CString& strSql, const CString& strValues, LONGLONG nRowCount = 1);
    CAdoScript& ExpectTransaction(Transaction nStep);
    // The last expectation is answered with this driver error instead.
    CAdoScript& Fails(const CString& strMessage, const CString& strSqlState = u"42000", long nNativeError = -1);

    // --- what the fakes call
    const CAdoRows& TakeStatement(const CString& strSql);
    LONGLONG TakeStatementCount(const CString& strSql);
    void TakeOpen(const CString& strConnectionString);
    const std::vector<CString>& TakeTables(const CString& strSchema, const CString& strTableTypes);
    const CAdoRows& TakeCatalog(AdoCatalog nCatalog, const CString& strSchema, const CString& strTable);
    const CString& TakeInfo(AdoInfo nInfo);
    void TakePrepare(const CString& strSql);
    LONGLONG TakeCommand(const CString& strSql, const CString& strValues);
    void TakeTransaction(Transaction nStep);

    // Fails the test for every expected call not made; reports once.
    void Verify();
    BOOL IsComplete() const { return m_nNext == m_calls.size(); }

    // Parameter values as a command call shows them: "(1, 'O''Brien', NULL, X'0aff', 12.50)";
    // dates and times as {ts 'text'}, doubles in their shortest form.
    static CString RenderValues(const std::vector<CAdoValue>& values);
    // A text with tabs, line breaks and other control characters made visible.
    static std::string Visible(const CString& strText);

private:
    struct CCall
    {
        CString strText;            // the kind and the call's text, as compared
        CAdoRows rows;
        LONGLONG nRowCount = 0;
        std::vector<CString> names;
        CString strAnswer;
        BOOL bFails = FALSE;
        CString strErrorMessage;
        CString strSqlState;
        long nNativeError = 0;
    };

    // Appends an expectation of this call text.
    CCall& Append(const CString& strText);
    // The next expectation when it matches strText; fails the test and throws otherwise, and
    // throws the scripted driver error of a failing call.
    const CCall& Take(const CString& strText);
    [[noreturn]] void Unexpected(const CString& strText);

    std::vector<CCall> m_calls;
    std::size_t m_nNext = 0;
    BOOL m_bVerified = FALSE;
};
