/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpTableSet.
 */
#include "CZxDB2DumpTableSet.h"

CZxDB2DumpTableSet::CZxDB2DumpTableSet() = default;

CZxDB2DumpTableSet::~CZxDB2DumpTableSet() = default;
