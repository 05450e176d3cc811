/*
 * Copies the given view into an Azure view, which the base writer then owns.
 */
#include "CZxMSSQLAzureQuery.h"

#include "CZxMSSQLAzureQueryInfo.h"

CZxMSSQLAzureQuery::CZxMSSQLAzureQuery(const CZxQueryInfo& queryInfo)
    : CZxMSSQLQuery(std::make_unique<CZxMSSQLAzureQueryInfo>(queryInfo, 0))
{
}

CZxMSSQLAzureQuery::~CZxMSSQLAzureQuery() = default;
