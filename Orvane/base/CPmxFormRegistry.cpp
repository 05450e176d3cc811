/*
 * Turns a dialog's logic into its view: the logic's template id picks a factory, and the factory
 * makes the view around that logic. A form has to be registered before Create is called for its
 * template, or Create throws.
 */
#include "CPmxFormRegistry.h"

#include "gui/base/CPmxDialog.h"
#include "CPmxDialogView.h"
#include "CPmxFormException.h"

CPmxFormRegistry& CPmxFormRegistry::Get()
{
    static CPmxFormRegistry registry;
    return registry;
}

void CPmxFormRegistry::Register(UINT nIDTemplate, CFactory fnFactory)
{
    // Registering an id again replaces its earlier factory.
    m_factories[nIDTemplate] = std::move(fnFactory);
}

bool CPmxFormRegistry::HasForm(UINT nIDTemplate) const
{
    return m_factories.contains(nIDTemplate);
}

std::unique_ptr<CPmxDialogView> CPmxFormRegistry::Create(CPmxDialog& logic, QWidget* pParent) const
{
    const UINT nIDTemplate = logic.GetTemplateID();
    auto it = m_factories.find(nIDTemplate);
    CString strMessage;
    if (it == m_factories.end())
    {
        strMessage.Format(u"No form is registered for the dialog template %u.", nIDTemplate);
        throw CPmxFormException(nIDTemplate, strMessage);
    }
    std::unique_ptr<CPmxDialogView> pView = it->second(logic, pParent);
    // The factory made by the template Register returns null when its dynamic_cast finds another
    // logic class.
    if (!pView)
    {
        strMessage.Format(u"The form of the dialog template %u shows another dialog class.", nIDTemplate);
        throw CPmxFormException(nIDTemplate, strMessage);
    }
    return pView;
}
