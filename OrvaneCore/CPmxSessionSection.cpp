/*
 * Holds a session as a tree and converts it to and from tagged lines. To load, SkipToRoot consumes
 * the root's start line, then one of the three read methods takes the lines after it; ReadLines
 * does the work for all three, with ClassifyLine splitting each line. Write produces the same line
 * form, start line included. Each section owns its children and values through lists of raw
 * pointers, so whatever leaves a list must also be deleted. Lookups scan from the head, so the
 * first of several equal names is the one found.
 */
#include "CPmxSessionSection.h"

#include <memory>

#include "CNumberText.h"
#include "CPmxScrambler.h"
#include "CPmxSessionManagerException.h"
#include "CPmxSessionValue.h"
#include "CPmxStdioFile.h"
#include "CollectionTools.h"
#include "OrvaneMessages.h"

namespace
{
// One line of a session file, already cleaned by CPmxStdioFile.
struct CLine
{
    enum Kind { Start, End, Value };

    Kind kind = Value;
    CString strName;
    CString strText;    // value lines only, as stored
};

[[noreturn]] void ThrowMalformed()
{
    throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_FILE_MALFORMED);
}

// "</name>" ends a section (its name is not checked), "<name>" starts one, "<key>text</key>" is
// a value whose text runs from the first ">" to the last "<", so it may hold "<", ">" and "/".
// Names are written with those characters escaped, so the split finds their ends.
CLine ClassifyLine(const CString& strLine)
{
    const int nGreater = strLine.Find(u'>');
    // Find gives a negative index when there is no ">". Emptiness is tested before strLine[0] is
    // read, and it means that a blank line inside a session is malformed.
    if (strLine.IsEmpty() || strLine[0] != u'<' || nGreater < 0)
        ThrowMalformed();
    CLine line;
    if (strLine.GetLength() > 1 && strLine[1] == u'/')
    {
        line.kind = CLine::End;
        return line;
    }
    line.strName = CPmxSessionValue::DecodeName(strLine.Mid(1, nGreater - 1));
    if (nGreater == strLine.GetLength() - 1)
    {
        line.kind = CLine::Start;
        return line;
    }
    const int nLastLess = strLine.ReverseFind(u'<');
    if (nLastLess <= nGreater || strLine[strLine.GetLength() - 1] != u'>')
        ThrowMalformed();
    // In "<Key>a<b>c</Key>" the first ">" is at 4 and the last "<" at 10, so 10 - 4 - 1 = 5
    // characters from index 5 give "a<b>c". "<Key></Key>" gives length 0, a valid empty text.
    line.strText = strLine.Mid(nGreater + 1, nLastLess - nGreater - 1);
    return line;
}
} // namespace

CPmxSessionSection::CPmxSessionSection(const CString& strName, CPmxSessionSection* pParent)
    : m_strName(strName), m_pParent(pParent)
{
}

CPmxSessionSection::~CPmxSessionSection()
{
    DeleteAllSections();
    DeleteAllValues();
}

// --- children and values

CPmxSessionSection* CPmxSessionSection::FindSection(const CString& strName) const
{
    const POSITION position = FindSectionPosition(strName);
    if (position == nullptr)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_SECTION_NOT_FOUND, strName);
    return m_sections.GetAt(position);
}

CPmxSessionSection* CPmxSessionSection::AddSection(const CString& strName)
{
    // The unique_ptr owns the new section until the list holds it, so a throw from AddTail frees
    // it.
    auto pSection = std::make_unique<CPmxSessionSection>(strName, this);
    m_sections.AddTail(pSection.get());
    return pSection.release();
}

void CPmxSessionSection::DeleteSection(const CString& strName)
{
    const POSITION position = FindSectionPosition(strName);
    if (position == nullptr)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_SECTION_NOT_FOUND, strName);
    CPmxSessionSection* pSection = m_sections.GetAt(position);
    m_sections.RemoveAt(position);
    delete pSection;
}

void CPmxSessionSection::DeleteValue(const CString& strName)
{
    const POSITION position = FindValuePosition(strName);
    if (position == nullptr)
        throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_VALUE_NOT_FOUND, strName);
    CPmxSessionValue* pValue = m_values.GetAt(position);
    m_values.RemoveAt(position);
    delete pValue;
}

// Deletes the subtree level by level: each section is emptied of its children before it is
// deleted, so no destructor recurses, however deep the tree.
void CPmxSessionSection::DeleteAllSections()
{
    std::vector<CPmxSessionSection*> pending;
    MoveChildrenTo(pending);
    while (!pending.empty())
    {
        CPmxSessionSection* pSection = pending.back();
        pending.pop_back();
        pSection->MoveChildrenTo(pending);
        // Its child list is empty by now, so the destructor's own DeleteAllSections finds nothing
        // and only the values remain to be freed.
        delete pSection;
    }
}

void CPmxSessionSection::DeleteAllValues()
{
    DeleteAll(m_values);
}

BOOL CPmxSessionSection::HasSection(const CString& strName) const
{
    return FindSectionPosition(strName) != nullptr;
}

BOOL CPmxSessionSection::HasValue(const CString& strName) const
{
    return FindValuePosition(strName) != nullptr;
}

// Children sharing a name give that name repeatedly. Value names are kept in a separate list, so
// this call leaves a result of GetValueNames intact.
CStringList& CPmxSessionSection::GetSectionNames()
{
    m_sectionNames.RemoveAll();
    for (POSITION position = m_sections.GetHeadPosition(); position != nullptr;)
        m_sectionNames.AddTail(m_sections.GetNext(position)->GetName());
    return m_sectionNames;
}

CStringList& CPmxSessionSection::GetValueNames()
{
    m_valueNames.RemoveAll();
    for (POSITION position = m_values.GetHeadPosition(); position != nullptr;)
        m_valueNames.AddTail(m_values.GetNext(position)->GetName());
    return m_valueNames;
}

// --- typed access

int CPmxSessionSection::ReadInt(const CString& strName, int nDefault) const
{
    const POSITION position = FindValuePosition(strName);
    return position == nullptr ? nDefault : CNumberText::ToInt(m_values.GetAt(position)->GetText().View());
}

CString CPmxSessionSection::ReadString(const CString& strName, const CString& strDefault, BOOL bScrambled) const
{
    const POSITION position = FindValuePosition(strName);
    if (position == nullptr)
        return strDefault;
    const CString& strText = m_values.GetAt(position)->GetText();
    // The stored value does not record whether it is scrambled, so the caller must pass the same
    // bScrambled here as to WriteString.
    return bScrambled ? CPmxScrambler::Unscramble(strText) : strText;
}

void CPmxSessionSection::WriteInt(const CString& strName, int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    SetValue(strName, strText);
}

void CPmxSessionSection::WriteString(const CString& strName, const CString& strText, BOOL bScrambled)
{
    SetValue(strName, bScrambled ? CPmxScrambler::Scramble(strText) : strText);
}

// --- file

void CPmxSessionSection::Write(CPmxStdioFile& file) const
{
    struct CFrame
    {
        const CPmxSessionSection* pSection;
        POSITION nextChild;
    };
    // The stack holds the sections still open, outermost first. A section R with children A and B
    // gives "<R>", "<A>", "</A>", "<B>", "</B>", "</R>", with the values of each right after its
    // start line.
    std::vector<CFrame> stack;
    WriteOpening(file);
    stack.push_back({this, m_sections.GetHeadPosition()});
    while (!stack.empty())
    {
        CFrame& frame = stack.back();
        if (frame.nextChild == nullptr)
        {
            file.WriteLine(u"</" + CPmxSessionValue::EncodeName(frame.pSection->GetName()) + u">");
            stack.pop_back();
            continue;
        }
        // GetNext advances frame.nextChild through the reference, so this frame later resumes at
        // the next sibling. It must run before the push_back below, which may reallocate the
        // vector and leave frame dangling.
        const CPmxSessionSection* pChild = frame.pSection->m_sections.GetNext(frame.nextChild);
        pChild->WriteOpening(file);
        stack.push_back({pChild, pChild->m_sections.GetHeadPosition()});
    }
}

void CPmxSessionSection::Read(CPmxStdioFile& file)
{
    ReadLines(file, ReadMode::Full);
}

void CPmxSessionSection::ReadHeader(CPmxStdioFile& file)
{
    ReadLines(file, ReadMode::Header);
}

void CPmxSessionSection::ReadWithoutStructure(CPmxStdioFile& file)
{
    ReadLines(file, ReadMode::WithoutStructure);
}

void CPmxSessionSection::SkipToRoot(CPmxStdioFile& file)
{
    CString strLine;
    while (file.ReadString(strLine))
    {
        // Lines before the root are searched but not classified, so they need not be in tag form.
        // The match is with case, unlike the one for "Structure".
        if (strLine.Find(u"<Session>") >= 0)
            return;
    }
    ThrowMalformed();
}

// Every read ends on a line that completes it; running out of lines first means the file was
// cut short, and such a file must never pass for a whole session.
void CPmxSessionSection::ReadLines(CPmxStdioFile& file, ReadMode mode)
{
    // The old contents go before the first line is read, so a later throw leaves the section with
    // what was read up to then.
    DeleteAllSections();
    DeleteAllValues();
    std::vector<CPmxSessionSection*> stack{this};
    CString strLine;
    while (file.ReadString(strLine))
    {
        const CLine line = ClassifyLine(strLine);
        CPmxSessionSection* pCurrent = stack.back();
        switch (line.kind)
        {
        case CLine::End:
            // This section's start line was consumed before the call, so the stack begins with the
            // section itself and the end line that empties it is its own. For "<A>", "</A>",
            // "</Session>" the depth goes 1, 2, 1, 0.
            stack.pop_back();
            if (stack.empty())
                return;
            break;
        case CLine::Start:
            // Without pCurrent == this, a deeper section named "Structure" would also end the
            // read. The start line is consumed but no child is added for it, so the file stands
            // inside a section that the tree does not show.
            if (mode == ReadMode::Header ||
                (mode == ReadMode::WithoutStructure && pCurrent == this && line.strName.CompareNoCase(u"Structure") == 0))
                return;
            stack.push_back(pCurrent->AddSection(line.strName));
            break;
        case CLine::Value:
            // Appending keeps repeated names from the file as separate values, where SetValue
            // would overwrite the first.
            pCurrent->AppendValue(line.strName, CPmxSessionValue::DecodeText(line.strText));
            break;
        }
    }
    ThrowMalformed();
}

void CPmxSessionSection::WriteOpening(CPmxStdioFile& file) const
{
    file.WriteLine(u"<" + CPmxSessionValue::EncodeName(m_strName) + u">");
    for (POSITION position = m_values.GetHeadPosition(); position != nullptr;)
        file.WriteLine(m_values.GetNext(position)->FormatLine());
}

POSITION CPmxSessionSection::FindSectionPosition(const CString& strName) const
{
    POSITION position = m_sections.GetHeadPosition();
    while (position != nullptr && m_sections.GetAt(position)->GetName() != strName)
        m_sections.GetNext(position);
    return position;
}

POSITION CPmxSessionSection::FindValuePosition(const CString& strName) const
{
    POSITION position = m_values.GetHeadPosition();
    while (position != nullptr && m_values.GetAt(position)->GetName() != strName)
        m_values.GetNext(position);
    return position;
}

void CPmxSessionSection::SetValue(const CString& strName, const CString& strText)
{
    const POSITION position = FindValuePosition(strName);
    if (position == nullptr)
        AppendValue(strName, strText);
    else
        m_values.GetAt(position)->SetText(strText);
}

void CPmxSessionSection::AppendValue(const CString& strName, const CString& strText)
{
    auto pValue = std::make_unique<CPmxSessionValue>(strName, strText);
    m_values.AddTail(pValue.get());
    pValue.release();
}

// Hands the children over to rPending and forgets them; nothing is moved unless all fit.
void CPmxSessionSection::MoveChildrenTo(std::vector<CPmxSessionSection*>& rPending)
{
    // With the room reserved, push_back cannot fail midway and leave a child in both lists, to be
    // deleted twice.
    rPending.reserve(rPending.size() + static_cast<std::size_t>(m_sections.GetCount()));
    for (POSITION position = m_sections.GetHeadPosition(); position != nullptr;)
        rPending.push_back(m_sections.GetNext(position));
    m_sections.RemoveAll();
}
