/*
 * Looks both texts up once and keeps them until the next call.
 */
#include "CPmxWizardHeader.h"

#include "OrvaneMessages.h"

void CPmxWizardHeader::SetTexts(UINT nTitleId, UINT nDescriptionId)
{
    m_strTitle = OrvaneMessages::LoadString(static_cast<int>(nTitleId));
    m_strDescription = OrvaneMessages::LoadString(static_cast<int>(nDescriptionId));
}
