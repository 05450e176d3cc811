/*
 * Inspects a built Qt form from outside and returns what it finds as string lists, so a test can
 * compare a whole list and see the offending entries on failure. Controls are known by the object
 * name that Name makes from their id. The mnemonic checks take the text from MnemonicText or the
 * control itself and let QKeySequence find the marked letter.
 */
#include "CDialogViewChecks.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

#include "OrvaneMessages.h"
#include "base/CPmxQtText.h"

namespace
{
// "&Next" gives "Alt+N" and a text without a marked letter gives an empty string. PortableText
// keeps the result the same in every locale.
QString MnemonicOf(const QString& strText)
{
    return QKeySequence::mnemonic(strText).toString(QKeySequence::PortableText);
}
} // namespace

QStringList CDialogViewChecks::MissingIds(QWidget& form, std::initializer_list<UINT> ids)
{
    QStringList missing;
    for (UINT nId : ids)
    {
        const QString strName = Name(nId);
        // The search covers all nested children, so an id used twice is reported just like an
        // absent one.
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
    // The focus chain is a ring through the whole window, so it ends on coming back to the form,
    // and isAncestorOf drops widgets outside it. Visibility is not tested: a hidden control that
    // is enabled and takes Tab is listed too.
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

QString CDialogViewChecks::MnemonicText(QWidget& widget)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(&widget))
        return pButton->text();
    if (auto* pGroup = qobject_cast<QGroupBox*>(&widget))
        return pGroup->title();
    // A label cannot take the focus itself; its letter moves to the buddy, so without one there is
    // nothing to reach.
    if (auto* pLabel = qobject_cast<QLabel*>(&widget); pLabel != nullptr && pLabel->buddy() != nullptr)
        return pLabel->text();
    return QString();
}

QStringList CDialogViewChecks::AllMnemonics(QWidget& form)
{
    QStringList letters;
    for (QWidget* pWidget : form.findChildren<QWidget*>())
    {
        if (const QString strLetter = MnemonicOf(MnemonicText(*pWidget)); !strLetter.isEmpty())
            letters << strLetter;
    }
    return letters;
}

QStringList CDialogViewChecks::WindowMnemonics()
{
    QStringList letters;
    // The texts come from the message table, so a changed caption changes the expected letters
    // with it. A caption without a letter leaves an empty entry.
    for (UINT nId : {OrvaneMessages::IDS_WIZARD_BACK, OrvaneMessages::IDS_WIZARD_NEXT, OrvaneMessages::IDS_WIZARD_CANCEL,
                     OrvaneMessages::IDS_WIZARD_HELP, OrvaneMessages::IDS_WIZARD_ABOUT, OrvaneMessages::IDS_WIZARD_SETTINGS,
                     OrvaneMessages::IDS_STEP_WELCOME, OrvaneMessages::IDS_STEP_SESSIONS, OrvaneMessages::IDS_STEP_SOURCE,
                     OrvaneMessages::IDS_STEP_DESTINATION, OrvaneMessages::IDS_STEP_CONFIG, OrvaneMessages::IDS_STEP_EXECUTION,
                     OrvaneMessages::IDS_STEP_SCHEDULER})
        letters << MnemonicOf(CPmxQtText::ToQt(OrvaneMessages::LoadString(nId)));
    return letters;
}

QStringList CDialogViewChecks::CutTexts(QWidget& form)
{
    QStringList cut;
    for (QWidget* pWidget : form.findChildren<QWidget*>())
    {
        // Asks whether the control would show once the form does, so the form itself may still be
        // hidden. Its layout must have run, or the widths mean nothing.
        if (!pWidget->isVisibleTo(&form))
            continue;
        auto* pLabel = qobject_cast<QLabel*>(pWidget);
        const bool bText = qobject_cast<QAbstractButton*>(pWidget) != nullptr || (pLabel != nullptr && !pLabel->wordWrap());
        if (bText && pWidget->width() < pWidget->sizeHint().width())
            cut << (pLabel != nullptr ? pLabel->text() : qobject_cast<QAbstractButton*>(pWidget)->text());
    }
    return cut;
}
