#pragma once
#include <functional>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// The rename prompt of the name clean-up, over the dialog that asks: shows an object's name and
// the proposal for editing, refuses with its reason a name the check refuses, and answers the
// chosen name and whether it applies to all further objects. A port, since the prompt is a
// dialog of its own that the configuration dialogs do not build.
class IPmxRenamePromptPort
{
public:
    struct CAnswer
    {
        // FALSE when the user cancelled.
        BOOL bOk = FALSE;
        CString strName;
        int bApplyToAll = 0;
    };
    // The reason a name cannot be given; an empty text lets it pass.
    using CNameCheck = std::function<CString(const CString& strName)>;

    virtual ~IPmxRenamePromptPort() = default;

    virtual CAnswer Ask(CPmxDialog& owner, const CString& strName, const CString& strProposal,
                        const CNameCheck& fnCheck) = 0;
};
