#include "CPmxFormRegistry.h"

#include "CPmxDialog.h"
#include "CPmxDialogView.h"

CPmxFormRegistry& CPmxFormRegistry::Get()
{
    static CPmxFormRegistry registry;
    return registry;
}

void CPmxFormRegistry::Register(UINT nIDTemplate, CFactory fnFactory)
{
    m_factories[nIDTemplate] = std::move(fnFactory);
}

std::unique_ptr<CPmxDialogView> CPmxFormRegistry::Create(CPmxDialog& logic, QWidget* pParent) const
{
    auto it = m_factories.find(logic.GetTemplateID());
    return it != m_factories.end() ? it->second(logic, pParent) : nullptr;
}
