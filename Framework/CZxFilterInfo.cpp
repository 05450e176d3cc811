/*
 * Keeps an owned, ordered list of row conditions beside a free SQL text and joins the list into
 * one SQL condition. Conditions arrive by cloning, by loading through the class factory or by
 * direct append, and Clear deletes them. AddGroup only raises parenthesis counts on its copies;
 * JoinConditions writes the parentheses later, around the text the conditions render for
 * themselves. The flag that chooses the free text is stored here but not acted on.
 */
#include "CZxFilterInfo.h"

#include <memory>
#include <vector>

#include "backend/CZxClassFactory.h"
#include "CZxFilterItemInfo.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"
#include "CollectionTools.h"

CZxFilterInfo::CZxFilterInfo() = default;

CZxFilterInfo::CZxFilterInfo(const CZxFilterInfo& other)
    : m_strSQLQuery(other.m_strSQLQuery)
    , m_bUseSQLQuery(other.m_bUseSQLQuery)
{
    try
    {
        POSITION pos = other.m_lstConditions.GetHeadPosition();
        while (pos != nullptr)
        {
            // The holder frees the clone if AddTail throws; release comes last, once the list owns
            // the pointer.
            std::unique_ptr<CZxFilterItemInfo> pCopy(other.m_lstConditions.GetNext(pos)->Clone());
            m_lstConditions.AddTail(pCopy.get());
            pCopy.release();
        }
    }
    catch (...)
    {
        Clear(); // the destructor does not run for a half-built filter
        throw;
    }
}

CZxFilterInfo::~CZxFilterInfo()
{
    Clear();
}

void CZxFilterInfo::Serialize(CZxSerializer* pSerializer)
{
    pSerializer->WriteString(u"SQLQuery", m_strSQLQuery, FALSE);
    pSerializer->WriteInt(u"UseSQLQuery", m_bUseSQLQuery);
    int nNumber = 0;
    POSITION pos = m_lstConditions.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFilterItemInfo* pItem = m_lstConditions.GetNext(pos);
        CString strSection;
        strSection.Format(u"Condition%d", ++nNumber);
        pSerializer->EnterSection(strSection, TRUE);
        pItem->Serialize(pSerializer);
        pSerializer->LeaveSection();
    }
}

void CZxFilterInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    // The old conditions go first, so a load that throws leaves those read so far, not the
    // previous ones.
    Clear();
    m_strSQLQuery = pSerializer->ReadString(u"SQLQuery", CString(), FALSE);
    m_bUseSQLQuery = pSerializer->ReadInt(u"UseSQLQuery", 0);

    // The serializer rebuilds its name list on every call, so take a copy before reading.
    std::vector<CString> arrNames;
    CStringList& lstNames = pSerializer->GetSectionNames();
    POSITION pos = lstNames.GetHeadPosition();
    while (pos != nullptr)
        arrNames.push_back(lstNames.GetNext(pos));

    // Whatever its name, a section found here becomes a condition, in the order of the name list.
    for (const CString& strName : arrNames)
    {
        CZxFilterItemInfo* pItem = pFactory->CreateFilterItemInfo(GetDBType());
        if (pItem == nullptr)
        {
            CString strMessage;
            strMessage.Format(u"No filter condition class for database kind %d.", static_cast<int>(GetDBType()));
            throw CZxFrameworkException(CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND, strMessage);
        }
        // The list owns the item before it is read, so Clear still deletes it if reading throws.
        m_lstConditions.AddTail(pItem);
        pSerializer->EnterSection(strName, FALSE);
        pItem->UnSerialize(pSerializer);
        pSerializer->LeaveSection();
    }
}

void CZxFilterInfo::Clear()
{
    DeleteAll(m_lstConditions);
}

CString CZxFilterInfo::JoinConditions() const
{
    CString strQuery;
    BOOL bFirst = TRUE;
    POSITION pos = m_lstConditions.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFilterItemInfo* pItem = m_lstConditions.GetNext(pos);
        // The first condition's own joiner is ignored: joiners OR, AND on conditions a, b give "a
        // AND b".
        if (!bFirst)
            strQuery += pItem->GetConditionAdd() == CZxFilterItemInfo::JOIN_AND ? u" AND " : u" OR ";
        for (int n = 0; n < pItem->GetGroupOpen(); ++n)
            strQuery += u"(";
        strQuery += pItem->BuildQuery();
        for (int n = 0; n < pItem->GetGroupClose(); ++n)
            strQuery += u")";
        bFirst = FALSE;
    }
    return strQuery;
}

void CZxFilterInfo::AddGroup(const CZxFilterInfo& other)
{
    CZxFilterItemInfo* pFirst = nullptr;
    CZxFilterItemInfo* pLast = nullptr;
    POSITION pos = other.m_lstConditions.GetHeadPosition();
    while (pos != nullptr)
    {
        std::unique_ptr<CZxFilterItemInfo> pCopy(other.m_lstConditions.GetNext(pos)->Clone());
        m_lstConditions.AddTail(pCopy.get());
        pLast = pCopy.release();
        if (pFirst == nullptr)
            pFirst = pLast;
    }
    if (pFirst == nullptr)
        return;
    pFirst->SetConditionAdd(CZxFilterItemInfo::JOIN_AND);
    // Raising the counts keeps parentheses the copies already bring. With x in this filter and "a
    // OR b" added, the result is "x AND (a OR b)"; without the group AND would bind first and b
    // alone would select rows. A single condition is both first and last and gets both
    // parentheses.
    pFirst->SetGroupOpen(pFirst->GetGroupOpen() + 1);
    pLast->SetGroupClose(pLast->GetGroupClose() + 1);
}
