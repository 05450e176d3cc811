#pragma once
#include <memory>

class CZxDatabaseConnection;
class CZxTableInfo;

// The change-history table as a backend's pieces describe it: five columns in their order and
// the primary key over "table_name" and "pk_date_dest". The engine makes the store from it, and
// a backend's own tests install the same table; null when the backend keeps no history.
class CZxHistoryTable
{
public:
    static std::unique_ptr<CZxTableInfo> Assemble(CZxDatabaseConnection& connection);
};
