#pragma once
#include <QPixmap>

#include "base/CPmxDialogView.h"

class CPelmixAbout;

// The about box's window: the about picture at its own size (650 x 380) as the background,
// the product's name and version in its header band, the maker's links and the legal notice
// below, OK at the bottom right.
class CPelmixAboutView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPelmixAboutView(CPelmixAbout& logic, QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPixmap m_background;
};
