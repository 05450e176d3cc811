#include "CZxDB2DumpCommand.h"

CZxDB2DumpCommand::CZxDB2DumpCommand() = default;

CZxDB2DumpCommand::~CZxDB2DumpCommand() = default;
