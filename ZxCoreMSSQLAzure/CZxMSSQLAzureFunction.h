#pragma once
#include "CZxMSSQLFunction.h"

// Writes the helper functions into a live SQL Azure database, as into SQL Server.
class CZxMSSQLAzureFunction : public CZxMSSQLFunction
{
public:
    CZxMSSQLAzureFunction();
    ~CZxMSSQLAzureFunction() override;
};
