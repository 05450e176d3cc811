/*
 * Builds the tables a row copy test works on and compares them afterwards. MakeTable fills a
 * source table from MakeRow, adds an empty destination and describes the mapping in the host's
 * target, so it has to run before a table of that name is looked up or compared. Row values depend
 * on the id alone, which keeps runs repeatable.
 */
#include "CRowCopyFixture.h"

#include "CZxDatabaseInfo.h"

CMemoryTable::CValues CRowCopyFixture::MakeRow(long nId)
{
    CMemoryTable::CValues values(5);
    values[0].SetLong(nId, DT_NUMBER);
    // Ids 7, 14, 21 and so on get a text variant without a value; the others carry quotes, an
    // accented letter and a character that takes two UTF-16 units.
    if (nId % 7 != 0)
    {
        CString strName;
        strName.Format(u"name %ld 'q' \u00e9\U0001F600", nId);
        values[1].SetString(strName.GetString(), DT_TEXT);
    }
    else
        values[1] = CZxVariant(DT_TEXT);
    CString strAmount;
    // Id 123 gives 369.23: three times the id, then its last two digits.
    strAmount.Format(u"%ld.%02ld", nId * 3, nId % 100);
    values[2].SetString(strAmount.GetString(), DT_NUMBER);
    values[3].SetString(u"2024-01-02 10:11:12.123", DT_DATETIME);
    // The last byte keeps the low eight bits of the id, so id 300 ends in 0x2C.
    const BYTE bytes[] = {0x00, 0x27, 0xFF, static_cast<BYTE>(nId & 0xFF)};
    values[4].SetBuffer(bytes, 4, DT_BINARY);
    return values;
}

CZxTableInfo& CRowCopyFixture::MakeTable(long nRows, const char16_t* pszName)
{
    auto pSource = m_host.GetSourceDatabase().AddTable(pszName, Columns());
    for (long nId = 1; nId <= nRows; ++nId)
        pSource->AddRow(MakeRow(nId));
    m_host.GetDestinationDatabase().AddTable(pszName, Columns());
    auto* pTable = new CTestTableInfo();
    pTable->SetName(pszName);
    pTable->SetSrcName(pszName);
    m_host.GetTarget().AddTable(pTable);
    for (const CString& strColumn : Columns())
        CTestTableBuilder::AddField(*pTable, strColumn.GetString());
    CTestTableBuilder::AddIndex(*pTable, u"pk", {u"id"}, 1, 1);
    return *pTable;
}

std::shared_ptr<CMemoryTable> CRowCopyFixture::Source(const char16_t* pszName)
{
    return m_host.GetSourceDatabase().FindTable(pszName);
}

std::shared_ptr<CMemoryTable> CRowCopyFixture::Destination(const char16_t* pszName)
{
    return m_host.GetDestinationDatabase().FindTable(pszName);
}

void CRowCopyFixture::ExpectSameRows(const char16_t* pszName)
{
    const auto source = Source(pszName)->GetRows();
    const auto destination = Destination(pszName)->GetRows();
    EXPECT_EQ(destination.size(), source.size());
    EXPECT_EQ(CMemoryTable::Checksum(destination), CMemoryTable::Checksum(source));
}

int CRowCopyFixture::CountErrorsWith(const CString& strText) const
{
    int nCount = 0;
    // An error adds one, however often it contains the text.
    for (const CString& strError : m_host.GetErrors())
        nCount += strError.Find(strText.GetString()) >= 0 ? 1 : 0;
    return nCount;
}

CString CRowCopyFixture::FindInsertedLine() const
{
    for (const CString& strMessage : m_host.GetMessages())
    {
        if (strMessage.Find(u" Inserted: ") == 0)
            return strMessage;
    }
    return CString();
}
