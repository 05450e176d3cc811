#include "CZxMSSQLAzureTable.h"

// Out of line so that the class's type information lives in this library alone.
CZxMSSQLAzureTable::~CZxMSSQLAzureTable() = default;
