/*
 * Round-trips data through ODBC recordsets on the databases that CAdoTestDatabase::All() lists,
 * and checks cursor moves and column descriptions as well. The round-trip tests create a table
 * with the database's own type names, insert through a parameter command, select the rows back and
 * compare them with what went in. Where several rows are inserted, the id follows the order of the
 * expected values, so ORDER BY id is what ties a returned row to its expectation. Tests that need
 * something a database lacks skip themselves by the fields of its entry.
 */
#include <gtest/gtest.h>

#include "CAdoDriverTest.h"
#include "CAdoException.h"
#include "CAdoMoveScript.h"

namespace
{
// Over a megabyte, so that every driver delivers it in many chunks.
constexpr int LONG_SIZE = 1024 * 1024 + 7;

// Gives bytes whose pattern shifts as it goes, so that a chunk lost, repeated or put in the wrong
// place changes the result.
std::vector<BYTE> LongBytes()
{
    std::vector<BYTE> bytes(LONG_SIZE);
    for (int i = 0; i < LONG_SIZE; ++i)
    {
        // The term i * 7 alone repeats every 256 bytes, and i / 251 breaks that period: index 0
        // gives 0, while index 256 gives 1792 + 1 = 1793, which is 1 as a byte. The largest sum is
        // about 7.3 million, well within an int.
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    }
    return bytes;
}

// Letters of one, two and three UTF-8 bytes and a surrogate pair, so that chunk ends fall
// inside characters and between the halves of a pair.
CString LongText()
{
    const CString strUnits(u"a\u00e9\u20ac\U0001D11E");
    CString strText;
    // Whole units are appended, so the text never ends inside a surrogate pair. With five UTF-16
    // units a round, the loop stops at 1048585, the first multiple of 5 that is not below
    // LONG_SIZE.
    while (strText.GetLength() < LONG_SIZE)
    {
        strText += strUnits;
    }
    return strText;
}
}

// Adds nothing to its base; it exists so that these tests form a suite of their own, which the
// instantiation at the end binds to the databases.
class CAdoOdbcRecordsetTest : public CAdoDriverTest
{
};

// Inserts one row of NULLs and one row of values with the same command, then checks that a column
// reports the same kind for both.
TEST_P(CAdoOdbcRecordsetTest, NullsAndValuesOfEveryKind)
{
    CreateTable(u"ado_kinds", CString(u"id INTEGER, n INTEGER, f REAL, t VARCHAR(50), b ") + Database().pszBlobType +
                                  u", d DATE, ts TIMESTAMP");
    std::unique_ptr<IAdoCommand> pInsert =
        m_connection.CreateCommand(u"INSERT INTO ado_kinds (id, n, f, t, b, d, ts) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The types must stand in the order of the column list in the INSERT, since parameters are
    // matched to the question marks by position.
    for (int nSqlType : std::initializer_list<int>{ADO_SQL_INTEGER, ADO_SQL_INTEGER, ADO_SQL_REAL, ADO_SQL_WVARCHAR, Database().nBlobSqlType,
                         ADO_SQL_TYPE_DATE, ADO_SQL_TYPE_TIMESTAMP})
    {
        pInsert->AppendParameter(CAdoParameter(nSqlType));
    }
    // Only the id is set before the first Execute, which also shows that a parameter never given a
    // value is sent as NULL.
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(1));
    EXPECT_EQ(1, pInsert->Execute());   // every other parameter NULL
    // 0.5 has an exact binary form, so it survives a single-precision REAL column unchanged. The
    // bytes begin with 0x00, so a binary value read as a terminated string would come back empty.
    const std::vector<CAdoValue> values = {
        CAdoValue::FromInteger(2),
        CAdoValue::FromInteger(-42),
        CAdoValue::FromDouble(0.5),
        CAdoValue::FromText(u"h\u00e9llo \u20ac"),
        CAdoValue::FromBinary({0x00, 0xff, 0x10}),
        CAdoValue::FromDateTime(u"2024-02-29"),
        CAdoValue::FromDateTime(u"2024-02-29 13:45:10.5"),
    };
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        pInsert->SetParameterValue(static_cast<int>(i), values[i]);
    }
    EXPECT_EQ(1, pInsert->Execute());

    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT id, n, f, t, b, d, ts FROM ado_kinds ORDER BY id");
    const AdoValueKind kinds[] = {ADO_VALUE_INTEGER, ADO_VALUE_INTEGER, ADO_VALUE_DOUBLE, ADO_VALUE_TEXT,
                                  ADO_VALUE_BINARY,  ADO_VALUE_DATETIME, ADO_VALUE_DATETIME};
    // These are the texts expected from ValueText: binary as lower-case hex, so 00 ff 10 becomes
    // "00ff10", and a date without any time part.
    const char* const texts[] = {"2", "-42", "0.5", "h\u00e9llo \u20ac", "00ff10", "2024-02-29", "2024-02-29 13:45:10.5"};
    ASSERT_EQ(7, pRows->GetFieldCount());
    // Starts at 1 because the id is the one column of the first row that is not NULL.
    for (int i = 1; i < 7; ++i)
    {
        SCOPED_TRACE(pRows->GetField(i).GetName().ToUtf8());
        EXPECT_EQ(kinds[i], pRows->GetField(i).GetValueKind());
        EXPECT_TRUE(pRows->GetValue(i).IsNull());
        EXPECT_EQ(kinds[i], pRows->GetValue(i).GetKind()) << "a NULL keeps its column's kind";
    }
    pRows->MoveNext();
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(pRows->GetField(i).GetName().ToUtf8());
        EXPECT_EQ(kinds[i], pRows->GetValue(i).GetKind());
        EXPECT_EQ(texts[i], ValueText(pRows->GetValue(i)));
    }
    pRows->MoveNext();
    EXPECT_TRUE(pRows->IsEOF());
}

// Every part of a date and time is written with its leading zeros, and a fraction keeps the
// zeros after its point while losing those at its end.
TEST_P(CAdoOdbcRecordsetTest, DatesKeepTheirLeadingZeros)
{
    CreateTable(u"ado_zeros", u"id INTEGER, d DATE, ts TIMESTAMP");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_zeros (id, d, ts) VALUES (?, ?, ?)");
    for (int nSqlType : std::initializer_list<int>{ADO_SQL_INTEGER, ADO_SQL_TYPE_DATE, ADO_SQL_TYPE_TIMESTAMP})
        pInsert->AppendParameter(CAdoParameter(nSqlType));
    // The fraction .007 would turn into .7 if its zeros were dropped, midnight has to keep its
    // 00:00:00 without gaining a fraction, and .12 must not come back padded.
    const char* const texts[][2] = {
        {"2001-02-03", "2001-02-03 04:05:06.007"},
        {"1999-12-31", "2010-01-01 00:00:00"},
        {"2020-10-10", "2020-10-10 10:10:10.12"},
    };
    for (int i = 0; i < 3; ++i)
    {
        pInsert->SetParameterValue(0, CAdoValue::FromInteger(i));
        pInsert->SetParameterValue(1, CAdoValue::FromDateTime(CString::FromUtf8(texts[i][0])));
        pInsert->SetParameterValue(2, CAdoValue::FromDateTime(CString::FromUtf8(texts[i][1])));
        EXPECT_EQ(1, pInsert->Execute());
    }
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT d, ts FROM ado_zeros ORDER BY id");
    // MoveNext runs after the third row too, so the cursor has to be at the end once the loop is
    // done; an extra row would fail the check below it.
    for (int i = 0; i < 3; ++i, pRows->MoveNext())
    {
        ASSERT_FALSE(pRows->IsEOF());
        EXPECT_EQ(texts[i][0], ValueText(pRows->GetValue(0)));
        EXPECT_EQ(texts[i][1], ValueText(pRows->GetValue(1)));
    }
    EXPECT_TRUE(pRows->IsEOF());
}

// A text parameter travels with its length and a text column is read by its length, so a NUL
// inside never cuts the text.
TEST_P(CAdoOdbcRecordsetTest, TextsKeepTheirNulCharacters)
{
    if (!Database().bTextHoldsNul)
        GTEST_SKIP() << "the driver cuts a text parameter at its first NUL";
    CreateTable(u"ado_nul", u"id INTEGER, t VARCHAR(20)");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_nul (id, t) VALUES (1, ?)");
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_WVARCHAR, 20));
    // The explicit length of 5 is needed: built from the pointer alone, the string would stop at
    // the first NUL and hold just "a". One NUL lies in the middle and one right before a character
    // beyond ASCII.
    const CString strText(std::u16string(u"a\0b\0\u00e9", 5));
    pInsert->SetParameterValue(0, CAdoValue::FromText(strText));
    EXPECT_EQ(1, pInsert->Execute());
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT t FROM ado_nul");
    ASSERT_FALSE(pRows->IsEOF());
    EXPECT_EQ(pRows->GetValue(0).GetText(), strText);
}

// Sends a text and a binary value of over a megabyte in one row and empty ones in the next, and
// reads both rows back. The second row reuses the command, so it also shows that nothing of the
// long values is sent again.
TEST_P(CAdoOdbcRecordsetTest, LongValuesTravelWholeInChunks)
{
    CreateTable(u"ado_long", CString(u"id INTEGER, t ") + Database().pszLongTextType + u", b " + Database().pszBlobType);
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_long (id, t, b) VALUES (?, ?, ?)");
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    pInsert->AppendParameter(CAdoParameter(Database().nLongTextSqlType));
    pInsert->AppendParameter(CAdoParameter(Database().nBlobSqlType));
    const CString strText = LongText();
    const std::vector<BYTE> bytes = LongBytes();
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(1));
    pInsert->SetParameterValue(1, CAdoValue::FromText(strText));
    pInsert->SetParameterValue(2, CAdoValue::FromBinary(bytes));
    EXPECT_EQ(1, pInsert->Execute());
    // Empty is not NULL: the second row has to come back as a text and a byte array of length
    // zero.
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(2));
    pInsert->SetParameterValue(1, CAdoValue::FromText(u""));
    pInsert->SetParameterValue(2, CAdoValue::FromBinary({}));
    EXPECT_EQ(1, pInsert->Execute());

    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT t, b FROM ado_long ORDER BY id");
    ASSERT_EQ(ADO_VALUE_TEXT, pRows->GetValue(0).GetKind());
    // The lengths are compared first because a mismatch then prints two numbers. The contents are
    // compared inside EXPECT_TRUE, as EXPECT_EQ would print both megabyte values on failure.
    EXPECT_EQ(strText.GetLength(), pRows->GetValue(0).GetText().GetLength());
    EXPECT_TRUE(pRows->GetValue(0).GetText() == strText);
    EXPECT_TRUE(pRows->GetValue(1).GetBinary() == bytes);
    pRows->MoveNext();
    EXPECT_EQ(CString(), pRows->GetValue(0).GetText());
    // GetBinary throws on a NULL value, so this line also fails if the driver turned the empty
    // value into NULL.
    EXPECT_TRUE(pRows->GetValue(1).GetBinary().empty());
}

// A forward read that lets each row go once passed fills the next rows into the values of the
// rows gone: every value must come back whole and alone, whatever the same column held before
// (a longer text, bytes, NULL), and a NULL must keep its column's kind.
TEST_P(CAdoOdbcRecordsetTest, RowsReadIntoPassedRowsKeepNothingOfThem)
{
    CreateTable(u"ado_reuse", CString(u"id INTEGER, n INTEGER, t ") + Database().pszLongTextType + u", b " +
                                  Database().pszBlobType + u", ts TIMESTAMP");
    std::unique_ptr<IAdoCommand> pInsert =
        m_connection.CreateCommand(u"INSERT INTO ado_reuse (id, n, t, b, ts) VALUES (?, ?, ?, ?, ?)");
    for (int nSqlType : std::initializer_list<int>{ADO_SQL_INTEGER, ADO_SQL_INTEGER, Database().nLongTextSqlType,
                                                   Database().nBlobSqlType, ADO_SQL_TYPE_TIMESTAMP})
        pInsert->AppendParameter(CAdoParameter(nSqlType));
    // The order of the rows matters, as each one is a trap for the next. The text column goes from
    // over a million units to NULL, then to 2 units, to none and to 3; the time column goes from a
    // fraction to NULL, to no fraction, and back to one.
    const std::vector<std::vector<CAdoValue>> rows = {
        {CAdoValue::FromInteger(7), CAdoValue::FromText(LongText()), CAdoValue::FromBinary(LongBytes()),
         CAdoValue::FromDateTime(u"2020-10-10 10:10:10.12")},
        {CAdoValue::Null(ADO_VALUE_INTEGER), CAdoValue::Null(ADO_VALUE_TEXT), CAdoValue::Null(ADO_VALUE_BINARY),
         CAdoValue::Null(ADO_VALUE_DATETIME)},
        {CAdoValue::FromInteger(-1), CAdoValue::FromText(u"\u00e9b"), CAdoValue::FromBinary({0x01}),
         CAdoValue::FromDateTime(u"2001-02-03 04:05:06")},
        {CAdoValue::FromInteger(0), CAdoValue::FromText(u""), CAdoValue::FromBinary({}),
         CAdoValue::FromDateTime(u"1999-12-31 23:59:59.5")},
        {CAdoValue::FromInteger(3), CAdoValue::FromText(u"abc"), CAdoValue::Null(ADO_VALUE_BINARY),
         CAdoValue::Null(ADO_VALUE_DATETIME)},
    };
    for (std::size_t nRow = 0; nRow < rows.size(); ++nRow)
    {
        // The id is the index of the row, so the ordered select returns the rows in the order of
        // this array.
        pInsert->SetParameterValue(0, CAdoValue::FromInteger(static_cast<LONGLONG>(nRow)));
        // Parameter 0 is the id, hence the shift by one: rows[nRow][0] goes to parameter 1, the
        // column n.
        for (std::size_t i = 0; i < rows[nRow].size(); ++i)
            pInsert->SetParameterValue(static_cast<int>(i + 1), rows[nRow][i]);
        EXPECT_EQ(1, pInsert->Execute());
    }
    // The id is left out of the select, so field i of the result lines up with element i of the
    // expected row.
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT n, t, b, ts FROM ado_reuse ORDER BY id");
    for (const std::vector<CAdoValue>& row : rows)
    {
        ASSERT_FALSE(pRows->IsEOF());
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            // The cut to 40 bytes keeps the megabyte values out of the trace.
            SCOPED_TRACE(pRows->GetField(static_cast<int>(i)).GetName().ToUtf8() + " = " + ValueText(row[i]).substr(0, 40));
            // Equality of CAdoValue takes in the kind, so a NULL that lost its column's kind fails
            // here as well.
            EXPECT_TRUE(pRows->GetValue(static_cast<int>(i)) == row[i]);
        }
        pRows->MoveNext();
        // Has to follow MoveNext: the row just compared becomes a previous one only when the
        // cursor has left it. After the last row this call is made with the cursor already at the
        // end.
        pRows->DiscardPrevious();
    }
    EXPECT_TRUE(pRows->IsEOF());
}

// Checks decimals of up to 29 digits, far more than a double can hold, so any detour through
// floating point would show in the compared texts.
TEST_P(CAdoOdbcRecordsetTest, ExactDecimalsKeepEveryDigit)
{
    if (Database().pszDecimalType == nullptr)
    {
        GTEST_SKIP() << Database().pszName << " stores decimals as floating point";
    }
    CreateTable(u"ado_decimals", CString(u"id INTEGER, d ") + Database().pszDecimalType);
    // These two rows go in as SQL text, without a parameter, so that reading is tested apart from
    // the binding of decimals.
    m_connection.ExecuteSQL(u"INSERT INTO ado_decimals (id, d) VALUES (1, 12345678901234567890.123456789), (2, NULL)");
    std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO ado_decimals (id, d) VALUES (?, ?)");
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_INTEGER));
    pInsert->AppendParameter(CAdoParameter(ADO_SQL_DECIMAL));
    const char16_t* const decimals[] = {u"-0.000000001", u"99999999999999999999.999999999", u"-12345678901234567890.987654321"};
    // Ids 1 and 2 are taken by the literal rows; the three decimals get 3 to 5, which leaves 6 for
    // the integer.
    int nId = 3;
    for (const char16_t* pszDecimal : decimals)
    {
        pInsert->SetParameterValue(0, CAdoValue::FromInteger(nId++));
        pInsert->SetParameterValue(1, CAdoValue::FromDecimal(pszDecimal));
        pInsert->Execute();
    }
    // An integer into a decimal parameter of no declared size keeps all its digits too.
    pInsert->SetParameterValue(0, CAdoValue::FromInteger(nId));
    // This is one above the lowest 64-bit integer. Its 19 digits exceed the precision of a double,
    // and it comes back with nine zeros after the point because the column has scale 9.
    pInsert->SetParameterValue(1, CAdoValue::FromInteger(-9223372036854775807LL));
    pInsert->Execute();

    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT d FROM ado_decimals ORDER BY id");
    EXPECT_EQ(ADO_VALUE_DECIMAL, pRows->GetField(0).GetValueKind());
    EXPECT_EQ(9, pRows->GetField(0).GetScale());
    std::vector<std::string> texts;
    for (; !pRows->IsEOF(); pRows->MoveNext())
    {
        texts.push_back(ValueText(pRows->GetValue(0)));
    }
    // Comparing the whole list at once also catches a missing or surplus row, which is why the
    // Execute results above need no check of their own.
    EXPECT_EQ((std::vector<std::string>{"12345678901234567890.123456789", "NULL", "-0.000000001",
                                        "99999999999999999999.999999999", "-12345678901234567890.987654321",
                                        "-9223372036854775807.000000000"}),
              texts);
}

// Runs the shared move script on a result of five records, then checks an empty result.
TEST_P(CAdoOdbcRecordsetTest, MovesFollowAdoClientCursor)
{
    CreateTable(u"ado_moves", u"id INTEGER");
    // The ids are inserted out of order, so the sequence 1 to 5 comes from the ORDER BY and not
    // from the order of storage.
    m_connection.ExecuteSQL(u"INSERT INTO ado_moves (id) VALUES (3), (1), (5), (2), (4)");
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT id FROM ado_moves ORDER BY id");
    CAdoMoveScript::Run(*pRows, CAdoMoveScript::FiveRecords());
    EXPECT_EQ(5, pRows->GetRecordCount());

    // No id exceeds 5, so this result is empty: it stands at its beginning and its end at once,
    // and MoveFirst has no record to go to and throws.
    std::unique_ptr<IAdoRecordset> pNone = m_connection.Execute(u"SELECT id FROM ado_moves WHERE id > 5");
    EXPECT_TRUE(pNone->IsBOF());
    EXPECT_TRUE(pNone->IsEOF());
    EXPECT_EQ(0, pNone->GetRecordCount());
    EXPECT_THROW(pNone->MoveFirst(), CAdoException);
}

TEST_P(CAdoOdbcRecordsetTest, ColumnsAreDescribed)
{
    CreateTable(u"ado_columns", u"id INTEGER NOT NULL, name VARCHAR(20)");
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT id, name FROM ado_columns");
    ASSERT_EQ(2, pRows->GetFieldCount());
    // Case is ignored because databases fold unquoted names differently: DB2 reports ID,
    // PostgreSQL id.
    EXPECT_EQ(0, pRows->GetField(0).GetName().CompareNoCase(u"id"));
    EXPECT_EQ(ADO_VALUE_INTEGER, pRows->GetField(0).GetValueKind());
    // The id column is NOT NULL, so it should be reported as not nullable. Where
    // bDescribesNullability is false the expectation turns round, and the column must be reported
    // as nullable.
    EXPECT_EQ(!Database().bDescribesNullability, pRows->GetField(0).GetNullable() != FALSE);
    EXPECT_EQ(1, pRows->GetFieldIndex(u"NAME"));
    EXPECT_EQ(ADO_VALUE_TEXT, pRows->GetField(1).GetValueKind());
    EXPECT_EQ(20, pRows->GetField(1).GetSize());
    EXPECT_TRUE(pRows->GetField(1).GetNullable());
}

// Without this line none of the TEST_P bodies above would run. DatabaseName supplies the suffix
// that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Drivers, CAdoOdbcRecordsetTest, ::testing::ValuesIn(CAdoTestDatabase::All()), DatabaseName);
