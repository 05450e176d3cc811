#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CDumpScriptTest.h"
#include "CDumpWorkedExample.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"

// A script with one table "vals" (id identity, name text, amount DECIMAL(31,10), at timestamp,
// data binary, note text; all but id nullable) and its rows written through the family's
// recordset, single or in bulk. The rows hold what a script must carry unchanged: quotes,
// backslashes, line breaks, non-BMP text, bytes 00 27 FF, every decimal digit, fractions of
// seconds and NULL in every type. TFamily adds to CDumpScriptTest's: TableSet, Table, Recordset,
// the type names of CDumpWorkedExample. Header only: compiled with the test program of the family.
template <class TFamily>
class CDumpRowsTest : public CDumpScriptTest<TFamily>
{
protected:
    using FieldInfo = typename TFamily::FieldInfo;
    using Example = CDumpWorkedExample<TFamily>;

    // The source rows: id, name, amount, at, data (bytes in hexadecimal), note; nullptr stands
    // for NULL.
    struct CSourceRow
    {
        const char16_t* pszValues[6];
    };
    static const std::vector<CSourceRow>& SourceRows()
    {
        static const std::vector<CSourceRow> rows = {
            {{u"5", u"O'Brien", u"-123456789012345678901.0123456789", u"2001-02-03 04:05:06.123", u"0027ff",
              u"C:\\temp\\"}},
            {{u"7", u"line\nbreak", u"0,5", u"2020-12-31 23:59:59", u"", u"CR LF\r\nend"}},
            {{u"9", u"\U0001F600 \u00e9", u"0.0000000001", u"1999-01-01 00:00:00", nullptr, nullptr}},
            {{u"11", nullptr, nullptr, nullptr, nullptr, nullptr}},
        };
        return rows;
    }

    void SetUp() override
    {
        this->Open(1);
        this->m_connection.NewDB(u"shop");
        m_tableInfo.SetName(u"vals");
        FieldInfo* pId = Example::AddField(m_tableInfo, u"id", TFamily::INTEGER, 0, 0, 0);
        pId->SetAutoIncrement(1);
        pId->SetAutoIncrementStartValue(1);
        pId->SetAutoIncrementStepValue(1);
        Example::AddField(m_tableInfo, u"name", TFamily::TEXT, 100, 0, 1);
        Example::AddField(m_tableInfo, u"amount", TFamily::DECIMAL, 31, 10, 1);
        Example::AddField(m_tableInfo, u"at", TFamily::TIMESTAMP, 0, 0, 1);
        Example::AddField(m_tableInfo, u"data", TFamily::BINARY, 100, 0, 1);
        Example::AddField(m_tableInfo, u"note", TFamily::TEXT, 100, 0, 1);
        Example::AddIndex(m_tableInfo, u"PK", 1, 0, *pId);
        m_tableSet.Create(&this->m_connection);
        m_tableSet.AddTableEx(&m_tableInfo, 1);
        m_table.Create(&m_tableSet, u"vals");
    }

    // A value of the source row as the engine hands it over: binary data as bytes.
    static CZxVariant SourceValue(const CSourceRow& row, int nColumn)
    {
        static const int KINDS[] = {DT_NUMBER, DT_TEXT, DT_NUMBER, DT_DATETIME, DT_BINARY, DT_TEXT};
        const char16_t* pszValue = row.pszValues[nColumn];
        if (pszValue == nullptr)
            return CZxVariant(KINDS[nColumn]);
        if (KINDS[nColumn] != DT_BINARY)
            return CZxVariant(pszValue, KINDS[nColumn]);
        std::basic_string<BYTE> bytes;
        for (const char16_t* pch = pszValue; pch[0] != 0 && pch[1] != 0; pch += 2)
            bytes += static_cast<BYTE>(std::stoi(CString(pch, 2).ToUtf8(), nullptr, 16));
        return CZxVariant(bytes.data(), static_cast<int>(bytes.size()), DT_BINARY);
    }

    // Writes every source row, one statement each or all in one bulk, then ends the rows.
    void WriteRows(bool bBulk)
    {
        typename TFamily::Recordset recordset;
        recordset.Create(&m_table);
        const std::vector<CSourceRow>& rows = SourceRows();
        if (bBulk)
        {
            std::vector<std::unique_ptr<CZxVariant[]>> arrays;
            CZxBulkRows bulk;
            for (const CSourceRow& row : rows)
            {
                arrays.push_back(std::make_unique<CZxVariant[]>(6));
                recordset.AddBulk(arrays.back().get());
                for (int nColumn = 0; nColumn < 6; ++nColumn)
                    arrays.back()[nColumn] = SourceValue(row, nColumn);
                bulk.push_back(arrays.back().get());
            }
            recordset.SetBulkRows(bulk);
            recordset.Update(1);
        }
        else
        {
            for (const CSourceRow& row : rows)
            {
                recordset.AddNew();
                for (int nColumn = 0; nColumn < 6; ++nColumn)
                {
                    CZxVariant value = SourceValue(row, nColumn);
                    recordset.SetFieldValue(nColumn, &value);
                }
                recordset.Update(1);
            }
        }
        recordset.EndRows();
    }

    typename TFamily::TableInfo m_tableInfo;
    typename TFamily::TableSet m_tableSet;
    typename TFamily::Table m_table;
};
