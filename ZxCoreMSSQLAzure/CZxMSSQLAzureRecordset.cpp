#include "CZxMSSQLAzureRecordset.h"

// Out of line so that the class's type information lives in this library alone.
CZxMSSQLAzureRecordset::~CZxMSSQLAzureRecordset() = default;
