/*
 * Checks the cursor of CAdoMemoryRecordset over rows held in memory, so no driver or server is
 * needed. Rows are numbered from 1, which makes the value in column 0 tell where the cursor
 * stands. CCountingRecordset sits between the cursor and its rows and counts fetches and releases;
 * its tests compare the counts after one call and before the next, so the order of the calls
 * matters. ErrorNumberOf turns a thrown CAdoException into a number, so that a whole table of
 * calls can be checked in one loop.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CAdoException.h"
#include "CAdoMemoryRecordset.h"
#include "CAdoMoveScript.h"

namespace
{
std::vector<std::vector<CAdoValue>> NumberedRows(int nCount)
{
    std::vector<std::vector<CAdoValue>> rows;
    for (int i = 1; i <= nCount; ++i)
    {
        rows.push_back({CAdoValue::FromInteger(i), CAdoValue::FromText(CString(u"row ") + CString(std::to_string(i)))});
    }
    return rows;
}

// Two columns, to match the two values NumberedRows puts in each row.
std::vector<CAdoField> NumberedFields()
{
    return {CAdoField(u"ID", ADO_SQL_INTEGER, 10, 0, FALSE), CAdoField(u"Name", ADO_SQL_WVARCHAR, 20, 0, TRUE)};
}

// Counts what the cursor asks of its source, to show that it reads no further than needed.
class CCountingRecordset : public CAdoMemoryRecordset
{
public:
    explicit CCountingRecordset(int nRows) : CAdoMemoryRecordset(NumberedFields(), NumberedRows(nRows)) {}
    int m_nFetches = 0;
    int m_nReleases = 0;

protected:
    // Counts the call even when the base has no row left, so reading n rows to the end costs n + 1
    // fetches.
    BOOL FetchRow(std::vector<CAdoValue>& row) override
    {
        ++m_nFetches;
        return CAdoMemoryRecordset::FetchRow(row);
    }
    void ReleaseSource() override
    {
        ++m_nReleases;
        CAdoMemoryRecordset::ReleaseSource();
    }
};

// Gives 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison too. An
// exception of another type passes through to the test.
int ErrorNumberOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const CAdoException& e)
    {
        return e.GetErrNumber();
    }
    return 0;
}
}

TEST(CAdoCachedRecordsetTest, MovesFollowAdoClientCursor)
{
    CAdoMemoryRecordset rs(NumberedFields(), NumberedRows(5));
    CAdoMoveScript::Run(rs, CAdoMoveScript::FiveRecords());
}

TEST(CAdoCachedRecordsetTest, EmptyResultHasNoCurrentRecordForAnyMove)
{
    CAdoMemoryRecordset rs(NumberedFields(), {});
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(0, rs.GetRecordCount());
    // Move(0) belongs here as well: staying in place also needs a current record.
    const std::vector<std::function<void()>> calls = {
        [&] { rs.MoveFirst(); },    [&] { rs.MoveLast(); },  [&] { rs.MoveNext(); },
        [&] { rs.MovePrevious(); }, [&] { rs.Move(1); },     [&] { rs.Move(-1); },
        [&] { rs.Move(0); },        [&] { rs.GetValue(0); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(ADO_ERROR_NO_CURRENT_RECORD, ErrorNumberOf(calls[i])) << "call " << i;
    }
}

TEST(CAdoCachedRecordsetTest, NoCurrentRecordErrorHasAdoText)
{
    CAdoMemoryRecordset rs(NumberedFields(), {});
    try
    {
        rs.MoveNext();
        FAIL() << "MoveNext on an empty result must fail";
    }
    catch (const CAdoException& e)
    {
        EXPECT_EQ(3021, e.GetErrNumber());
        EXPECT_EQ(CString(u"Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                          u"requires a current record."),
                  e.GetErrMessage());
    }
}

TEST(CAdoCachedRecordsetTest, DiscardPreviousKeepsOnlyTheRecordsNotReadYet)
{
    CCountingRecordset rs(5);
    rs.DiscardPrevious();
    EXPECT_EQ(5, rs.GetRecordCount()) << "on the first record nothing is freed";
    // From record 1 to record 4, so the discard that follows frees 1 to 3 and keeps 4 and 5.
    rs.Move(3);
    rs.DiscardPrevious();
    EXPECT_EQ(4, rs.GetValue(0).GetInteger());
    EXPECT_EQ(2, rs.GetRecordCount());
    rs.MovePrevious();
    EXPECT_TRUE(rs.IsBOF()) << "the freed records are gone";
    rs.MoveFirst();
    EXPECT_EQ(4, rs.GetValue(0).GetInteger());
    rs.MoveLast();
    rs.MoveNext();
    rs.DiscardPrevious();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(2, rs.GetRecordCount()) << "at EOF nothing is freed";
}

TEST(CAdoCachedRecordsetTest, RecordsAreFetchedOnlyWhenNeeded)
{
    CCountingRecordset rs(100);
    // Building the recordset reads nothing; the first question about the position fetches one row.
    EXPECT_EQ(0, rs.m_nFetches);
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_EQ(1, rs.m_nFetches);
    // Nine on from record 1 is record 10, and ten fetches show that nothing is read ahead.
    rs.Move(9);
    EXPECT_EQ(10, rs.GetValue(0).GetInteger());
    EXPECT_EQ(10, rs.m_nFetches);
    EXPECT_EQ(0, rs.m_nReleases);

    // Counting has to read the source to its end: 10 fetches so far, 90 more rows and one that
    // finds none make 101. Reaching the end also releases the source, without waiting for Close.
    EXPECT_EQ(100, rs.GetRecordCount());
    EXPECT_EQ(101, rs.m_nFetches);     // the last one finds the end
    EXPECT_EQ(1, rs.m_nReleases);
    EXPECT_EQ(10, rs.GetValue(0).GetInteger()) << "counting must not move the cursor";
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(101, rs.m_nFetches);
}

TEST(CAdoCachedRecordsetTest, CloseReleasesAnUnfinishedSourceAndForbidsEveryCall)
{
    CCountingRecordset rs(3);
    // The end of the source has not been reached, so here it is Close that must release it.
    rs.MoveNext();
    rs.Close();
    EXPECT_EQ(1, rs.m_nReleases);
    EXPECT_FALSE(rs.IsOpen());
    const std::vector<std::function<void()>> calls = {
        [&] { rs.GetFieldCount(); }, [&] { rs.GetValue(0); },      [&] { rs.IsEOF(); },
        [&] { rs.IsBOF(); },         [&] { rs.MoveFirst(); },      [&] { rs.GetRecordCount(); },
        [&] { rs.GetFieldIndex(u"ID"); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(ADO_ERROR_OBJECT_CLOSED, ErrorNumberOf(calls[i])) << "call " << i;
    }
    // Closing twice is allowed and must not release the source again.
    rs.Close();
    EXPECT_EQ(1, rs.m_nReleases);
}

TEST(CAdoCachedRecordsetTest, FieldsAreFoundByNameIgnoringCase)
{
    CAdoMemoryRecordset rs(NumberedFields(), NumberedRows(2));
    EXPECT_EQ(1, rs.GetFieldIndex(u"NAME"));
    // Part of a name is no match. GetFieldIndex answers an unknown name with -1, where GetValue
    // throws.
    EXPECT_EQ(-1, rs.GetFieldIndex(u"Nam"));
    EXPECT_EQ(CString(u"row 1"), rs.GetValue(u"name").GetText());
    EXPECT_EQ(ADO_ERROR_ITEM_NOT_FOUND, ErrorNumberOf([&] { rs.GetValue(u"missing"); }));
    EXPECT_EQ(ADO_ERROR_ITEM_NOT_FOUND, ErrorNumberOf([&] { rs.GetValue(2); }));
    EXPECT_EQ(ADO_ERROR_ITEM_NOT_FOUND, ErrorNumberOf([&] { rs.GetField(-1); }));
}

TEST(CAdoCachedRecordsetTest, RowWithWrongValueCountIsRejected)
{
    // The constructor takes the short row without complaint; the check comes with the first fetch,
    // which IsEOF sets off.
    CAdoMemoryRecordset rs(NumberedFields(), {{CAdoValue::FromInteger(1)}});
    try
    {
        rs.IsEOF();
        FAIL() << "a row of one value for two columns must fail";
    }
    catch (const CAdoException& e)
    {
        EXPECT_EQ(CString(u"A row has 1 values for 2 columns."), e.GetErrMessage());
    }
}
