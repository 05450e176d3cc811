#pragma once
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class CPmxWizardHeader;

// The wizard's header band: the step's picture drawn from its top-left corner over the band (a
// frame where there is none), the title and the description over it.
class CPmxWizardHeaderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CPmxWizardHeaderWidget(QWidget* pParent);

    void Show(const CPmxWizardHeader& header);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPixmap m_bitmap;
    QLabel* m_pTitle;
    QLabel* m_pDescription;
};
