/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpTableSet.
 */
#include "CZxMSSQLDumpTableSet.h"

CZxMSSQLDumpTableSet::CZxMSSQLDumpTableSet() = default;

CZxMSSQLDumpTableSet::~CZxMSSQLDumpTableSet() = default;
