#pragma once
#include <utility>
#include <vector>

#include "CString.h"

// The text that names one row by its key in "history_store": one element "<name>value</name>"
// per key column, in key order, with no outer element and no separator. The triggers a backend
// installs write this form and the engine reads and writes it, so both take their rules from
// here. A column name becomes an element name that any XML reader accepts: ASCII letters and
// digits stay (a leading digit does not), every other UTF-16 unit, "_" included, becomes "_"
// with four upper-case hex digits. A value is XML text: "&", "<" and ">" become "&amp;", "&lt;"
// and "&gt;". Every name and value therefore comes back unchanged, blanks included.
//
// The history's "pk_date_dest" is part of its primary key and so has a bounded length. A trigger
// never cuts a longer key, which would then name another row or clash with one: it stores the
// whole key in "pk_date_src" and in "pk_date_dest" LONG_KEY_MARK followed by a digest of the key
// values, unique per key. No fragment starts that way, and readers take such a row's key from
// "pk_date_src".
class CZxKeyFragment
{
public:
    static constexpr const char16_t* LONG_KEY_MARK = u"#long key ";
    static bool IsLongKeyMark(const CString& strText);

    using CPart = std::pair<CString, CString>;     // column name, value as text
    using CParts = std::vector<CPart>;

    static CString EncodeName(const CString& strName);
    // False when the text is not a name EncodeName writes.
    static bool DecodeName(const CString& strEncoded, CString& strName);
    static CString EscapeText(const CString& strValue);
    // False on an "&" that starts none of the entities EscapeText writes, or on a bare "<".
    static bool UnescapeText(const CString& strText, CString& strValue);

    static CString Element(const CString& strName, const CString& strValue);
    static CString Build(const CParts& parts);
    // The parts in their order; false, with parts emptied, when the text is not a fragment
    // (an element left open, closed under another name, or text outside the elements).
    static bool Parse(const CString& strFragment, CParts& parts);
};
