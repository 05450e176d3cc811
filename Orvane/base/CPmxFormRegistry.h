#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "PlatformTypes.h"

class CPmxDialog;
class CPmxDialogView;

// The forms by template id, standing in for the dialog templates: each view registers how it is
// made for its logic class. A template without a form, or a logic of another class, is refused
// with a CPmxFormException naming the template: a dialog that cannot show says so.
class CPmxFormRegistry
{
public:
    using CFactory = std::function<std::unique_ptr<CPmxDialogView>(CPmxDialog& logic, QWidget* pParent)>;

    static CPmxFormRegistry& Get();

    void Register(UINT nIDTemplate, CFactory fnFactory);
    // Registers the view class V for the logic class L.
    template <class V, class L>
    void Register(UINT nIDTemplate)
    {
        Register(nIDTemplate, [](CPmxDialog& logic, QWidget* pParent) -> std::unique_ptr<CPmxDialogView> {
            auto* pLogic = dynamic_cast<L*>(&logic);
            return pLogic != nullptr ? std::make_unique<V>(*pLogic, pParent) : nullptr;
        });
    }
    // Whether a form shows the template.
    bool HasForm(UINT nIDTemplate) const;
    // The view of the dialog's template, not yet initialized; throws CPmxFormException when no
    // form shows the template or its form is for another logic class.
    std::unique_ptr<CPmxDialogView> Create(CPmxDialog& logic, QWidget* pParent) const;

private:
    std::map<UINT, CFactory> m_factories;
};
