/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpTable.
 */
#include "CZxMSSQLDumpTable.h"

CZxMSSQLDumpTable::CZxMSSQLDumpTable() = default;

CZxMSSQLDumpTable::~CZxMSSQLDumpTable() = default;
