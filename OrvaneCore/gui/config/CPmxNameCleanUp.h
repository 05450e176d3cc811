#pragma once
#include <vector>

#include "CString.h"
#include "IPmxRenamePromptPort.h"

class CPmxDialog;
class CZxDatabaseInfo;
class CZxObjectInfo;

// Replaces unwanted characters in every name of a target structure: the tables in list order,
// each with its fields, indexes and foreign keys, then the queries. Each name that holds one of
// the characters is offered cleaned in the rename prompt over the owner (the box at the end is the owner's too), until the user answers
// "OK for all"; from then on the cleaned names are given without asking. A name is never given
// when it is empty or equal, without regard to case, to a sibling's (the run would fail on two
// tables or columns of one name): the prompt refuses it with the reason, and under "OK for all"
// the object keeps its name and one message at the end lists every object left and why.
class CPmxNameCleanUp
{
public:
    CPmxNameCleanUp(CPmxDialog& owner, IPmxRenamePromptPort& prompt, const CString& strSymbols,
                    const CString& strReplace);

    void Run(CZxDatabaseInfo& database);

    // Every character of the symbols replaced by the whole replacement text, in one pass.
    CString Propose(const CString& strName) const;

private:
    void VisitGroup(const std::vector<CZxObjectInfo*>& siblings);
    void Visit(CZxObjectInfo& object, const std::vector<CZxObjectInfo*>& siblings);
    // Why the object cannot be named so among its siblings; empty when it can.
    static CString GetRefusal(const CString& strName, const CZxObjectInfo& object,
                              const std::vector<CZxObjectInfo*>& siblings);

    CPmxDialog& m_owner;
    IPmxRenamePromptPort& m_prompt;
    CString m_strSymbols;
    CString m_strReplace;
    int m_bApplyToAll = 0;
    // "name: reason" of every object the walk left under "OK for all".
    std::vector<CString> m_left;
};
