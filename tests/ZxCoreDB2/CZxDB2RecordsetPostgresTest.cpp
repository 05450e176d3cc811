#include <gtest/gtest.h>

#include <vector>

#include "CDB2PostgresTest.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2Recordset.h"

namespace
{
// Every kind of value, NULL in each, in DB2's types (the catalog) and PostgreSQL's (the table).
class CZxDB2RecordsetPostgresTest : public CDB2PostgresTest
{
protected:
    static constexpr int kLobBytes = 10 * 1024 * 1024;

    static CColumnsAnswer ValueColumns()
    {
        CAdoRows rows = ColumnRows();
        rows.Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"TXT", u"VARCHAR", 200, 0, nullptr, u"Y", u"N", 1208})
            .Row({u"DOC", u"CLOB", 1048576, 0, nullptr, u"Y", u"N", 1208})
            .Row({u"BITS", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 0})
            .Row({u"LOB", u"BLOB", 20971520, 0, nullptr, u"Y", u"N", 0})
            .Row({u"AMOUNT", u"DECIMAL", 31, 10, nullptr, u"Y", u"N", 0})
            .Row({u"STAMP", u"TIMESTAMP", 10, 6, nullptr, u"Y", u"N", 0})
            .Row({u"DAY", u"DATE", 4, 0, nullptr, u"Y", u"N", 0})
            .Row({u"AT", u"TIME", 3, 0, nullptr, u"Y", u"N", 0})
            .Row({u"RATIO", u"DOUBLE", 8, 0, nullptr, u"Y", u"N", 0})
            .Row({u"BIG", u"BIGINT", 8, 0, nullptr, u"Y", u"N", 0})
            .Row({u"SMALL", u"SMALLINT", 2, 0, nullptr, u"Y", u"N", 0})
            .Row({u"FLAG", u"BOOLEAN", 1, 0, nullptr, u"Y", u"N", 0});
        return rows;
    }

    void CreateValueTable()
    {
        Run(u"CREATE TABLE " + Qualified(u"VALS") +
            u" (\"ID\" integer PRIMARY KEY, \"TXT\" varchar(200), \"DOC\" text, \"BITS\" bytea, \"LOB\" bytea, "
            u"\"AMOUNT\" numeric(31,10), \"STAMP\" timestamp(6), \"DAY\" date, \"AT\" time(0), "
            u"\"RATIO\" double precision, \"BIG\" bigint, \"SMALL\" smallint, \"FLAG\" boolean)");
    }

    static CString Text(const CZxVariant* pValue) { return CString(pValue->GetWString()); }

    static std::vector<BYTE> Bytes(const CZxVariant* pValue)
    {
        int nLength = 0;
        const BYTE* pBytes = pValue->GetBuffer(nLength);
        return std::vector<BYTE>(pBytes, pBytes + nLength);
    }

    // The text with a quote, a line break and a character outside the BMP.
    static CString SpecialText() { return CString(u"O'Brien\r\nline two \U0001F600 end"); }

    static std::vector<BYTE> LobBytes()
    {
        std::vector<BYTE> bytes(kLobBytes);
        const BYTE pattern[] = {0x00, 0x27, 0xFF, 0x41};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = pattern[i % 4];
        return bytes;
    }
};

TEST_F(CZxDB2RecordsetPostgresTest, ReadsEveryValueAndNullExactly)
{
    CreateValueTable();
    Run(u"INSERT INTO " + Qualified(u"VALS") + u" (\"ID\") VALUES (1)");
    Run(u"INSERT INTO " + Qualified(u"VALS") +
        u" VALUES (2, 'O''Brien' || chr(13) || chr(10) || 'line two ' || chr(128512) || ' end', "
        u"'O''Brien' || chr(13) || chr(10) || 'line two ' || chr(128512) || ' end', '\\x0027ff'::bytea, "
        u"decode(repeat('0027ff41', 2621440), 'hex'), -123456789012345678901.0123456789, "
        u"'2024-02-29 23:59:58.123456', '2024-02-29', '23:59:58', 0.1, 9223372036854775807, -32768, true)");
    CZxDB2Table& table = OpenTable(u"VALS", ValueColumns(), PrimaryKey(u"ID"), PrimaryKeyConstraint());

    CZxDB2Recordset recordset(0);
    recordset.Create(table, nullptr, 1);
    EXPECT_EQ(recordset.GetRecordCount(), 2);
    recordset.GetNextRecordset(&table, nullptr, 1);
    ASSERT_FALSE(recordset.GetEOF());
    ASSERT_EQ(recordset.GetFieldCount(), 13);
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"1");
    for (int i = 1; i < 13; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(recordset.GetFieldValue(i)->IsNULL());
        EXPECT_EQ(recordset.GetFieldValue(i)->GetType(), 0);
    }

    ASSERT_TRUE(recordset.MoveNext());
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(1)), SpecialText());
    EXPECT_EQ(recordset.GetFieldValue(u"doc")->GetType(), DT_TEXT);
    EXPECT_EQ(Text(recordset.GetFieldValue(u"doc")), SpecialText());
    EXPECT_EQ(recordset.GetFieldValue(3)->GetType(), DT_BINARY);
    EXPECT_EQ(Bytes(recordset.GetFieldValue(3)), (std::vector<BYTE>{0x00, 0x27, 0xFF}));
    EXPECT_TRUE(Bytes(recordset.GetFieldValue(4)) == LobBytes()) << "the 10 MB large object differs";
    EXPECT_EQ(Text(recordset.GetFieldValue(5)), u"-123456789012345678901.0123456789");
    EXPECT_EQ(Text(recordset.GetFieldValue(6)), u"2024-02-29 23:59:58.123456");
    EXPECT_EQ(Text(recordset.GetFieldValue(7)), u"2024-02-29 00:00:00");
    EXPECT_EQ(recordset.GetFieldValue(7)->GetType(), DT_DATETIME);
    EXPECT_EQ(Text(recordset.GetFieldValue(8)), u"23:59:58");
    EXPECT_EQ(Text(recordset.GetFieldValue(9)), u"0.1");
    EXPECT_EQ(Text(recordset.GetFieldValue(10)), u"9223372036854775807");
    EXPECT_EQ(Text(recordset.GetFieldValue(11)), u"-32768");
    EXPECT_EQ(Text(recordset.GetFieldValue(12)), u"1");
    recordset.MoveNext();
    EXPECT_TRUE(recordset.GetEOF());
    recordset.GetNextRecordset(&table, nullptr, 1);
    EXPECT_TRUE(recordset.GetEOF()) << "the second page is empty";
}

// 100 001 rows in pages of 5000, by key and through one cursor: each row arrives once.
class CZxDB2RecordsetPagingTest : public CZxDB2RecordsetPostgresTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CZxDB2RecordsetPagingTest, EveryRowArrivesOnce)
{
    const bool bKeyed = GetParam();
    constexpr int kRows = 100001;
    Run(u"CREATE TABLE " + Qualified(u"MANY") + u" (\"ID\" integer NOT NULL, \"V\" varchar(20))");
    Run(u"INSERT INTO " + Qualified(u"MANY") +
        u" SELECT g, 'v' || g FROM generate_series(1, 100001) AS g ORDER BY random()");
    if (bKeyed)
        Run(u"ALTER TABLE " + Qualified(u"MANY") + u" ADD PRIMARY KEY (\"ID\")");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"V", u"VARCHAR", 20, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = bKeyed ? OpenTable(u"MANY", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint())
                                : OpenTable(u"MANY", columns);

    CZxDB2Recordset recordset(0);
    recordset.Create(table, nullptr, 1);
    EXPECT_EQ(recordset.GetRecordCount(), kRows);
    recordset.SetQuantizationParameters(5000);
    std::vector<bool> seen(kRows + 1);
    long long nCount = 0;
    long long nSum = 0;
    int nPages = 0;
    for (;;)
    {
        recordset.GetNextRecordset(&table, nullptr, 1);
        if (recordset.GetEOF())
            break;
        ++nPages;
        for (; !recordset.GetEOF(); recordset.MoveNext())
        {
            const int nId = recordset.GetFieldValue(0)->GetInt();
            ASSERT_TRUE(nId >= 1 && nId <= kRows && !seen[nId]) << "row " << nId << " twice or unknown";
            ASSERT_EQ(Text(recordset.GetFieldValue(1)), CString(u"v") + Text(recordset.GetFieldValue(0)));
            seen[nId] = true;
            ++nCount;
            nSum += nId;
        }
    }
    EXPECT_EQ(nCount, kRows);
    EXPECT_EQ(nSum, static_cast<long long>(kRows) * (kRows + 1) / 2);
    EXPECT_EQ(nPages, 21);
}

INSTANTIATE_TEST_SUITE_P(KeyedAndKeyless, CZxDB2RecordsetPagingTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "ByKey" : "ByOneCursor";
                         });

TEST_F(CZxDB2RecordsetPostgresTest, FilterConditionsAndUserSqlRestrictTheRows)
{
    Run(u"CREATE TABLE " + Qualified(u"CUST") + u" (\"ID\" integer PRIMARY KEY, \"NAME\" varchar(40))");
    Run(u"INSERT INTO " + Qualified(u"CUST") + u" VALUES (1, 'A'), (2, 'O''Brien'), (3, NULL)");
    CAdoRows columns = ColumnRows()
                           .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
                           .Row({u"NAME", u"VARCHAR", 40, 0, nullptr, u"Y", u"N", 1208});
    CZxDB2Table& table = OpenTable(u"CUST", columns, PrimaryKey(u"ID"), PrimaryKeyConstraint());

    CZxDB2FilterInfo conditions;
    conditions.GetConditions().AddTail(new CZxDB2FilterItemInfo(u"NAME", 0, CZxVariant(u"O'Brien", DT_TEXT), 0));
    CZxDB2Recordset recordset(0);
    recordset.Create(table, &conditions, 1);
    EXPECT_EQ(recordset.GetRecordCount(), 1);
    recordset.GetNextRecordset(&table, &conditions, 1);
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"2");

    CZxDB2FilterInfo user;
    user.SetUseSQLQuery(1);
    user.SetSQLQuery(u"select * from " + Qualified(u"CUST") + u" where \"ID\" >= 2;");
    recordset.GetNextRecordset(&table, &user, 0);
    EXPECT_EQ(recordset.GetRecordCount(), 2);
    recordset.SetSort(u"id", FALSE);
    recordset.GetNextRecordset(&table, nullptr, 1);
    ASSERT_FALSE(recordset.GetEOF());
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"3") << "sorted descending, under the kept filter";
    recordset.MoveNext();
    EXPECT_EQ(Text(recordset.GetFieldValue(0)), u"2");
    recordset.MoveNext();
    EXPECT_TRUE(recordset.GetEOF());

    CZxDB2FilterInfo wrong;
    wrong.SetUseSQLQuery(1);
    wrong.SetSQLQuery(u"select 1 as other");
    const CString strError = ErrorMessageOf([&] { recordset.GetNextRecordset(&table, &wrong, 0); });
    EXPECT_EQ(strError.Find(u"The row filter's SQL text cannot be applied to table CUST: "), 0) << strError.ToUtf8();
}
} // namespace
