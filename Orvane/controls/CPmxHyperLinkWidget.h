#pragma once
#include <QLabel>
#include <functional>

class CPmxHyperLink;

// A link as the user sees it: its text in the colour its logic gives for the moment (normal,
// hover, pressed, visited), underlined, with the pointing hand and the address as tooltip. It
// takes the focus by Tab, so that Space opens it from the keyboard, and passes the mouse and
// the keys on to the logic, which decides when to open. It repaints when the logic says so.
class CPmxHyperLinkWidget : public QLabel
{
    Q_OBJECT

public:
    // The link outlives the widget (the widget is part of its dialog's view).
    CPmxHyperLinkWidget(CPmxHyperLink& link, QWidget* pParent);
    ~CPmxHyperLinkWidget() override;

protected:
    bool event(QEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void UpdateLook();
    // Runs a call into the logic the way the dialog's view runs its handlers: an exception
    // becomes a message box instead of leaving Qt's event loop.
    void Guard(const std::function<void()>& fn);

    CPmxHyperLink& m_link;
};
