#pragma once
#include <QFrame>

class CPmxWarning;

// The warnings pane as the user sees it: a framed line on the theme's base colour with the
// severity's 16-pixel picture (no problem, error, warning) at its left and the message on one
// line beside it. A message longer than the pane is wide wraps onto a second line, which the
// pane always keeps room for (so it does not jump as the selection moves, and no word is cut);
// the whole text is also the tooltip and the accessible name. It repaints when its logic says so.
class CPmxWarningWidget : public QFrame
{
    Q_OBJECT

public:
    // The pane's logic outlives the widget (the widget is part of its step's view).
    CPmxWarningWidget(CPmxWarning& logic, QWidget* pParent);
    ~CPmxWarningWidget() override;

    // The resource of a severity's picture.
    static QString GetPicturePath(unsigned nSeverity);
    // Where the picture is drawn, in the widget's coordinates.
    QRect GetPictureRect() const;
    // Where the text is drawn.
    QRect GetTextRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void UpdateText();

    CPmxWarning& m_logic;
};
