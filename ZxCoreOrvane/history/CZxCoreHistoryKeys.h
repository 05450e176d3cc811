#pragma once
#include <memory>

#include "CString.h"
#include "DBTypes.h"

class CZxFieldInfo;
class CZxFilterInfo;
class CZxTableInfo;

// The key fragments of one table's history rows turned into filters: on the table's own rows
// (one condition per key column) or on a "history_store" (table name and key fragment). A
// fragment names its columns in the naming of one side: DBR_SOURCE the fields' source names,
// DBR_DESTINATION the model names. A fragment that cannot be read, names a column the table does
// not have, or names none, gives no filter: the history row is then reported, never applied to
// rows a filter without conditions would select.
class CZxCoreHistoryKeys
{
public:
    explicit CZxCoreHistoryKeys(CZxTableInfo& table);

    // column = value (as text) for each element, column names in the output naming.
    std::unique_ptr<CZxFilterInfo> FilterFromFragment(const CString& strFragment, DBTypes nKind, DBRoles nOutput,
                                                      DBRoles nInput) const;
    // "table_name" = the name and the key column ("pk_date_src" or "pk_date_dest") = the
    // fragment with its names translated from the input to the output naming.
    std::unique_ptr<CZxFilterInfo> HistoryFilter(const CString& strTableName, const CString& strFragment, DBTypes nKind,
                                                 DBRoles nOutput, DBRoles nInput, const CString& strKeyColumn) const;
    // The fragment with its names translated; false when it cannot be read or names an unknown
    // column.
    bool Recode(const CString& strFragment, DBRoles nOutput, DBRoles nInput, CString& strRecoded) const;
    // The key filter of a row joined with AND to the table's own row filter, kept whole in
    // parentheses, over the names of that side; null when the table has no conditions.
    std::unique_ptr<CZxFilterInfo> WithTableFilter(const CZxFilterInfo& keyFilter, DBTypes nKind, DBRoles nSide) const;

    static CString NameOn(const CZxFieldInfo& field, DBRoles nNaming);

private:
    CZxFieldInfo* FindField(const CString& strName, DBRoles nNaming) const;

    CZxTableInfo& m_table;
};
