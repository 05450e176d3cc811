/*
 * Walks a tree of named sections through one cursor, m_pCurrent: EnterSection moves it down,
 * LeaveSection moves it up, and lookups, reads, writes and deletes act on the section it points
 * at. Values are kept as text, so an integer is formatted on writing and parsed on reading. Every
 * successful EnterSection needs its own LeaveSection, or later calls land in the wrong section.
 */
#include "CMemorySerializer.h"

#include <algorithm>
#include <stdexcept>

#include "CNumberText.h"

CMemorySerializer::CMemorySerializer() : m_pCurrent(&m_root)
{
}

CMemorySerializer::~CMemorySerializer() = default;

// Shares m_listNames with GetValueNames, so the next call to either one replaces the names behind
// a reference obtained earlier.
CStringList& CMemorySerializer::GetSectionNames()
{
    m_listNames.RemoveAll();
    for (const auto& pChild : m_pCurrent->children)
        m_listNames.AddTail(pChild->strName);
    return m_listNames;
}

CStringList& CMemorySerializer::GetValueNames()
{
    m_listNames.RemoveAll();
    for (const auto& value : m_pCurrent->values)
        m_listNames.AddTail(value.first);
    return m_listNames;
}

BOOL CMemorySerializer::HasSection(const CString& strName)
{
    return FindSection(strName) != m_pCurrent->children.end();
}

BOOL CMemorySerializer::HasValue(const CString& strName)
{
    return FindValue(strName) != m_pCurrent->values.end();
}

// With bCreate, a section that already has this name is dropped with everything under it, and an
// empty one is appended after its siblings. Without it, a missing section throws and the cursor
// stays where it was.
void CMemorySerializer::EnterSection(const CString& strName, BOOL bCreate)
{
    auto itChild = FindSection(strName);
    if (bCreate)
    {
        if (itChild != m_pCurrent->children.end())
            m_pCurrent->children.erase(itChild);
        auto pChild = std::make_unique<CSection>();
        pChild->strName = strName;
        pChild->pParent = m_pCurrent;
        m_pCurrent->children.push_back(std::move(pChild));
        // A raw pointer works as the cursor because each section is allocated on its own: growth
        // of the children vector moves the owning pointers, not the sections.
        m_pCurrent = m_pCurrent->children.back().get();
        return;
    }
    if (itChild == m_pCurrent->children.end())
        throw std::runtime_error("no section " + strName.ToUtf8());
    m_pCurrent = itChild->get();
}

void CMemorySerializer::LeaveSection()
{
    if (m_pCurrent->pParent == nullptr)
        throw std::runtime_error("LeaveSection at the root");
    m_pCurrent = m_pCurrent->pParent;
}

void CMemorySerializer::DeleteSection(const CString& strName)
{
    auto itChild = FindSection(strName);
    if (itChild == m_pCurrent->children.end())
        throw std::runtime_error("no section " + strName.ToUtf8());
    m_pCurrent->children.erase(itChild);
}

void CMemorySerializer::DeleteValue(const CString& strName)
{
    auto itValue = FindValue(strName);
    if (itValue == m_pCurrent->values.end())
        throw std::runtime_error("no value " + strName.ToUtf8());
    m_pCurrent->values.erase(itValue);
}

// nDefault stands in for a missing value only; text that is present goes to the parser as stored,
// without unscrambling.
int CMemorySerializer::ReadInt(const CString& strName, int nDefault)
{
    auto itValue = FindValue(strName);
    return itValue == m_pCurrent->values.end() ? nDefault : CNumberText::ToInt(itValue->second.View());
}

// The stored value carries no mark of scrambling, so bScrambled must match the flag used in
// WriteString. The default is returned untouched.
CString CMemorySerializer::ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled)
{
    auto itValue = FindValue(strName);
    if (itValue == m_pCurrent->values.end())
        return strDefault;
    return bScrambled ? Scramble(itValue->second) : itValue->second;
}

void CMemorySerializer::WriteInt(const CString& strName, int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    WriteString(strName, strText, FALSE);
}

void CMemorySerializer::WriteString(const CString& strName, const CString& strValue, BOOL bScrambled)
{
    const CString strStored = bScrambled ? Scramble(strValue) : strValue;
    auto itValue = FindValue(strName);
    if (itValue == m_pCurrent->values.end())
        m_pCurrent->values.emplace_back(strName, strStored);
    else
        itValue->second = strStored;
}

// The reference points into the section's value vector, so adding or deleting a value there can
// invalidate it.
const CString& CMemorySerializer::GetStoredText(const CString& strName)
{
    auto itValue = FindValue(strName);
    if (itValue == m_pCurrent->values.end())
        throw std::runtime_error("no value " + strName.ToUtf8());
    return itValue->second;
}

// XOR with the same constant undoes itself, so one function serves both writing and reading: 'A'
// (0x41) becomes 0x6B, and 0x6B becomes 0x41 again.
CString CMemorySerializer::Scramble(const CString& strText)
{
    std::u16string strScrambled = strText.Str();
    for (char16_t& ch : strScrambled)
        ch ^= 0x2A;
    return CString(std::move(strScrambled));
}

std::vector<std::unique_ptr<CMemorySerializer::CSection>>::iterator CMemorySerializer::FindSection(const CString& strName)
{
    return std::find_if(m_pCurrent->children.begin(), m_pCurrent->children.end(),
                        [&strName](const auto& pChild) { return pChild->strName == strName; });
}

std::vector<std::pair<CString, CString>>::iterator CMemorySerializer::FindValue(const CString& strName)
{
    return std::find_if(m_pCurrent->values.begin(), m_pCurrent->values.end(),
                        [&strName](const auto& value) { return value.first == strName; });
}
