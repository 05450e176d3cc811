#pragma once
#include "gui/config/IPmxRenamePromptPort.h"

// The rename prompt of the clean-up as the program shows it: the edit-name dialog, modal.
class CPmxEditNamePrompt : public IPmxRenamePromptPort
{
public:
    CAnswer Ask(CPmxDialog& owner, const CString& strName, const CString& strProposal,
                const CNameCheck& fnCheck) override;
};
