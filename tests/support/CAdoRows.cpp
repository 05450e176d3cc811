/*
 * Builds small typed result tables for tests: rows are collected cell by cell, and opening them
 * infers each column's SQL type and hands names, types and rows to an in-memory recordset.
 */
#include "CAdoRows.h"

#include <stdexcept>

#include "CAdoMemoryRecordset.h"

CAdoRows::CAdoRows(std::initializer_list<const char16_t*> columns) : m_columns(columns.begin(), columns.end())
{
}

CAdoRows& CAdoRows::Row(std::initializer_list<Cell> cells)
{
    // The check comes before the row is added, so a refused row leaves the table as it was and
    // ColumnSqlType can index every row by column.
    if (cells.size() != m_columns.size())
        throw std::invalid_argument("CAdoRows::Row: one cell per column");
    std::vector<CAdoValue>& row = m_rows.emplace_back();
    for (const Cell& cell : cells)
        row.push_back(cell.GetValue());
    return *this;
}

int CAdoRows::ColumnSqlType(std::size_t nColumn) const
{
    for (const std::vector<CAdoValue>& row : m_rows)
    {
        const CAdoValue& value = row[nColumn];
        // A NULL tells nothing about the column: for the cells NULL, 4 the type becomes
        // ADO_SQL_BIGINT.
        if (value.IsNull())
            continue;
        switch (value.GetKind())
        {
        case ADO_VALUE_INTEGER: return ADO_SQL_BIGINT;
        case ADO_VALUE_DOUBLE: return ADO_SQL_DOUBLE;
        case ADO_VALUE_DECIMAL: return ADO_SQL_DECIMAL;
        case ADO_VALUE_BINARY: return ADO_SQL_VARBINARY;
        case ADO_VALUE_DATETIME: return ADO_SQL_TYPE_TIMESTAMP;
        case ADO_VALUE_TEXT: return ADO_SQL_WVARCHAR;
        }
    }
    return ADO_SQL_WVARCHAR;
}

std::unique_ptr<IAdoRecordset> CAdoRows::Open() const
{
    std::vector<CAdoField> fields;
    for (std::size_t n = 0; n < m_columns.size(); ++n)
        fields.emplace_back(m_columns[n], ColumnSqlType(n), 0, 0, TRUE);
    return std::make_unique<CAdoMemoryRecordset>(std::move(fields), m_rows);
}
