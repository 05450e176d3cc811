#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "CAdoRows.h"
#include "CAdoScript.h"
#include "CString.h"
#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2Exception.h"

// A DB2 connection over a scripted Ado connection, for contract tests: the test appends the
// statements it expects to Script() with the rows DB2's catalog would answer, and TearDown
// fails the test for expected calls that never came. The description reaches database SAMPLE
// on db2host as db2inst1 with the schema entered as "app" (sent as APP).
class CDB2TestConnection : public ::testing::Test
{
public:
    // The ODBC string Connect expects the connection to open with.
    static const char16_t* const ODBC_STRING;

    // The message of the CZxDB2Exception the call throws; empty when it throws none.
    template <class F>
    static CString ErrorMessageOf(F&& fnCall)
    {
        try
        {
            fnCall();
        }
        catch (const CZxDB2Exception& e)
        {
            return e.GetErrMessage();
        }
        return CString();
    }

protected:
    // A table's answer to the column statements: its columns and, when one of them is an
    // identity column, the start and increment of each identity column.
    struct CColumnsAnswer
    {
        CColumnsAnswer(const CAdoRows& columns) : m_columns(columns) {}
        CColumnsAnswer(const CAdoRows& columns, const CAdoRows& identities)
            : m_columns(columns), m_identities(identities)
        {
        }

        CAdoRows m_columns;
        std::optional<CAdoRows> m_identities;
    };

    CDB2TestConnection();
    void TearDown() override;

    CAdoScript& Script() { return *m_pScript; }
    // Expects the connection to open and creates it on the description.
    void Connect();

    // --- the catalog statements, exactly, for a table of schema APP (or another)
    static CString ColumnsSql(const CString& strTable, const CString& strSchema = u"APP");
    // The start and increment of the identity columns, read only when there is one.
    static CString IdentitiesSql(const CString& strTable, const CString& strSchema = u"APP");
    static CString IndexesSql(const CString& strTable, const CString& strSchema = u"APP");
    static CString ForeignKeysSql(const CString& strTable, const CString& strSchema = u"APP");
    // The names of the constraints the unique indexes enforce, read only when there is one.
    static CString ConstraintsSql(const CString& strTable, const CString& strSchema = u"APP");
    // Empty answers with the columns of those statements, to append rows to.
    static CAdoRows ColumnRows();
    static CAdoRows IdentityRows();
    static CAdoRows IndexRows();
    static CAdoRows ForeignKeyRows();
    static CAdoRows ConstraintRows();
    // An identity column as SYSCAT.COLIDENTATTRIBUTES answers it, the numbers as DECIMAL(31,0).
    static CAdoRows IdentityRows(const char16_t* pszColumn, const char16_t* pszStart, const char16_t* pszIncrement);
    // Expects the statements that read a table, answered with these rows; the identities'
    // statement comes after the columns' when identity rows are given, and the constraints'
    // statement after the indexes' when constraint rows are given (the indexes hold a primary
    // key or a unique one).
    void ExpectTableRead(const CString& strTable, const CColumnsAnswer& columns, const CAdoRows& indexes = IndexRows(),
                         const CAdoRows& keys = ForeignKeyRows(),
                         const std::optional<CAdoRows>& constraints = std::nullopt);

    std::shared_ptr<CAdoScript> m_pScript;
    // The schema ExpectTableRead reads the catalog of, as DB2 stores it.
    CString m_strSchema = u"APP";
    CZxDB2DatabaseConnectionInfo m_info;
    CZxDB2DatabaseConnection m_connection;
};
