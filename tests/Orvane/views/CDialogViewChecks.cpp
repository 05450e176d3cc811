#include "CDialogViewChecks.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QWidget>

QStringList CDialogViewChecks::MissingIds(QWidget& form, std::initializer_list<UINT> ids)
{
    QStringList missing;
    for (UINT nId : ids)
    {
        const QString strName = Name(nId);
        if (form.findChildren<QWidget*>(strName).size() != 1)
            missing << strName;
    }
    return missing;
}

QString CDialogViewChecks::Name(UINT nId)
{
    return QStringLiteral("c%1").arg(nId);
}

QStringList CDialogViewChecks::Names(std::initializer_list<UINT> ids)
{
    QStringList names;
    for (UINT nId : ids)
        names << Name(nId);
    return names;
}

QStringList CDialogViewChecks::TabOrder(QWidget& form)
{
    QStringList order;
    QWidget* pFirst = nullptr;
    for (QWidget* pWidget = form.nextInFocusChain(); pWidget != &form; pWidget = pWidget->nextInFocusChain())
    {
        // Tab passes over a widget whose focus goes to another (an editable combo box's edit).
        if (!(pWidget->focusPolicy() & Qt::TabFocus) || !pWidget->isEnabled() || !form.isAncestorOf(pWidget) ||
            pWidget->focusProxy() != nullptr)
            continue;
        if (pWidget == pFirst)
            break;
        if (pFirst == nullptr)
            pFirst = pWidget;
        order << pWidget->objectName();
    }
    return order;
}

QStringList CDialogViewChecks::Mnemonics(QWidget& form)
{
    QStringList letters;
    for (QAbstractButton* pButton : form.findChildren<QAbstractButton*>())
        letters << QKeySequence::mnemonic(pButton->text()).toString(QKeySequence::PortableText);
    return letters;
}
