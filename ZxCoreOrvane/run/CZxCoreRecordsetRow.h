#pragma once
#include "IZxCoreSourceRow.h"
#include "backend/CZxRecordset.h"

// The current row of a source recordset as a source row: each value read from the recordset
// when it is asked for, valid until the recordset moves.
class CZxCoreRecordsetRow final : public IZxCoreSourceRow
{
public:
    explicit CZxCoreRecordsetRow(CZxRecordset& src) : m_src(src) {}

    CZxVariant* GetValue(int nSrc) override { return m_src.GetFieldValue(nSrc); }

private:
    CZxRecordset& m_src;
};
