#pragma once

class CZxDatabaseInfo;

// The views of a converted structure that its destination cannot write as their source meant
// them: each view is rendered once in the destination's dialect, and one holding a function,
// register, operator or type without an exact equivalent there is left out with the structure
// warning that names it, as are the views that use a view left out. The warnings come with the
// structure's conversion, while the selection can still be changed, not in the run.
class CZxCoreConvertViews
{
public:
    // A database of a kind without a view dialect (none of the SQL products) keeps its views.
    static void Settle(CZxDatabaseInfo& database);
};
