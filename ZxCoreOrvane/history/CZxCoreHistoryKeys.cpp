/*
 * Turns the key text kept in a history row into filters, either on the table's own rows or on the
 * history store. The constructor collects the key columns once; ReadKey checks a fragment against
 * them, and FilterFromFragment and Recode both go through it, as does HistoryFilter by way of
 * Recode. A fragment that fails the check yields null or false, which callers have to test before
 * they use the result.
 */
#include "CZxCoreHistoryKeys.h"

#include "CollectionTools.h"
#include "run/CZxCoreKeyFilter.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"

// An index column is looked up by its field ID when it has one, otherwise by name. Columns without
// a field, or with an unselected one, are left out, so m_key holds no null and a fragment is
// expected without them.
CZxCoreHistoryKeys::CZxCoreHistoryKeys(CZxTableInfo& table) : m_table(table)
{
    // The key the triggers write, by the same rule as theirs.
    const CZxIndexInfo* pKey = table.GetKeyIndex();
    // Without an identifying index m_key stays empty, and ReadKey then refuses every fragment that
    // has parts.
    if (pKey == nullptr)
        return;
    for (const CZxIndexFieldInfo* pColumn : NonNull(pKey->GetIndexFieldInfos()))
    {
        const CZxFieldInfo* pField = pColumn->GetFieldID().IsEmpty() ? table.GetFieldInfoByName(pColumn->GetFieldName())
                                                                     : table.GetFieldInfoByID(pColumn->GetFieldID());
        if (pField != nullptr && pField->GetSelected())
            m_key.push_back(pField);
    }
}

CString CZxCoreHistoryKeys::NameOn(const CZxFieldInfo& field, DBRoles nNaming)
{
    return nNaming == DBR_SOURCE ? field.GetSrcName() : field.GetName();
}

CZxFieldInfo* CZxCoreHistoryKeys::FindField(const CString& strName, DBRoles nNaming) const
{
    return nNaming == DBR_SOURCE ? m_table.GetFieldInfoBySrcName(strName) : m_table.GetFieldInfoByName(strName);
}

bool CZxCoreHistoryKeys::ReadKey(const CString& strFragment, DBRoles nInput, CZxKeyFragment::CParts& parts,
                                 std::vector<const CZxFieldInfo*>& fields) const
{
    fields.clear();
    // The counts are compared first, which keeps m_key[n] in range for each part below.
    if (!CZxKeyFragment::Parse(strFragment, parts) || parts.size() != m_key.size())
        return false;
    for (std::size_t n = 0; n < parts.size(); ++n)
    {
        const CZxFieldInfo* pField = FindField(parts[n].first, nInput);
        // An unknown name gives null, which never equals an entry of m_key. For a key (A, B), the
        // parts B, A fail at n = 0 and the parts A, A at n = 1.
        if (pField != m_key[n])
            return false;
        fields.push_back(pField);
    }
    return true;
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::FilterFromFragment(const CString& strFragment, DBTypes nKind,
                                                                      DBRoles nOutput, DBRoles nInput) const
{
    CZxKeyFragment::CParts parts;
    std::vector<const CZxFieldInfo*> fields;
    if (!ReadKey(strFragment, nInput, parts, fields))
        return nullptr;
    std::vector<CZxVariant> values;
    values.reserve(parts.size());
    std::vector<CZxCoreKeyFilter::CCondition> conditions;
    for (std::size_t n = 0; n < parts.size(); ++n)
    {
        values.emplace_back(parts[n].second, DT_TEXT);
        conditions.push_back({NameOn(*fields[n], nOutput), nullptr});
    }
    // The pointers are taken only once values is full, so no growth of the vector can move what
    // they point to.
    for (std::size_t n = 0; n < conditions.size(); ++n)
        conditions[n].pValue = &values[n];
    return CZxCoreKeyFilter::Build(nKind, conditions);
}

// Only the column names change; values and order stay as parsed. On failure strRecoded is left
// untouched.
bool CZxCoreHistoryKeys::Recode(const CString& strFragment, DBRoles nOutput, DBRoles nInput, CString& strRecoded) const
{
    CZxKeyFragment::CParts parts;
    std::vector<const CZxFieldInfo*> fields;
    if (!ReadKey(strFragment, nInput, parts, fields))
        return false;
    for (std::size_t n = 0; n < parts.size(); ++n)
        parts[n].first = NameOn(*fields[n], nOutput);
    strRecoded = CZxKeyFragment::Build(parts);
    return true;
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::HistoryFilter(const CString& strTableName,
                                                                 const CString& strFragment, DBTypes nKind,
                                                                 DBRoles nOutput, DBRoles nInput,
                                                                 const CString& strKeyColumn, int nKeyTextLength) const
{
    CString strRecoded;
    if (!Recode(strFragment, nOutput, nInput, strRecoded))
        return nullptr;
    // Measured after the translation, because the names count towards the length and can differ
    // between the sides. With a limit of 100, a text of 100 characters is looked up in
    // pk_date_dest and one of 101 in pk_date_src.
    const bool bTooLong = nKeyTextLength > 0 && strRecoded.GetLength() > nKeyTextLength;
    const CString strColumn = bTooLong && strKeyColumn == u"pk_date_dest" ? CString(u"pk_date_src") : strKeyColumn;
    const CZxVariant name(strTableName, DT_TEXT);
    const CZxVariant key(strRecoded, DT_TEXT);
    return CZxCoreKeyFilter::Build(nKind, {{u"table_name", &name}, {strColumn, &key}});
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::WithTableFilter(const CZxFilterInfo& keyFilter, DBTypes nKind,
                                                                   DBRoles nSide) const
{
    std::unique_ptr<CZxFilterInfo> pTableFilter = CZxCoreKeyFilter::BuildTableFilter(m_table, nKind, nSide);
    if (!pTableFilter)
        return nullptr;
    // The group goes into a clone, so the caller can still use the bare key filter, as a
    // comparison of both counts needs.
    std::unique_ptr<CZxFilterInfo> pFilter(keyFilter.Clone());
    pFilter->AddGroup(*pTableFilter);
    return pFilter;
}
