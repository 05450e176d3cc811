#pragma once

class CZxDatabaseConnection;
class CZxQueryInfo;

// Writes one view into a destination: renders it in the target's dialect and creates it. Made
// only through the class factory, for one view.
class CZxQuery
{
public:
    virtual ~CZxQuery() = default;

    virtual CZxQueryInfo* GetQueryInfo() = 0;
    // Creates the view on the connection; throws the backend's exception on failure.
    virtual void Write() = 0;
    virtual void SetDBConnection(CZxDatabaseConnection* pConnection) = 0;
};
