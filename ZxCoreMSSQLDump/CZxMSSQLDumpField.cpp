/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpField.
 */
#include "CZxMSSQLDumpField.h"

CZxMSSQLDumpField::CZxMSSQLDumpField() = default;

CZxMSSQLDumpField::~CZxMSSQLDumpField() = default;
