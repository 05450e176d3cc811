#include "CZxMSSQLAzureRecordsetQuery.h"

// Out of line so that the class's type information lives in this library alone.
CZxMSSQLAzureRecordsetQuery::~CZxMSSQLAzureRecordsetQuery() = default;
