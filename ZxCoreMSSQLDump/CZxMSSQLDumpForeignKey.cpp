/*
 * Defines the defaulted constructor and destructor; the behaviour comes from CZxDumpForeignKey.
 */
#include "CZxMSSQLDumpForeignKey.h"

CZxMSSQLDumpForeignKey::CZxMSSQLDumpForeignKey() = default;

CZxMSSQLDumpForeignKey::~CZxMSSQLDumpForeignKey() = default;
