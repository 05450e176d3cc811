#pragma once

class CZxVariant;

// One source row as the row writers take it: the value at each source position. A recordset's
// current row and a row read ahead of the writing both serve, so that one writer serves the
// copy that reads while it writes and the one that reads and writes in turn.
class IZxCoreSourceRow
{
public:
    virtual ~IZxCoreSourceRow() = default;

    // The value at the source position, or null where the source gives none.
    virtual CZxVariant* GetValue(int nSrc) = 0;
};
