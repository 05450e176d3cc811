#pragma once
#include <QLabel>

class CPmxColorStatic;

// A text in the colour, face, pixel height and weight its logic holds, on a transparent
// background (the dialog's picture shows through), wrapped at word boundaries, keeping the
// alignment the form gave it. A face the system lacks gives way to its sans-serif face at the
// same pixel height, since the height is what the form's layout was made for.
class CPmxColorStaticWidget : public QLabel
{
    Q_OBJECT

public:
    // The logic outlives the widget (the widget is part of its dialog's view).
    CPmxColorStaticWidget(CPmxColorStatic& logic, QWidget* pParent);
    ~CPmxColorStaticWidget() override;

protected:
    // The font is the logic's alone: a font set from outside (the view's bold state) is put back.
    void changeEvent(QEvent* pEvent) override;

private:
    QFont GetLogicFont() const;
    void UpdateLook();

    CPmxColorStatic& m_logic;
};
