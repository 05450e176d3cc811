#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "CAdoValue.h"
#include "CString.h"
#include "IAdoRecordset.h"

// The rows a scripted statement answers with, written as a table:
//     CAdoRows({u"COLNAME", u"LENGTH", u"DEFAULT"}).Row({u"ID", 4, nullptr})
// A cell is a text, an integer, nullptr (NULL) or any CAdoValue. A column's SQL type follows
// its first non-NULL cell (VARCHAR when every cell is NULL).
class CAdoRows
{
public:
    class Cell
    {
    public:
        Cell(const char16_t* pszText) : m_value(CAdoValue::FromText(pszText)) {}
        Cell(const CString& strText) : m_value(CAdoValue::FromText(strText)) {}
        Cell(int nValue) : m_value(CAdoValue::FromInteger(nValue)) {}
        Cell(std::int64_t nValue) : m_value(CAdoValue::FromInteger(nValue)) {}
        Cell(std::nullptr_t) : m_value(CAdoValue::Null(ADO_VALUE_TEXT)) {}
        Cell(const CAdoValue& value) : m_value(value) {}
        const CAdoValue& GetValue() const { return m_value; }

    private:
        CAdoValue m_value;
    };

    // A result without columns: what a statement without rows gives.
    CAdoRows() = default;
    CAdoRows(std::initializer_list<const char16_t*> columns);

    // Appends a row; it must have one cell per column.
    CAdoRows& Row(std::initializer_list<Cell> cells);
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // A new recordset over the rows, standing on the first.
    std::unique_ptr<IAdoRecordset> Open() const;

private:
    int ColumnSqlType(std::size_t nColumn) const;

    std::vector<CString> m_columns;
    std::vector<std::vector<CAdoValue>> m_rows;
};
