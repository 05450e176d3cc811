/*
 * Checks the single-byte charset tables in both directions. GetTable maps a byte to its UTF-16
 * unit, with 0 for a byte without a character, and Decode turns such bytes into question marks.
 * Encode goes the other way, and GetReverseTable gives the unit-to-byte table, where the highest
 * byte wins when several share a unit. The forward direction is reached through static calls,
 * while reverse tables are kept in the slots of a CZxCharsetTables object, so the tests that need
 * them create their own.
 */
#include "values/CZxCharsetTables.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SKnownPoint
{
    // Besides 2 to 26, the points use 0 and 99, for which a byte such as 0xC0 or 0xE9 is expected
    // to give the unit of the same value.
    int nCharSet;
    BYTE nByte;
    char16_t chUnit;    // 0: the byte has no character
};

// A few points per table, chosen where the tables differ from their neighbours or from the
// charset they are based on.
const SKnownPoint s_knownPoints[] = {
    {2, 0xE9, 0x00E9}, {2, 0x80, 0x0080}, {99, 0xE9, 0x00E9}, {0, 0xC0, 0x00C0},
    {3, 0xA3, 0x0141}, {3, 0xFF, 0x02D9},
    {4, 0xD0, 0x011E}, {4, 0xFD, 0x0131},
    {5, 0xFF, 0x2019}, {5, 0xA1, 0x201D},
    {6, 0xB2, 0x0531}, {6, 0xFE, 0x055A}, {6, 0xA1, 0}, {6, 0xFF, 0},
    {7, 0x7E, u'~'}, {7, 0x7F, 0}, {7, 0x80, 0}, {7, 0xE9, 0},
    {8, 0x8A, 0x0160}, {8, 0xB9, 0x0105},
    {9, 0xC0, 0x0410}, {9, 0xFF, 0x044F}, {9, 0x88, 0}, {9, 0xB9, 0x2116},
    {10, 0x81, 0x067E}, {10, 0xC1, 0x0621}, {10, 0x8A, 0}, {10, 0xC0, 0}, {10, 0xFF, 0},
    {11, 0xE0, 0x0105}, {11, 0xA1, 0},
    {12, 0x9B, 0x00F8}, {12, 0xD5, 0x0131},
    {13, 0xA5, 0x0105}, {13, 0xAA, 0x00AC},
    {14, 0x80, 0x0410}, {14, 0xF0, 0x0401}, {14, 0xFC, 0x207F}, {14, 0xFD, 0x00B2},
    {15, 0xA8, 0x00A4}, {15, 0xD7, 0x0152}, {15, 0xFD, 0x00FF}, {15, 0xA4, 0}, {15, 0xFF, 0},
    {16, 0xC0, 0x10D0}, {16, 0xC7, 0x10F1}, {16, 0xE5, 0x10F5}, {16, 0xFD, 0x2116}, {16, 0x80, 0x20AC},
    {16, 0x81, 0}, {16, 0x8A, 0}, {16, 0xE6, 0},
    {17, 0xA1, 0x02BD}, {17, 0xA2, 0x02BC}, {17, 0xC1, 0x0391}, {17, 0xA4, 0}, {17, 0xA5, 0}, {17, 0xAA, 0},
    {18, 0xAF, 0x203E}, {18, 0xE0, 0x05D0}, {18, 0xFD, 0}, {18, 0xFE, 0}, {18, 0xC0, 0},
    {19, 0xA1, 0x00C0}, {19, 0xAF, 0x20A4}, {19, 0xFC, 0x25A0},
    {20, 0x80, 0x010C}, {20, 0x87, 0x010D}, {20, 0xA6, 0x016E}, {20, 0xAF, 0x00BB}, {20, 0xE1, 0x00DF},
    {20, 0xB0, 0x2591},
    {21, 0xE1, 0x0410}, {21, 0xA3, 0x0451}, {22, 0xE1, 0x0410},
    {23, 0x81, 0x0100}, {23, 0xFF, 0x02C7},
    {24, 0xDB, 0x20AC}, {24, 0xF0, 0xF8FF}, {24, 0xC6, 0x2206},
    {25, 0x40, 0x00C9}, {25, 0x5B, 0x00C4}, {25, 0x5C, 0x00D6}, {25, 0x5D, 0x00C5}, {25, 0x5E, 0x00DC},
    {25, 0x60, 0x00E9}, {25, 0x7B, 0x00E4}, {25, 0x7C, 0x00F6}, {25, 0x7D, 0x00E5}, {25, 0x7E, 0x00FC},
    {25, 0x41, u'A'}, {25, 0x7F, 0}, {25, 0x80, 0},
    {26, 0xA1, 0x0E01}, {26, 0xFB, 0x0E5B}, {26, 0x7F, 0}, {26, 0x80, 0}, {26, 0x85, 0}, {26, 0x91, 0},
    {26, 0x97, 0}, {26, 0xA0, 0}, {26, 0xDB, 0},
};

// True for the three charsets in which byte 0x7F has no character, so their comparison with ASCII
// has to end at 0x7E.
bool HasOwnLowHalf(int nCharSet)
{
    return nCharSet == 7 || nCharSet == 25 || nCharSet == 26;
}
} // namespace

TEST(CZxCharsetTablesTest, TablesHoldTheKnownPoints)
{
    for (const SKnownPoint& point : s_knownPoints)
    {
        SCOPED_TRACE(testing::Message() << "charset " << point.nCharSet << " byte 0x" << std::hex << int(point.nByte));
        EXPECT_EQ(int(point.chUnit), int(CZxCharsetTables::GetTable(point.nCharSet)[point.nByte]));
    }
}

TEST(CZxCharsetTablesTest, TablesAgreeWithAsciiExceptTheSevenBitAndThaiSets)
{
    for (int nCharSet = 2; nCharSet <= 26; ++nCharSet)
    {
        const char16_t* pTable = CZxCharsetTables::GetTable(nCharSet);
        EXPECT_EQ(0, pTable[0]) << nCharSet;
        const int nLast = HasOwnLowHalf(nCharSet) ? 0x7E : 0x7F;
        for (int nByte = 1; nByte <= nLast; ++nByte)
        {
            // In this charset ten bytes below 0x80 hold letters instead of ASCII signs, such as
            // 0x5B for 0x00C4; the known points check their values.
            if (nCharSet == 25 && pTable[nByte] >= 0x80)
                continue;    // the Swedish letters
            EXPECT_EQ(nByte, pTable[nByte]) << "charset " << nCharSet << " byte " << nByte;
        }
    }
}

TEST(CZxCharsetTablesTest, EveryByteComesBackUnlessAHigherByteSharesItsUnit)
{
    CZxCharsetTables tables;
    for (int nCharSet = 2; nCharSet <= 26; ++nCharSet)
    {
        const char16_t* pTable = CZxCharsetTables::GetTable(nCharSet);
        const auto pReverse = tables.GetReverseTable(nCharSet);
        for (int nByte = 1; nByte < 256; ++nByte)
        {
            // Unit 0 marks a missing character and has no byte to come back to.
            if (pTable[nByte] == 0)
                continue;
            // Ends as the highest byte with the same unit: in charset 6, bytes 0x29 and 0xA4 both
            // hold the closing parenthesis, so 0x29 is expected to come back as 0xA4.
            int nExpected = nByte;
            for (int nHigher = nByte + 1; nHigher < 256; ++nHigher)
                nExpected = pTable[nHigher] == pTable[nByte] ? nHigher : nExpected;
            EXPECT_EQ(nExpected, (*pReverse)[pTable[nByte]]) << "charset " << nCharSet << " byte " << nByte;
        }
    }
}

TEST(CZxCharsetTablesTest, HighestByteWinsAndUnknownUnitsGiveQuestionMark)
{
    CZxCharsetTables tables;
    // ARMSCII-8 has the ASCII parentheses, full stop, comma and hyphen a second time above 0xA0.
    EXPECT_EQ("\xA4\xA5\xA9\xAB\xAC", tables.Encode(u")(.,-", 6));
    EXPECT_EQ("?", tables.Encode(u"\u20AC", 3));
    EXPECT_EQ("\x80", tables.Encode(u"\u20AC", 8));
    EXPECT_EQ("?A", tables.Encode(u"\u00E9A", 7));
}

TEST(CZxCharsetTablesTest, DecodeAndEncode)
{
    CZxCharsetTables tables;
    // The literal is split because the b would otherwise be read as a further hex digit of \x88.
    // Byte 0x88 has no character in charset 9 and gives the question mark.
    EXPECT_EQ(u"\u0410?b", CZxCharsetTables::Decode("\xC0\x88" "b", 9));
    EXPECT_EQ(u"\u00C9\u00C4\u00D6\u00C5\u00DC\u00E9\u00E4\u00F6\u00E5\u00FC?",
              CZxCharsetTables::Decode("@[\\]^`{|}~\x80", 25));
    EXPECT_EQ("@[\\]^`{|}~", tables.Encode(u"\u00C9\u00C4\u00D6\u00C5\u00DC\u00E9\u00E4\u00F6\u00E5\u00FC", 25));
    // Plain ASCII brackets have no byte in SWE7.
    EXPECT_EQ("??", tables.Encode(u"[@", 25));
    // A character outside the BMP is one character, so one '?'; lone surrogates are one each.
    EXPECT_EQ("a?b", tables.Encode(u"a\U0001F600b", 2));
    // The low surrogate comes before the high one, so the two do not form a pair.
    EXPECT_EQ("??", tables.Encode(std::u16string{0xDC00, 0xD800}, 2));
}

TEST(CZxCharsetTablesTest, SlotsRefillRoundRobinAndKeepCachedTables)
{
    CZxCharsetTables tables;
    for (int nSlot = 0; nSlot < CZxCharsetTables::SLOT_COUNT; ++nSlot)
        EXPECT_EQ(CZxCharsetTables::NO_CHARSET, tables.GetSlotCharSet(nSlot));

    const auto pFirst = tables.GetReverseTable(3);
    for (int nCharSet : {4, 5, 6, 8})
        tables.GetReverseTable(nCharSet);
    // Holds one charset per slot, in the order of the requests, and must grow with SLOT_COUNT
    // because the loop indexes it by slot.
    const int nFilled[] = {3, 4, 5, 6, 8};
    for (int nSlot = 0; nSlot < CZxCharsetTables::SLOT_COUNT; ++nSlot)
        EXPECT_EQ(nFilled[nSlot], tables.GetSlotCharSet(nSlot));

    // A cached charset is handed out again, not rebuilt, and takes no slot.
    const auto pAgain = tables.GetReverseTable(4);
    EXPECT_EQ(pAgain, tables.GetReverseTable(4));
    EXPECT_EQ(pFirst, tables.GetReverseTable(3));

    // The sixth charset refills slot 0, the next one slot 1.
    tables.GetReverseTable(9);
    EXPECT_EQ(9, tables.GetSlotCharSet(0));
    EXPECT_EQ(4, tables.GetSlotCharSet(1));
    // Charset 3 lost slot 0 to charset 9, so it is built anew and takes slot 1 from charset 4. The
    // repeated requests above did not move the refill position.
    tables.GetReverseTable(3);
    EXPECT_EQ(3, tables.GetSlotCharSet(1));
    // Because pFirst still holds the old table, a new one cannot have the same address.
    EXPECT_NE(pFirst, tables.GetReverseTable(3));

    // A table taken before its slot was refilled stays usable.
    EXPECT_EQ(0xA3, (*pFirst)[0x0141]);
    EXPECT_THROW(tables.GetSlotCharSet(CZxCharsetTables::SLOT_COUNT), std::out_of_range);
}
