#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <map>

#include "gui/base/IPmxDialogView.h"

class QComboBox;
class QIcon;
class QLabel;
class QTreeWidget;

class CPmxDialog;
class CPmxControlState;

// The thin Qt side of one dialog, step or page: a form built with layouts whose widgets are bound
// to the logic's control ids (each named "c<id>", found among this view's own controls only,
// since ids repeat in nested pages), the state copied to them after each change and the user's
// actions reported back by id. Every handler runs through Guard, so no exception leaves a Qt
// handler. An embedded view (a wizard step, a page) is a plain child widget.
class CPmxDialogView : public QDialog, public IPmxDialogView
{
    Q_OBJECT

public:
    CPmxDialogView(CPmxDialog& logic, QWidget* pParent, bool bEmbedded = false);
    ~CPmxDialogView() override;

    CPmxDialog& GetLogic() const { return m_logic; }
    // This view's widget of the id; null when it shows none.
    QWidget* FindControl(UINT nId) const;
    // The page made for the dialog, null when none was.
    CPmxDialogView* FindChildView(const CPmxDialog& dialog) const;
    // Once the form is built: its Tab order, its texts into the state (as a template gives them),
    // then the logic's OnInitDialog, then the whole state onto the widgets.
    void Initialize();
    // Runs fn; an exception becomes a message box with the program's caption.
    void Guard(const std::function<void()>& fn);

    // --- IPmxDialogView
    void OnControlChanged(UINT nId) override;
    void EndDialog(int nResult) override;
    void SetFocus(UINT nId) override;
    void SetTimer(UINT nEvent, UINT nElapseMs) override;
    void KillTimer(UINT nEvent) override;
    int DoModal(CPmxDialog& dialog) override;
    BOOL CreateChild(CPmxDialog& dialog) override;
    CString PickFolder(const CString& strTitle, const CString& strStart) override;
    CString PickFile(const CString& strTitle, const CString& strFilter, const CString& strStart, BOOL bSave) override;
    void OpenAddress(const CString& strAddress, std::function<void(int nExitCode)> fnDone) override;
    void Post(std::function<void()> fnCall) override;
    HWND GetWindowHandle() override;

protected:
    // Binds a widget of the form to a control id and reports its user actions to the logic.
    void Bind(UINT nId, QWidget* pWidget);
    // Tab moves through the widgets in this order.
    void SetTabChain(const QList<QWidget*>& chain);
    // Makes the bound combo box of the id editable: the text typed or chosen is the control's
    // text, and the box shows the control's text whichever entry is chosen.
    QComboBox* MakeEditable(UINT nId, QComboBox* pCombo);
    // Shows one control's state on its widget; views with widgets of their own extend it.
    virtual void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state);
    // The picture beside an entry of the list of the id, by the number its logic gave the entry;
    // none by default.
    virtual QIcon GetItemIcon(UINT nId, int nImage) const;
    // Where a page made by CreateChild goes; by default it stays hidden until shown.
    virtual void PlaceChild(CPmxDialogView* pChild);
    // The form's own text of a bound widget, read into the state before OnInitDialog.
    virtual void ReadFormText(UINT nId, QWidget* pWidget);

    // A text's focus leaving is told to the logic as OnKillFocus.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    void reject() override;
    void accept() override;

private:
    // CPmxLayout makes the form's controls and enlists each as it places it.
    friend class CPmxLayout;
    // Binds the widget and puts it next in the Tab order, which Initialize sets once the form is
    // whole (an editable combo box's edit, made after the box, then takes the box's place).
    void Enlist(UINT nId, QWidget* pWidget);
    void Connect(UINT nId, QWidget* pWidget);
    // The logic hears when the user leaves this text widget of the id.
    void WatchFocus(UINT nId, QWidget* pText);
    void RefreshAll();
    void RefreshTitle();
    // A list: one column, its title the control's text, a row per entry with its picture.
    void RefreshList(UINT nId, QTreeWidget& list, const CPmxControlState& state);

    CPmxDialog& m_logic;
    bool m_bEmbedded;
    bool m_bEnding = false;
    std::map<UINT, QWidget*> m_controls;
    QList<QWidget*> m_tabOrder;
    std::map<UINT, int> m_timers;
    std::map<const QObject*, UINT> m_focusWatched;
    std::map<const CPmxDialog*, CPmxDialogView*> m_children;
    // Copied into calls posted from other threads, which then find out on the GUI thread
    // whether the view still exists.
    QPointer<CPmxDialogView> m_self;
};
