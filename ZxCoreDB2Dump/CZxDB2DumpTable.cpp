/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpTable.
 */
#include "CZxDB2DumpTable.h"

CZxDB2DumpTable::CZxDB2DumpTable() = default;

CZxDB2DumpTable::~CZxDB2DumpTable() = default;
