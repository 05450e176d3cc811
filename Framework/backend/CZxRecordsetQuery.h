#pragma once

class CZxDatabaseConnection;
class CZxVariant;

// The rows of one SQL statement run on a connection, read forward by column position.
class CZxRecordsetQuery
{
public:
    virtual ~CZxRecordsetQuery() = default;

    // Nonzero when the statement returned rows.
    virtual long GetRecordCount() = 0;
    virtual int GetFieldCount() = 0;
    // The current row's value, owned by the query and valid until the cursor moves.
    virtual CZxVariant* GetFieldValue(int nFieldIndex) = 0;
    // The move operations return nonzero on success.
    virtual int MoveOffset(long nOffset) = 0;
    virtual int MoveNext() = 0;
    virtual int MovePrev() = 0;
    virtual int MoveFirst() = 0;
    // Nonzero past the last row.
    virtual int GetEOF() = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
};
