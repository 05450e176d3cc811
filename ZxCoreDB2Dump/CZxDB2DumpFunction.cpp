/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpFunction.
 */
#include "CZxDB2DumpFunction.h"

CZxDB2DumpFunction::CZxDB2DumpFunction() = default;

CZxDB2DumpFunction::~CZxDB2DumpFunction() = default;
