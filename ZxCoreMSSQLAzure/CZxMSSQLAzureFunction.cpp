/*
 * Adds no behaviour of its own to the SQL Server function writer.
 */
#include "CZxMSSQLAzureFunction.h"

CZxMSSQLAzureFunction::CZxMSSQLAzureFunction() = default;

CZxMSSQLAzureFunction::~CZxMSSQLAzureFunction() = default;
