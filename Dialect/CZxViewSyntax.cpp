#include "CZxViewSyntax.h"

const CZxViewSyntax CZxViewSyntax::MSSQL = {true, true, false, true, true, false, false, true, true};
const CZxViewSyntax CZxViewSyntax::DB2 = {false, true, false, false, false, true, false, false, false};
// SQLite reads every quoting of names its neighbours use.
const CZxViewSyntax CZxViewSyntax::SQLITE = {true, true, true, false, false, false, true, false, false};
