#pragma once
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "PlatformTypes.h"

class QWidget;

// Checks every form's test makes the same way: its controls found by id within the form, the
// Tab order of its focusable controls, and its mnemonics.
class CDialogViewChecks
{
public:
    // The ids that the form does not show exactly once (by the object name "c<id>").
    static QStringList MissingIds(QWidget& form, std::initializer_list<UINT> ids);
    // The object name of the control of the id ("c<id>"), as TabOrder gives it and findChild takes it.
    static QString Name(UINT nId);
    static QStringList Names(std::initializer_list<UINT> ids);
    // The object names of the controls Tab visits, in order, from the form's first one.
    static QStringList TabOrder(QWidget& form);
    // The mnemonic letter of every button and check box, as Alt+letter reaches them; a control
    // without one gives an empty entry.
    static QStringList Mnemonics(QWidget& form);
    // The mnemonic letter of everything Alt reaches in the form: buttons, check boxes, group
    // titles and labels with a buddy; controls without one are left out.
    static QStringList AllMnemonics(QWidget& form);
    // The text whose marked letter moves to the widget: a button's, a group's title, or a label's
    // that has a buddy; empty for any other widget.
    static QString MnemonicText(QWidget& widget);
    // The letters the main window shows beside a step's page (its buttons and the steps' names
    // down its side), which the page may not take. Commit and Stop show on the last step only.
    static QStringList WindowMnemonics();
    // The controls shown narrower than their text wants (a label that wraps excepted), by
    // object name or text.
    static QStringList CutTexts(QWidget& form);
};
