#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "history/CZxKeyFragment.h"
#include "DBTypes.h"

class CZxFieldInfo;
class CZxFilterInfo;
class CZxTableInfo;

// The key fragments of one table's history rows turned into filters: on the table's own rows
// (one condition per key column) or on a "history_store" (table name and key fragment). A
// fragment names its columns in the naming of one side: DBR_SOURCE the fields' source names,
// DBR_DESTINATION the model names. A fragment is read only when it names every key column of the
// table once, in key order, and nothing else: a fragment that cannot be read, names a column
// twice, leaves one out or names one outside the key would select several rows, or none, so it
// gives no filter and the history row is reported, never applied. The key is the one the
// triggers write: the table's identifying index (CZxTableInfo::GetKeyIndex), selected fields in
// index order.
class CZxCoreHistoryKeys
{
public:
    explicit CZxCoreHistoryKeys(CZxTableInfo& table);

    // column = value (as text) for each key column, column names in the output naming.
    std::unique_ptr<CZxFilterInfo> FilterFromFragment(const CString& strFragment, DBTypes nKind, DBRoles nOutput,
                                                      DBRoles nInput) const;
    // "table_name" = the name and the key column ("pk_date_src" or "pk_date_dest") = the
    // fragment with its names translated from the input to the output naming. A store whose
    // "pk_date_dest" holds texts of at most nKeyTextLength characters (0: any length) keeps a
    // longer key whole only in "pk_date_src" (CZxKeyFragment::LONG_KEY_MARK), so such a key is
    // looked up there.
    std::unique_ptr<CZxFilterInfo> HistoryFilter(const CString& strTableName, const CString& strFragment, DBTypes nKind,
                                                 DBRoles nOutput, DBRoles nInput, const CString& strKeyColumn,
                                                 int nKeyTextLength) const;
    // The fragment with its names translated; false when it is not a key of the table.
    bool Recode(const CString& strFragment, DBRoles nOutput, DBRoles nInput, CString& strRecoded) const;
    // The key filter of a row joined with AND to the table's own row filter, kept whole in
    // parentheses, over the names of that side; null when the table has no conditions.
    std::unique_ptr<CZxFilterInfo> WithTableFilter(const CZxFilterInfo& keyFilter, DBTypes nKind, DBRoles nSide) const;

    static CString NameOn(const CZxFieldInfo& field, DBRoles nNaming);

private:
    CZxFieldInfo* FindField(const CString& strName, DBRoles nNaming) const;
    // The key column of each part in order; false unless the parts name exactly the key.
    bool ReadKey(const CString& strFragment, DBRoles nInput, CZxKeyFragment::CParts& parts,
                 std::vector<const CZxFieldInfo*>& fields) const;

    CZxTableInfo& m_table;
    std::vector<const CZxFieldInfo*> m_key;
};
