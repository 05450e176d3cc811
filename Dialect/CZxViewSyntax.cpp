#include "CZxViewSyntax.h"

#include "SelectItem.h"

const CZxViewSyntax CZxViewSyntax::MSSQL = {true, true, false, true, true, false, false, true, true,
                                             true, false, true, false, SelectItem::ORIGIN_MSSQL};
const CZxViewSyntax CZxViewSyntax::DB2 = {false, true, false, false, false, true, false, false, false,
                                           false, true, false, true, SelectItem::ORIGIN_DB2};
// SQLite reads every quoting of names its neighbours use.
const CZxViewSyntax CZxViewSyntax::SQLITE = {true, true, true, false, false, false, true, false, false,
                                              false, false, false, false, SelectItem::ORIGIN_SQLITE};
