#pragma once
#include "CString.h"

// One named text of a session section. The text is held as it is meant (a scrambled value
// holds its scrambled digits); line breaks, and in names the line's delimiters, are escaped
// only in the file's line.
class CPmxSessionValue
{
public:
    CPmxSessionValue(const CString& strName, const CString& strText) : m_strName(strName), m_strText(strText) {}
    virtual ~CPmxSessionValue() = default;

    const CString& GetName() const { return m_strName; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }

    // The file line "<name>text</name>".
    CString FormatLine() const;
    // The text of a value line as stored in the file, with its escapes decoded.
    static CString DecodeText(const CString& strStored);
    // A section or value name as the file's lines carry it, and back.
    static CString EncodeName(const CString& strName);
    static CString DecodeName(const CString& strStored);

private:
    static CString EncodeText(const CString& strText);

    CString m_strName;
    CString m_strText;
};
