/*
 * Runs prepared commands with parameters, once for each database in CAdoTestDatabase::All. A test
 * makes its table through the fixture, appends one parameter for each question mark in their
 * order, sets the values by position from 0 and executes. The same command is then executed again
 * with other values, or after a failure, to show that nothing is left over from the execution
 * before. What reached the table is read back as text with ColumnTexts.
 */
#include <gtest/gtest.h>

#include "CAdoDriverTest.h"
#include "CAdoException.h"

class CAdoOdbcCommandTest : public CAdoDriverTest
{
};

TEST_P(CAdoOdbcCommandTest, PreparedMultiRowInsertIsReusedWithNewValues)
{
    // The databases name their binary column type differently, so both the name and the matching
    // SQL type come from the test database.
    CreateTable(u"ado_batch", CString(u"id INTEGER NOT NULL, name VARCHAR(30), data ") + Database().pszBlobType);
    std::unique_ptr<IAdoCommand> pInsert =
        m_connection.CreateCommand(u"INSERT INTO ado_batch (id, name, data) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)");
    // Nine question marks need nine parameters: the id, name and data of row r are at positions
    // 3r, 3r + 1 and 3r + 2.
    for (int nRow = 0; nRow < 3; ++nRow)
    {
        pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
        pInsert->AppendParameter(CAdoParameter(ADO_SQL_WVARCHAR, 30));
        pInsert->AppendParameter(CAdoParameter(Database().nBlobSqlType));
    }
    // Each batch is one flat list in the order of the question marks. Where the first has data {1}
    // the second has NULL, and where the first has NULL data the second has {6}, so a length or
    // NULL mark kept from the first execution would show in the table.
    const std::vector<std::vector<CAdoValue>> batches = {
        {CAdoValue::FromInteger(1), CAdoValue::FromText(u"one"), CAdoValue::FromBinary({1}),
         CAdoValue::FromInteger(2), CAdoValue::Null(ADO_VALUE_TEXT), CAdoValue::FromBinary({2, 2}),
         CAdoValue::FromInteger(3), CAdoValue::FromText(u"O'Brien"), CAdoValue::Null(ADO_VALUE_BINARY)},
        {CAdoValue::FromInteger(4), CAdoValue::FromText(u""), CAdoValue::Null(ADO_VALUE_BINARY),
         CAdoValue::FromInteger(5), CAdoValue::FromText(u"f\u00fcnf"), CAdoValue::FromBinary({5, 5, 5}),
         CAdoValue::FromInteger(6), CAdoValue::Null(ADO_VALUE_TEXT), CAdoValue::FromBinary({6})},
    };
    for (const std::vector<CAdoValue>& batch : batches)
    {
        for (std::size_t i = 0; i < batch.size(); ++i)
        {
            pInsert->SetParameterValue(static_cast<int>(i), batch[i]);
        }
        EXPECT_EQ(3, pInsert->Execute());
    }
    const CString strSelect(u"SELECT id, name, data FROM ado_batch ORDER BY id");
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6"}), ColumnTexts(strSelect, 0));
    // The empty text must come back empty and not as NULL. The apostrophe in O'Brien is not
    // doubled, because the value travels as a parameter and not as part of the SQL text.
    EXPECT_EQ((std::vector<std::string>{"one", "NULL", "O'Brien", "", "f\u00fcnf", "NULL"}), ColumnTexts(strSelect, 1));
    EXPECT_EQ((std::vector<std::string>{"01", "0202", "NULL", "NULL", "050505", "06"}), ColumnTexts(strSelect, 2));
}

TEST_P(CAdoOdbcCommandTest, EachExecutionSendsItsOwnValuesThroughTheBindingsKept)
{
    // Texts of one length land in the buffer of the one before (in place, short or long), NULL
    // and empty alternate with values: each execution must send its own value and length.
    CreateTable(u"ado_rebind", u"id INTEGER NOT NULL, name VARCHAR(12)");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_rebind (id, name) VALUES (?, ?)");
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    // Appended without a size, although the texts that follow run from 0 to 12 characters.
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_WVARCHAR));
    // Rows 1 and 2 have texts of 3 characters, rows 4 and 5 of 12. Row 3 puts a NULL between the
    // short and the long ones, and rows 6 to 10 go from empty to one character, NULL, one
    // character and two.
    const struct
    {
        int nId;
        const char16_t* pszName;
    } rows[] = {{1, u"abc"}, {2, u"xyz"}, {3, nullptr}, {4, u"abcdefghijkl"}, {5, u"lkjihgfedcba"},
                {6, u""},    {7, u"q"},   {8, nullptr}, {9, u"r"},            {10, u"st"}};
    std::vector<std::string> expected;
    for (const auto& row : rows)
    {
        pInsert->SetParameterValue(0, CAdoValue::FromInteger(row.nId));
        pInsert->SetParameterValue(1, row.pszName != nullptr ? CAdoValue::FromText(row.pszName)
                                                             : CAdoValue::Null(ADO_VALUE_TEXT));
        EXPECT_EQ(1, pInsert->Execute()) << row.nId;
        expected.push_back(row.pszName != nullptr ? CString(row.pszName).ToUtf8() : "NULL");
    }
    const CString strSelect(u"SELECT id, name FROM ado_rebind ORDER BY id");
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), ColumnTexts(strSelect, 0));
    EXPECT_EQ(expected, ColumnTexts(strSelect, 1));
}

TEST_P(CAdoOdbcCommandTest, ExecuteReturnsChangedRowCounts)
{
    CreateTable(u"ado_update", u"id INTEGER NOT NULL, name VARCHAR(10)");
    m_connection.ExecuteSQL(u"INSERT INTO ado_update (id, name) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd'), (5, 'e')");
    std::unique_ptr<IAdoCommand> pUpdate = m_connection.CreateCommand(u"UPDATE ado_update SET name = ? WHERE id > ?");
    pUpdate->AppendParameter(CAdoParameter(ADO_SQL_WVARCHAR, 10));
    pUpdate->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    struct Case
    {
        const char16_t* pszName;
        int nAbove;
        LONGLONG nChanged;
    };
    // With ids 1 to 5, "id > 3" changes 4 and 5, "id > 0" changes all five, and "id > 10" changes
    // none, which is a count of 0 and not an error.
    for (const Case& c : {Case{u"x", 3, 2}, Case{u"y", 0, 5}, Case{u"z", 10, 0}})
    {
        pUpdate->SetParameterValue(0, CAdoValue::FromText(c.pszName));
        pUpdate->SetParameterValue(1, CAdoValue::FromInteger(c.nAbove));
        EXPECT_EQ(c.nChanged, pUpdate->Execute()) << "id > " << c.nAbove;
    }
    std::unique_ptr<IAdoCommand> pDelete = m_connection.CreateCommand(u"DELETE FROM ado_update WHERE id = ?");
    pDelete->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    pDelete->SetParameterValue(0, CAdoValue::FromInteger(2));
    EXPECT_EQ(1, pDelete->Execute());
    // The same command with the same value again: the row is already gone.
    EXPECT_EQ(0, pDelete->Execute());
    // No ORDER BY is needed, since the four rows left hold the same name. It is the "y" of the
    // second update, as the third matched no row.
    EXPECT_EQ((std::vector<std::string>{"y", "y", "y", "y"}), ColumnTexts(u"SELECT name FROM ado_update", 0));
}

TEST_P(CAdoOdbcCommandTest, FailedExecutionLeavesTheCommandUsable)
{
    // Not SQLite's INTEGER PRIMARY KEY, which numbers a NULL key instead of refusing it.
    CreateTable(u"ado_unique", u"id INTEGER NOT NULL UNIQUE");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_unique (id) VALUES (?)");
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(1));
    EXPECT_EQ(1, pInsert->Execute());
    // First a second 1 against UNIQUE, then a NULL against NOT NULL.
    for (const CAdoValue& bad : {CAdoValue::FromInteger(1), CAdoValue::Null(ADO_VALUE_INTEGER)})
    {
        pInsert->SetParameterValue(0, bad);
        try
        {
            pInsert->Execute();
            ADD_FAILURE() << "a duplicate or a NULL key must be refused";
        }
        catch (const CAdoException& e)
        {
            // An SQLSTATE has five characters. Its value and the message differ between drivers,
            // so only the length and the presence of a text are checked.
            EXPECT_EQ(5, e.GetSqlState().GetLength()) << e.what();
            EXPECT_FALSE(e.GetErrMessage().IsEmpty());
        }
    }
    // The command is not created anew, so this insert fails if the refused executions left it in a
    // bad state.
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(2));
    EXPECT_EQ(1, pInsert->Execute());
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), ColumnTexts(u"SELECT id FROM ado_unique ORDER BY id", 0));
}

TEST_P(CAdoOdbcCommandTest, ParameterPositionsAreChecked)
{
    CreateTable(u"ado_params", u"id INTEGER");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_params (id) VALUES (?)");
    EXPECT_EQ(CString(u"INSERT INTO ado_params (id) VALUES (?)"), pInsert->GetCommandText());
    // AppendParameter returns the position of the new parameter, counted from 0.
    EXPECT_EQ(0, pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER)));
    EXPECT_EQ(1, pInsert->GetParameterCount());
    EXPECT_TRUE(pInsert->GetParameter(0).GetValue().IsNull()) << "a parameter starts NULL";
    // With one parameter only position 0 exists; these are its neighbours on both sides.
    for (int nIndex : {-1, 1})
    {
        try
        {
            pInsert->SetParameterValue(nIndex, CAdoValue::FromInteger(1));
            ADD_FAILURE() << "position " << nIndex << " does not exist";
        }
        catch (const CAdoException& e)
        {
            EXPECT_EQ(ADO_ERROR_ITEM_NOT_FOUND, e.GetErrNumber());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, CAdoOdbcCommandTest, ::testing::ValuesIn(CAdoTestDatabase::All()), DatabaseName);
