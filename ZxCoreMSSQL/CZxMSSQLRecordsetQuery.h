#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "backend/CZxRecordsetQuery.h"
#include "values/CZxVariant.h"
#include "IAdoRecordset.h"

class CZxMSSQLDatabaseConnection;

// The rows of one SQL statement (the user's or a catalog query) run on a connection of the
// family, read by column position; values keep their exact form (CZxOdbcValueReader).
class CZxMSSQLRecordsetQuery : public CZxRecordsetQuery
{
public:
    CZxMSSQLRecordsetQuery() = default;
    CZxMSSQLRecordsetQuery(const CZxMSSQLRecordsetQuery&) = delete;
    CZxMSSQLRecordsetQuery& operator=(const CZxMSSQLRecordsetQuery&) = delete;
    ~CZxMSSQLRecordsetQuery() override;

    // Runs the statement on the connection (one of the family's) and stands on its first row;
    // the last argument is not used.
    void Create(CZxDatabaseConnection* pConnection, const CString& strSQL, int nReserved);

    // The number of rows; 0 for a statement without rows.
    long GetRecordCount() override;
    int GetFieldCount() override;
    // Null outside the columns or without a current row.
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    int GetEOF() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;

private:
    // Runs a cursor move, turning the layer's failure into the family's exception; FALSE when
    // there is no record to move to.
    template <class F>
    int Move(F&& fnMove);

    CZxMSSQLDatabaseConnection* m_pConnection = nullptr;
    std::unique_ptr<IAdoRecordset> m_pRows;
    std::vector<CZxVariant> m_values;
};
