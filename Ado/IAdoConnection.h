#pragma once
#include <memory>

#include "AdoTypes.h"
#include "CList.h"
#include "CString.h"
#include "IAdoCommand.h"
#include "IAdoRecordset.h"
#include "PlatformTypes.h"

// An open session with a database, reached through a connection string. Every failure is a
// CAdoException with the driver's diagnostics; calls on a closed connection raise 3704.
// The connection string is never logged nor put into an error.
class IAdoConnection
{
public:
    virtual ~IAdoConnection() = default;

    // Closes a connection already open first.
    virtual void Open(const CString& strConnectionString) = 0;
    virtual void Close() = 0;
    virtual BOOL IsOpen() const = 0;

    // Runs one statement and returns its rows (no columns and no rows when it returns none).
    virtual std::unique_ptr<IAdoRecordset> Execute(const CString& strSql) = 0;
    // Runs one statement that returns no rows; the number of rows it changed (-1 when the
    // driver cannot tell).
    virtual LONGLONG ExecuteSQL(const CString& strSql) = 0;
    // Prepares a statement with "?" parameters.
    virtual std::unique_ptr<IAdoCommand> CreateCommand(const CString& strSql) = 0;
    // Each statement lands on its own until BeginTransaction; the statements after it land
    // together at CommitTransaction or not at all at RollbackTransaction, and both go back to
    // statements landing on their own.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;

    // Appends the names of the tables of exactly this schema (no pattern matching: "TE_TS"
    // never lists the tables of "TESTS"; an empty schema means tables without a schema), in
    // the driver's order. strTableTypes is the driver's comma-separated list of table types.
    virtual void GetTableNames(const CString& strSchema, const CString& strTableTypes,
                               CList<CString>& lstNames) = 0;
    // Runs one catalog function for the table of exactly this schema (empty: the driver has no
    // schemas) and returns its rows with ODBC's columns, names matched exactly.
    virtual std::unique_ptr<IAdoRecordset> OpenCatalog(AdoCatalog nCatalog, const CString& strSchema,
                                                       const CString& strTable) = 0;
    // One of the driver's answers as text (numbers as their decimal text).
    virtual CString GetInfo(AdoInfo nInfo) = 0;
    // The same for ordinary tables only: no views, aliases or system tables.
    void GetTableNames(const CString& strSchema, CList<CString>& lstNames)
    {
        GetTableNames(strSchema, u"TABLE", lstNames);
    }
};
