#pragma once
#include <QAbstractButton>

class CPmxPicHoverButton;

// A button drawn as the picture its logic names for the moment (":/<number>.png": normal,
// hover, or pressed while held down), at the logic's size, with its text, if any, drawn over
// it. It stays a real button: Tab reaches it, Space presses it, its "&" mnemonic works. A
// missing picture leaves it blank.
class CPmxPicHoverButtonWidget : public QAbstractButton
{
    Q_OBJECT

public:
    // The logic outlives the widget (the widget is part of its dialog's view).
    CPmxPicHoverButtonWidget(CPmxPicHoverButton& logic, QWidget* pParent);
    ~CPmxPicHoverButtonWidget() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    void UpdateLook();

    CPmxPicHoverButton& m_logic;
};
