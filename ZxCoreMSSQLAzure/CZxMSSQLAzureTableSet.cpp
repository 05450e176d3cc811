#include "CZxMSSQLAzureTableSet.h"

// Out of line so that the class's type information lives in this library alone.
CZxMSSQLAzureTableSet::~CZxMSSQLAzureTableSet() = default;
