#include "backend/CZxRecordset.h"

#include <gtest/gtest.h>

#include <memory>

#include "CTestRecordset.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// Row arrays as the engine's bulk copy makes them: one value per field, deleted with delete[].
CZxVariant* NewRow(int nFirst, int nSecond)
{
    CZxVariant* pRow = new CZxVariant[2];
    pRow[0].SetInt(nFirst, DT_NUMBER);
    pRow[1].SetInt(nSecond, DT_NUMBER);
    return pRow;
}

void DeleteRows(const CZxBulkRows& arrRows)
{
    for (CZxVariant* pRow : arrRows)
        delete[] pRow;
}
} // namespace

TEST(CZxRecordsetTest, StartsWithPageSize100AtOffset0AndNoBulkRows)
{
    CTestRecordset recordset;
    recordset.Create(nullptr, nullptr, 5, 10, u"extra"); // the base opens nothing

    EXPECT_EQ(100, recordset.GetPageSize());
    EXPECT_EQ(0, recordset.GetPageOffset());
    EXPECT_TRUE(recordset.GetBulkRows().empty());
}

TEST(CZxRecordsetTest, SetBulkRowsReplacesTheListWithTheCallersRowsInOrder)
{
    const CZxBulkRows arrFirst = {NewRow(1, 2)};
    const CZxBulkRows arrSecond = {NewRow(3, 4), NewRow(5, 6)};
    CTestRecordset recordset;

    recordset.SetBulkRows(arrFirst);
    recordset.SetBulkRows(arrSecond);

    EXPECT_EQ(arrSecond, recordset.GetBulkRows());
    EXPECT_EQ(6, recordset.GetBulkRows()[1][1].GetInt());
    DeleteRows(arrFirst);
    DeleteRows(arrSecond);
}

// The engine deletes its row arrays after the Update while the recordset lives on, and deletes
// a recordset whose list still names rows it deleted long ago. Under AddressSanitizer a
// recordset that freed the rows shows as a double free, one that kept them as a use after free.
TEST(CZxRecordsetTest, DestroyingTheRecordsetLeavesTheRowsToTheirOwner)
{
    CZxBulkRows arrRows = {NewRow(7, 8), NewRow(9, 10)};
    auto pRecordset = std::make_unique<CTestRecordset>();
    pRecordset->SetBulkRows(arrRows);
    std::unique_ptr<CZxRecordset> pBase(pRecordset.release());

    pBase.reset();

    EXPECT_EQ(8, arrRows[0][1].GetInt());
    EXPECT_EQ(9, arrRows[1][0].GetInt());
    DeleteRows(arrRows);
}

TEST(CZxRecordsetTest, TheCallersListStaysItsOwnAfterHandingItOver)
{
    CZxBulkRows arrRows = {NewRow(1, 1)};
    CTestRecordset recordset;
    recordset.SetBulkRows(arrRows);

    // The engine clears its list for the next batch; the recordset keeps the batch it was given.
    CZxBulkRows arrBatch = arrRows;
    arrRows.clear();

    EXPECT_EQ(arrBatch, recordset.GetBulkRows());
    DeleteRows(arrBatch);
}
