#include "CZxCoreHistoryKeys.h"

#include "CZxCoreKeyFilter.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxKeyFragment.h"
#include "CZxTableInfo.h"
#include "CZxVariant.h"

CZxCoreHistoryKeys::CZxCoreHistoryKeys(CZxTableInfo& table) : m_table(table)
{
}

CString CZxCoreHistoryKeys::NameOn(const CZxFieldInfo& field, DBRoles nNaming)
{
    return nNaming == DBR_SOURCE ? field.GetSrcName() : field.GetName();
}

CZxFieldInfo* CZxCoreHistoryKeys::FindField(const CString& strName, DBRoles nNaming) const
{
    return nNaming == DBR_SOURCE ? m_table.GetFieldInfoBySrcName(strName) : m_table.GetFieldInfoByName(strName);
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::FilterFromFragment(const CString& strFragment, DBTypes nKind,
                                                                      DBRoles nOutput, DBRoles nInput) const
{
    CZxKeyFragment::CParts parts;
    if (!CZxKeyFragment::Parse(strFragment, parts) || parts.empty())
        return nullptr;
    std::vector<CZxVariant> values;
    values.reserve(parts.size());
    std::vector<CZxCoreKeyFilter::CCondition> conditions;
    for (const auto& [strName, strValue] : parts)
    {
        const CZxFieldInfo* pField = FindField(strName, nInput);
        if (pField == nullptr)
            return nullptr;
        values.emplace_back(strValue, DT_TEXT);
        conditions.push_back({NameOn(*pField, nOutput), nullptr});
    }
    for (std::size_t n = 0; n < conditions.size(); ++n)
        conditions[n].pValue = &values[n];
    return CZxCoreKeyFilter::Build(nKind, conditions);
}

bool CZxCoreHistoryKeys::Recode(const CString& strFragment, DBRoles nOutput, DBRoles nInput, CString& strRecoded) const
{
    CZxKeyFragment::CParts parts;
    if (!CZxKeyFragment::Parse(strFragment, parts))
        return false;
    for (auto& part : parts)
    {
        const CZxFieldInfo* pField = FindField(part.first, nInput);
        if (pField == nullptr)
            return false;
        part.first = NameOn(*pField, nOutput);
    }
    strRecoded = CZxKeyFragment::Build(parts);
    return true;
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::HistoryFilter(const CString& strTableName,
                                                                 const CString& strFragment, DBTypes nKind,
                                                                 DBRoles nOutput, DBRoles nInput,
                                                                 const CString& strKeyColumn) const
{
    CString strRecoded;
    if (!Recode(strFragment, nOutput, nInput, strRecoded))
        return nullptr;
    const CZxVariant name(strTableName, DT_TEXT);
    const CZxVariant key(strRecoded, DT_TEXT);
    return CZxCoreKeyFilter::Build(nKind, {{u"table_name", &name}, {strKeyColumn, &key}});
}

std::unique_ptr<CZxFilterInfo> CZxCoreHistoryKeys::WithTableFilter(const CZxFilterInfo& keyFilter, DBTypes nKind,
                                                                   DBRoles nSide) const
{
    std::unique_ptr<CZxFilterInfo> pTableFilter = CZxCoreKeyFilter::BuildTableFilter(m_table, nKind, nSide);
    if (!pTableFilter)
        return nullptr;
    std::unique_ptr<CZxFilterInfo> pFilter(keyFilter.Clone());
    pFilter->AddGroup(*pTableFilter);
    return pFilter;
}
