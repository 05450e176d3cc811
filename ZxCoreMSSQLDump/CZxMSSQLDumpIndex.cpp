/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpIndex.
 */
#include "CZxMSSQLDumpIndex.h"

CZxMSSQLDumpIndex::CZxMSSQLDumpIndex() = default;

CZxMSSQLDumpIndex::~CZxMSSQLDumpIndex() = default;
