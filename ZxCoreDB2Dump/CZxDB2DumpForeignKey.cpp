/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpForeignKey.
 */
#include "CZxDB2DumpForeignKey.h"

CZxDB2DumpForeignKey::CZxDB2DumpForeignKey() = default;

CZxDB2DumpForeignKey::~CZxDB2DumpForeignKey() = default;
