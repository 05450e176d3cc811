#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "CZxOdbcValueWriter.h"
#include "CZxDB2Recordset.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

// The row of every kind of value the round trips write and read back, in column order: ID, a
// text with a quote, a line break and a character outside the BMP (as VARCHAR and as CLOB), the
// bytes 00 27 FF, a 10 MB large object, DECIMAL(31,10) with every digit, a timestamp with
// microseconds, a date, a time, a double, the largest BIGINT, the smallest SMALLINT, and a last
// column of the test's own.
struct CDB2ValueRow
{
    static constexpr int COLUMNS = 13;
    static constexpr int LOB_BYTES = 10 * 1024 * 1024;

    static CString SpecialText() { return CString(u"O'Brien\r\nline two \U0001F600 end"); }

    static std::vector<BYTE> LobBytes()
    {
        std::vector<BYTE> bytes(LOB_BYTES);
        const BYTE pattern[] = {0x00, 0x27, 0xFF, 0x41};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = pattern[i % 4];
        return bytes;
    }

    static std::vector<CZxVariant> Values(const std::vector<BYTE>& lob, const CZxVariant& last)
    {
        const BYTE bits[] = {0x00, 0x27, 0xFF};
        return {CZxVariant(u"2", DT_NUMBER),
                CZxVariant(SpecialText().GetString(), DT_TEXT),
                CZxVariant(SpecialText().GetString(), DT_TEXT),
                CZxVariant(bits, 3, DT_BINARY),
                CZxVariant(lob.data(), static_cast<int>(lob.size()), DT_BINARY),
                CZxVariant(u"-123456789012345678901.0123456789", DT_NUMBER),
                CZxVariant(u"2024-02-29 23:59:58.123456", DT_TEXT),
                CZxVariant(u"2024-02-29 00:00:00", DT_DATETIME),
                CZxVariant(u"23:59:58", DT_TEXT),
                CZxVariant(u"0.1", DT_NUMBER),
                CZxVariant(u"9223372036854775807", DT_NUMBER),
                CZxVariant(u"-32768", DT_NUMBER),
                last};
    }

    // Inserts the values one by one, then a row of ID 1 with NULL in every other column.
    static void WriteValuesAndNulls(CZxDB2Recordset& writer, std::vector<CZxVariant>& values)
    {
        writer.AddNew();
        for (int i = 0; i < COLUMNS; ++i)
            writer.SetFieldValue(i, &values[i]);
        writer.Update(1);
        writer.AddNew();
        CZxVariant one(u"1", DT_NUMBER);
        writer.SetFieldValue(0, &one);
        for (int i = 1; i < COLUMNS; ++i)
        {
            CZxVariant null(i == 1 ? DT_TEXT : DT_NUMBER);
            writer.SetFieldValue(i, &null);
        }
        writer.Update(1);
    }

    static CString Text(const CZxVariant* pValue) { return CString(pValue->GetWString()); }

    static std::vector<BYTE> Bytes(const CZxVariant* pValue)
    {
        int nLength = 0;
        const BYTE* pBytes = pValue->GetBuffer(nLength);
        return std::vector<BYTE>(pBytes, pBytes + nLength);
    }

    // The reader's current row holds Values; the time may come in any of DB2's forms.
    static void ExpectRead(CZxDB2Recordset& reader, const std::vector<BYTE>& lob, const CString& strLast)
    {
        EXPECT_EQ(Text(reader.GetFieldValue(1)), SpecialText());
        EXPECT_EQ(reader.GetFieldValue(2)->GetType(), DT_TEXT);
        EXPECT_EQ(Text(reader.GetFieldValue(2)), SpecialText());
        EXPECT_EQ(reader.GetFieldValue(3)->GetType(), DT_BINARY);
        EXPECT_EQ(Bytes(reader.GetFieldValue(3)), (std::vector<BYTE>{0x00, 0x27, 0xFF}));
        EXPECT_TRUE(Bytes(reader.GetFieldValue(4)) == lob) << "the 10 MB large object differs";
        EXPECT_EQ(Text(reader.GetFieldValue(5)), u"-123456789012345678901.0123456789");
        EXPECT_EQ(Text(reader.GetFieldValue(6)), u"2024-02-29 23:59:58.123456");
        EXPECT_EQ(Text(reader.GetFieldValue(7)), u"2024-02-29");
        EXPECT_EQ(reader.GetFieldValue(7)->GetType(), DT_DATETIME);
        EXPECT_EQ(CZxOdbcValueWriter::ToTimeText(Text(reader.GetFieldValue(8))), u"23:59:58");
        EXPECT_EQ(Text(reader.GetFieldValue(9)), u"0.1");
        EXPECT_EQ(Text(reader.GetFieldValue(10)), u"9223372036854775807");
        EXPECT_EQ(Text(reader.GetFieldValue(11)), u"-32768");
        EXPECT_EQ(Text(reader.GetFieldValue(12)), strLast);
    }

    // NULL in every column, each of its column's kind (the timestamp and the time are read as
    // texts, and the last column is the test's own).
    static void ExpectNulls(CZxDB2Recordset& reader)
    {
        const int kinds[COLUMNS - 1] = {DT_TEXT,   DT_TEXT,     DT_BINARY, DT_BINARY, DT_NUMBER, DT_TEXT,
                                        DT_DATETIME, DT_TEXT, DT_NUMBER, DT_NUMBER, DT_NUMBER, -1};
        for (int i = 1; i < COLUMNS; ++i)
        {
            EXPECT_TRUE(reader.GetFieldValue(i)->IsNULL()) << "column " << i;
            if (kinds[i - 1] >= 0)
            {
                EXPECT_EQ(reader.GetFieldValue(i)->GetType(), kinds[i - 1]) << "column " << i;
            }
        }
    }
};
