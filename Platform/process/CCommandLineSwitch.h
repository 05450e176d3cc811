#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

// One switch of a program's command line, such as "/Session:", read one way by every program
// that takes it: the console runner reads the session name it is given with it, and the program
// reads the same name, and the socket names, from the command line the console builds. The
// switch opens its argument (case counts); its value is the rest of the argument, either whole
// between a pair of double quotes or, as a shell leaves it, bare. A value can never hold a
// double quote, since the console passes it on between quotes: a value with one is refused
// rather than cut at the quote, and so is a quote that is never closed, an empty value and a
// switch given twice. Refusals throw CPlatformException with a message naming the switch:
// kMissing when there is no value at all, kMalformed for the others.
class CCommandLineSwitch
{
public:
    enum { kMissing = 1, kMalformed = 2 };

    explicit CCommandLineSwitch(const CString& strSwitch) : m_strSwitch(strSwitch) {}

    // Whether an argument opens with the switch.
    BOOL IsIn(const std::vector<CString>& arguments) const;
    // The value of the one argument that opens with the switch.
    CString Read(const std::vector<CString>& arguments) const;
    // The value as it travels on the command line the console builds: between double quotes.
    CString Quote(const CString& strValue) const;
    // Whether a value can travel on a command line and be read back whole: a session name is
    // asked this before it is saved or run.
    static BOOL CanCarry(const CString& strValue);

private:
    BOOL Opens(const CString& strArgument) const;
    CString ReadValue(const CString& strArgument) const;

    CString m_strSwitch;
};
