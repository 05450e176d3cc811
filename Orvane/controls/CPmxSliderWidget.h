#pragma once
#include <QSlider>

// A horizontal slider whose position counts only when the user has settled it: Applied comes once
// at the release of a drag (the handle or a jump to the click) and once after each move by a key
// (arrows, Page Up/Down, Home/End), a click beside the handle or the wheel, never during a drag.
// What the slider shows is then always a value its logic has taken, and a drag across the range
// does not make the logic store every value it passes.
class CPmxSliderWidget : public QSlider
{
    Q_OBJECT

public:
    explicit CPmxSliderWidget(QWidget* pParent);

signals:
    void Applied(int nPosition);

private:
    void OnAction(int nAction);
    void OnValueChanged(int nValue);

    // Set by a move that is not a drag, taken by the change of value that follows it.
    bool m_bMovePending = false;
};
