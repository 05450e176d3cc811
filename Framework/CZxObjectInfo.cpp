/*
 * Keeps the common state of a metadata object in plain members and applies the case mode only when
 * a name or type is read, so changing the mode never alters the stored text. Saving and loading
 * walk the same two tables of key names and member pointers, which keeps both directions in step.
 * CopyFrom reads through the other object's getters and therefore stores the presented form, while
 * the copy constructor takes the raw members. Loading must read "Options" before "Common", because
 * the first supplies a default for the second.
 */
#include "CZxObjectInfo.h"

#include "CGuid.h"
#include "CZxSerializer.h"

namespace
{
// Tests the range directly, so the answer depends on no locale and a letter such as É does not
// count as a capital.
bool IsAsciiCapital(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z';
}

char16_t ToAsciiLower(char16_t ch)
{
    return IsAsciiCapital(ch) ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

// UTF-16 writes a character above U+FFFF as a lead unit followed by a trail unit; U+1F600 is D83D
// DE00.
bool IsLeadSurrogate(char16_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsTrailSurrogate(char16_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}
} // namespace

CZxObjectInfo::CZxObjectInfo()
{
    // During construction the call reaches this class's GenerateID even if a derived class
    // overrides it.
    GenerateID();
}

int CZxObjectInfo::GetSelected() const
{
    return m_bSelected;
}

void CZxObjectInfo::SetSelected(int bSelected)
{
    m_bSelected = bSelected;
}

short CZxObjectInfo::GetLowerCase() const
{
    return m_nLowerCase;
}

void CZxObjectInfo::SetLowerCase(short nLowerCase)
{
    m_nLowerCase = nLowerCase;
}

CString CZxObjectInfo::GetID() const
{
    return m_strID;
}

void CZxObjectInfo::SetID(const CString& strID)
{
    m_strID = strID;
}

void CZxObjectInfo::GenerateID()
{
    m_strID = CGuid::NewText();
}

CString CZxObjectInfo::GetName() const
{
    // Snake case is for names only. The types go through ApplyCase, which leaves them as stored in
    // that mode.
    if (m_nLowerCase == CASE_SNAKE)
        return ToSnakeCase(m_strName);
    return ApplyCase(m_strName);
}

void CZxObjectInfo::SetName(const CString& strName)
{
    m_strName = strName;
}

CString CZxObjectInfo::GetSrcName() const
{
    return m_strSrcName;
}

void CZxObjectInfo::SetSrcName(const CString& strSrcName)
{
    m_strSrcName = strSrcName;
}

DBTypes CZxObjectInfo::GetDBType() const
{
    return DB_UNKNOWN;
}

CString CZxObjectInfo::GetType() const
{
    return ApplyCase(m_strType);
}

void CZxObjectInfo::SetType(const CString& strType)
{
    m_strType = strType;
    m_strType.Trim();
}

// Goes through the virtual GetType, so an override of that getter shows here too; SetTypeName
// relies on SetType in the same way.
CString CZxObjectInfo::GetTypeName() const
{
    return GetType();
}

void CZxObjectInfo::SetTypeName(const CString& strType)
{
    SetType(strType);
}

// Setting the mapped type, length or scale does not refresh this text. Within this class it
// changes only through loading and CopyFrom.
CString CZxObjectInfo::GetTypeMappedString() const
{
    return ApplyCase(m_strTypeMappedString);
}

void CZxObjectInfo::UpdateTypeMappedString()
{
    // Nothing to build here: the target type text comes from the column operations.
}

CString CZxObjectInfo::GetTypeMapped() const
{
    return ApplyCase(m_strTypeMapped);
}

void CZxObjectInfo::SetTypeMapped(const CString& strTypeMapped)
{
    m_strTypeMapped = strTypeMapped;
    m_strTypeMapped.Trim();
}

int CZxObjectInfo::GetLength() const
{
    return m_nLength;
}

void CZxObjectInfo::SetLength(int nLength)
{
    m_nLength = nLength;
}

int CZxObjectInfo::GetLengthMapped() const
{
    return m_nLengthMapped;
}

void CZxObjectInfo::SetLengthMapped(int nLengthMapped)
{
    m_nLengthMapped = nLengthMapped;
}

int CZxObjectInfo::GetScale() const
{
    return m_nScale;
}

void CZxObjectInfo::SetScale(int nScale)
{
    m_nScale = nScale;
}

int CZxObjectInfo::GetScaleMapped() const
{
    return m_nScaleMapped;
}

void CZxObjectInfo::SetScaleMapped(int nScaleMapped)
{
    m_nScaleMapped = nScaleMapped;
}

int CZxObjectInfo::GetState() const
{
    return m_nState;
}

void CZxObjectInfo::SetState(int nState)
{
    m_nState = nState;
}

ZxTypeErrors CZxObjectInfo::GetCorrect()
{
    return m_nCorrect;
}

void CZxObjectInfo::SetCorrect(int nCorrect)
{
    m_nCorrect = nCorrect;
}

int CZxObjectInfo::GetDbTypeSrcLast() const
{
    return m_nDbTypeSrcLast;
}

void CZxObjectInfo::SetDbTypeSrcLast(int nDBType)
{
    m_nDbTypeSrcLast = nDBType;
}

int CZxObjectInfo::GetDbTypeSrcCur() const
{
    return m_nDbTypeSrcCur;
}

void CZxObjectInfo::SetDbTypeSrcCur(int nDBType)
{
    m_nDbTypeSrcCur = nDBType;
}

int CZxObjectInfo::GetAutoIncrMapped() const
{
    return m_bAutoIncrMapped;
}

void CZxObjectInfo::SetAutoIncrMapped(int bAutoIncr)
{
    m_bAutoIncrMapped = bAutoIncr;
}

int CZxObjectInfo::GetUnsignedMapped() const
{
    return m_bUnsignedMapped;
}

void CZxObjectInfo::SetUnsignedMapped(int bUnsigned)
{
    m_bUnsignedMapped = bUnsigned;
}

int CZxObjectInfo::GetIndexOff() const
{
    return m_bIndexOff;
}

void CZxObjectInfo::SetIndexOff(int bIndexOff)
{
    m_bIndexOff = bIndexOff;
}

// An entry here is both written and read, so a new saved text needs no other change. The key names
// are part of the saved format: after a rename, older data no longer supplies the value and the
// default applies.
std::span<const CZxObjectInfo::CTextKey> CZxObjectInfo::CommonTextKeys()
{
    static const CTextKey s_keys[] = {
        {u"Name", &CZxObjectInfo::m_strName, false},
        {u"Type", &CZxObjectInfo::m_strType, false},
        {u"TypeMapped", &CZxObjectInfo::m_strTypeMapped, false},
        {u"TypeMappedString", &CZxObjectInfo::m_strTypeMappedString, false},
        // An older layout kept SrcName under "Options"; what was found there is the default.
        {u"SrcName", &CZxObjectInfo::m_strSrcName, true},
    };
    return s_keys;
}

std::span<const CZxObjectInfo::CIntKey> CZxObjectInfo::CommonIntKeys()
{
    // A missing length or scale leaves what the object already holds, so a new object keeps its
    // length of -1 instead of getting 0. The other values fall back to 0, even State, which starts
    // at 1 in a new object.
    static const CIntKey s_keys[] = {
        {u"Length", &CZxObjectInfo::m_nLength, true},
        {u"LengthMapped", &CZxObjectInfo::m_nLengthMapped, true},
        {u"Scale", &CZxObjectInfo::m_nScale, true},
        {u"ScaleMapped", &CZxObjectInfo::m_nScaleMapped, true},
        {u"DataType", &CZxObjectInfo::m_nDataType, false},
        {u"State", &CZxObjectInfo::m_nState, false},
        {u"Correct", &CZxObjectInfo::m_nCorrect, false},
        {u"DbTypeSrcLast", &CZxObjectInfo::m_nDbTypeSrcLast, false},
        {u"DbTypeSrcCur", &CZxObjectInfo::m_nDbTypeSrcCur, false},
        {u"AutoIncrMapped", &CZxObjectInfo::m_bAutoIncrMapped, false},
        {u"UnsignedMapped", &CZxObjectInfo::m_bUnsignedMapped, false},
        {u"IndexOff", &CZxObjectInfo::m_bIndexOff, false},
    };
    return s_keys;
}

void CZxObjectInfo::Serialize(CZxSerializer* pSerializer)
{
    // TRUE starts an empty section, so nothing of an earlier save survives in it. Each
    // EnterSection needs its LeaveSection, or "Common" would end up inside "Options".
    pSerializer->EnterSection(u"Options", TRUE);
    pSerializer->WriteInt(u"Selected", m_bSelected);
    pSerializer->WriteInt(u"LowerCase", m_nLowerCase);
    pSerializer->LeaveSection();

    pSerializer->EnterSection(u"Common", TRUE);
    for (const CTextKey& key : CommonTextKeys())
        pSerializer->WriteString(key.pszName, this->*key.pMember, FALSE);
    for (const CIntKey& key : CommonIntKeys())
        pSerializer->WriteInt(key.pszName, this->*key.pMember);
    pSerializer->LeaveSection();
}

void CZxObjectInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* /*pFactory*/)
{
    // Throws when the section is missing. If only "Common" is missing, the throw comes after the
    // source name, selection and case mode have already been replaced.
    pSerializer->EnterSection(u"Options", FALSE);
    // Assigned even when the key is absent, so the name held before loading cannot become the
    // default for "Common" below.
    m_strSrcName = pSerializer->ReadString(u"SrcName", CString(), FALSE);
    m_bSelected = pSerializer->ReadInt(u"Selected", 1);
    m_nLowerCase = static_cast<short>(pSerializer->ReadInt(u"LowerCase", CASE_STORED));
    pSerializer->LeaveSection();

    pSerializer->EnterSection(u"Common", FALSE);
    for (const CTextKey& key : CommonTextKeys())
    {
        // A reference to the member itself, so its current value can serve as the default before
        // the result overwrites it.
        CString& strMember = this->*key.pMember;
        strMember = pSerializer->ReadString(key.pszName, key.bKeepCurrent ? strMember : CString(), FALSE);
    }
    for (const CIntKey& key : CommonIntKeys())
    {
        int& nMember = this->*key.pMember;
        nMember = pSerializer->ReadInt(key.pszName, key.bKeepCurrent ? nMember : 0);
    }
    pSerializer->LeaveSection();
}

// With snake case set, a stored "OrderID" arrives here as "order_i_d". The mode is copied too, and
// applying it again to that text changes nothing, but the original spelling is not carried over.
// The members are written directly, so overridden setters do not run; the view flag and the alias
// mark stay as they were.
void CZxObjectInfo::CopyFrom(CZxObjectInfo& other)
{
    m_strName = other.GetName();
    m_strType = other.GetTypeName();
    m_strTypeMapped = other.GetTypeMapped();
    m_strTypeMappedString = other.GetTypeMappedString();
    m_nLength = other.GetLength();
    m_nLengthMapped = other.GetLengthMapped();
    m_nScale = other.GetScale();
    m_nScaleMapped = other.GetScaleMapped();
    m_nDataType = other.CZxObjectInfo::GetDataType();
    m_nState = other.GetState();
    m_nCorrect = other.GetCorrect();
    m_nDbTypeSrcLast = other.GetDbTypeSrcLast();
    m_nDbTypeSrcCur = other.GetDbTypeSrcCur();
    m_bSelected = other.GetSelected();
    m_nLowerCase = other.GetLowerCase();
    m_bAutoIncrMapped = other.GetAutoIncrMapped();
    m_bUnsignedMapped = other.GetUnsignedMapped();
    m_bIndexOff = other.GetIndexOff();
}

int CZxObjectInfo::GetMaxNameLength() const
{
    return -1;
}

int CZxObjectInfo::UsesQuerySource()
{
    return 1;
}

int CZxObjectInfo::GetDataType() const
{
    return m_nDataType;
}

void CZxObjectInfo::SetDataType(int nDataType)
{
    m_nDataType = nDataType;
}

// Measures the presented name because snake case can lengthen it: "OrderID" has 7 units but
// "order_i_d" has 9, so a limit of 8 stores "order_i_". A name that fits is not stored again and
// keeps its original spelling. The limit counts UTF-16 units, and 0 empties the name.
void CZxObjectInfo::TruncateName()
{
    const int nMaxLength = GetMaxNameLength();
    const CString strName = GetName();
    if (nMaxLength < 0 || strName.GetLength() <= nMaxLength)
        return;
    // A character of two units goes whole or not at all; half of it is no character.
    const bool bSplitsPair =
        nMaxLength > 0 && IsLeadSurrogate(strName[nMaxLength - 1]) && IsTrailSurrogate(strName[nMaxLength]);
    // With a limit of 3, "ab" followed by a two-unit character has 4 units and is cut to "ab".
    // Reading the unit at nMaxLength is within range because shorter names have already returned.
    SetName(strName.Left(bSplitsPair ? nMaxLength - 1 : nMaxLength));
}

CString CZxObjectInfo::ApplyCase(const CString& str) const
{
    CString strResult = str;
    if (m_nLowerCase == CASE_UPPER)
        strResult.MakeUpper();
    else if (m_nLowerCase == CASE_LOWER)
        strResult.MakeLower();
    return strResult;
}

// Puts an underscore before each capital that is neither first nor already preceded by one:
// "OrderID" gives "order_i_d", and so does "Order_ID".
CString CZxObjectInfo::ToSnakeCase(const CString& strName)
{
    CString strResult = strName;
    // The length is read anew on each pass because Insert makes the text grow. For "aB", the step
    // at 1 gives "a_B" and the step at 2 finds the underscore and gives "a_b", so no capital gets
    // a second one.
    for (int i = 0; i < strResult.GetLength(); ++i)
    {
        const char16_t ch = strResult.GetAt(i);
        // The test for i == 0 must come before the look at i - 1, which would otherwise read
        // before the start.
        if (!IsAsciiCapital(ch) || i == 0 || strResult.GetAt(i - 1) == u'_')
            strResult.SetAt(i, ToAsciiLower(ch));
        else
            strResult.Insert(i, u'_'); // the capital moves on and is lowered in the next step
    }
    return strResult;
}
