/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpIndex.
 */
#include "CZxDB2DumpIndex.h"

CZxDB2DumpIndex::CZxDB2DumpIndex() = default;

CZxDB2DumpIndex::~CZxDB2DumpIndex() = default;
