/*
 * Holds the data of one filter condition and moves it to and from a serializer, with the value
 * nested in its own section; rendering to SQL is left to derived classes.
 */
#include "CZxFilterItemInfo.h"

#include "CZxSerializer.h"

CZxFilterItemInfo::CZxFilterItemInfo() = default;

// The group counts are copied too, so a copied condition keeps the parentheses it had in its
// filter.
CZxFilterItemInfo::CZxFilterItemInfo(const CZxFilterItemInfo& other) = default;

CZxFilterItemInfo::CZxFilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value,
                                     int nConditionAdd)
    : m_strFieldID(strFieldID)
    , m_nCondition(nCondition)
    , m_nConditionAdd(nConditionAdd)
    , m_Value(value)
{
}

CZxFilterItemInfo& CZxFilterItemInfo::operator=(const CZxFilterItemInfo& other) = default;

CZxFilterItemInfo::~CZxFilterItemInfo() = default;

void CZxFilterItemInfo::Serialize(CZxSerializer* pSerializer)
{
    pSerializer->WriteString(u"FieldID", m_strFieldID, FALSE);
    pSerializer->WriteInt(u"Condition", m_nCondition);
    pSerializer->WriteInt(u"ConditionAdd", m_nConditionAdd);
    pSerializer->EnterSection(u"Value", TRUE);
    m_Value.Serialize(pSerializer);
    pSerializer->LeaveSection();
}

// A missing comparison or joiner reads as "equal" and AND. The group counts are not touched, so a
// fresh object has no parentheses after loading.
void CZxFilterItemInfo::UnSerialize(CZxSerializer* pSerializer)
{
    m_strFieldID = pSerializer->ReadString(u"FieldID", CString(), FALSE);
    m_nCondition = pSerializer->ReadInt(u"Condition", COND_EQUAL);
    m_nConditionAdd = pSerializer->ReadInt(u"ConditionAdd", JOIN_AND);
    pSerializer->EnterSection(u"Value", FALSE);
    m_Value.UnSerialize(pSerializer);
    pSerializer->LeaveSection();
}

// Replaces what the constructor takes but leaves the group counts as they are.
void CZxFilterItemInfo::Set(const CString& strFieldID, int nCondition, const CZxVariant& value, int nConditionAdd)
{
    m_strFieldID = strFieldID;
    m_nCondition = nCondition;
    SetValue(value);
    m_nConditionAdd = nConditionAdd;
}

void CZxFilterItemInfo::SetValue(const CZxVariant& value)
{
    m_Value = value;
}
