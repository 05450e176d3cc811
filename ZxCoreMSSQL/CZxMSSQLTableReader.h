#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "IAdoRecordset.h"

class CZxMSSQLDatabaseConnection;
class CZxMSSQLFieldInfo;
class CZxMSSQLTableInfo;

// Reads one table's structure: columns, primary key, indexes and foreign keys through the
// driver's catalog functions, which every driver answers; then, on SQL Server only, what those
// do not report: the identity seed and step (IDENT_SEED, IDENT_INCR), the computed columns and
// the clustered index.
// Each column's type is CZxMSSQLColumnType's reading of its catalog row.
class CZxMSSQLTableReader
{
public:
    explicit CZxMSSQLTableReader(CZxMSSQLDatabaseConnection& connection);

    // The table of the connection's schema; only its name when bOnlyName.
    std::unique_ptr<CZxMSSQLTableInfo> Read(const CString& strName, int bOnlyName);

    // A catalog default as the value it stands for, without SQL Server's parentheses, the
    // quotes of a literal or a PostgreSQL cast; FALSE when there is none (or it is NULL).
    static BOOL ParseDefault(const CString& strCatalog, CString& strValue);

private:
    void ReadColumns(CZxMSSQLTableInfo& table);
    void ReadIdentity(CZxMSSQLTableInfo& table, CZxMSSQLFieldInfo& field);
    // On SQL Server: the expressions of the computed columns, which no catalog function reports.
    void ReadComputed(CZxMSSQLTableInfo& table);
    // On another server, the columns the driver says the server numbers itself (a PostgreSQL
    // serial, SQLite's autoincrement key) become identity columns.
    void ReadNumberedColumns(CZxMSSQLTableInfo& table);
    // The primary key's columns in key order and its name; empty without a key.
    std::vector<CString> ReadPrimaryKey(CZxMSSQLTableInfo& table, CString& strName);
    void ReadIndexes(CZxMSSQLTableInfo& table, const std::vector<CString>& primaryKey, const CString& strPrimaryKey);
    void ReadClustered(CZxMSSQLTableInfo& table);
    void ReadForeignKeys(CZxMSSQLTableInfo& table);

    CZxMSSQLDatabaseConnection& m_connection;
};
