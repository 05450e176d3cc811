#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

// The user's settings of one program, in place of the registry's profile key: one file,
// "$XDG_CONFIG_HOME/<maker>/<application>.conf" (default "~/.config"), of sections holding
// named, typed values (a DWORD or a text). Names compare without regard to case, as the
// registry's do. The programs that share the file (the GUI program, the console runner, the
// scheduler) each change it under one lock, reading the file afresh and replacing it whole with
// a rename, so concurrent writers lose nothing and a reader never sees half a file. Folders
// made for it are private (0700), the file 0600.
class CSettingsStore
{
public:
    enum class Kind { Dword, String };
    struct CValue
    {
        CString strSection;
        CString strName;
        Kind nKind = Kind::String;
        DWORD dwValue = 0;
        CString strValue;

        static CValue Int(const CString& strSection, const CString& strName, int nValue);
        static CValue String(const CString& strSection, const CString& strName, const CString& strValue);
    };

    CSettingsStore(const CString& strMaker, const CString& strApplication);
    // A store on a file of its own, for tools and tests.
    explicit CSettingsStore(const CString& strFilePath);

    // Empty when neither XDG_CONFIG_HOME nor HOME gives a folder: then every read gives its
    // default and every write throws.
    const CString& GetFilePath() const { return m_strFilePath; }

    // The value, or the default when it is missing, of the other kind, or the file unreadable.
    int GetProfileInt(const CString& strSection, const CString& strName, int nDefault) const;
    CString GetProfileString(const CString& strSection, const CString& strName, const CString& strDefault) const;
    // Whether a value of that name and kind is stored.
    BOOL HasValue(const CString& strSection, const CString& strName, Kind nKind) const;

    // Each call is one locked update of the file; failures throw CPlatformException.
    void WriteProfileInt(const CString& strSection, const CString& strName, int nValue);
    void WriteProfileString(const CString& strSection, const CString& strName, const CString& strValue);
    void WriteValues(const std::vector<CValue>& values);

private:
    struct CSection
    {
        CString strName;
        std::vector<CValue> values;
    };
    using CContent = std::vector<CSection>;

    static CString MakeFilePath(const CString& strMaker, const CString& strApplication);
    CContent ReadContent() const;
    void WriteContent(const CContent& content) const;
    static const CValue* Find(const CContent& content, const CString& strSection, const CString& strName);
    static void Apply(CContent& content, const CValue& value);

    CString m_strFilePath;
};
