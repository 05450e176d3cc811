/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpFunction.
 */
#include "CZxMSSQLDumpFunction.h"

CZxMSSQLDumpFunction::CZxMSSQLDumpFunction() = default;

CZxMSSQLDumpFunction::~CZxMSSQLDumpFunction() = default;
