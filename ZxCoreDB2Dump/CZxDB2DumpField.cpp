/*
 * Constructor and destructor add nothing; the behaviour comes from CZxDumpField.
 */
#include "CZxDB2DumpField.h"

CZxDB2DumpField::CZxDB2DumpField() = default;

CZxDB2DumpField::~CZxDB2DumpField() = default;
