#include "CZxMSSQLDumpCommand.h"

CZxMSSQLDumpCommand::CZxMSSQLDumpCommand() = default;

CZxMSSQLDumpCommand::~CZxMSSQLDumpCommand() = default;
