/*
 * Lays out a notice with two captioned versions in a grid, a text box for the news and a bottom
 * row with a link and a button. The version labels and the news box are created empty here and
 * known to the logic by their ids.
 */
#include "CPmxVersionNewsView.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/CPmxHyperLinkWidget.h"
#include "base/CPmxLayout.h"
#include "base/CPmxPlainLabel.h"
#include "gui/dialogs/CPmxVersionNews.h"

CPmxVersionNewsView::CPmxVersionNewsView(CPmxVersionNews& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("New version"));
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    form.Place(new CPmxPlainLabel(QStringLiteral("A newer version of this program is available."), this));
    CPmxLayout versions = form.AddGrid();
    versions.GetGrid()->setHorizontalSpacing(12);
    versions.At<CPmxPlainLabel>({0, 0}, CPmxVersionNews::IDC_LATEST_CAPTION, QStringLiteral("Latest version:"));
    versions.At<CPmxPlainLabel>({0, 1}, CPmxVersionNews::IDC_LATEST_VERSION);
    versions.At<CPmxPlainLabel>({1, 0}, CPmxVersionNews::IDC_CURRENT_CAPTION, QStringLiteral("This version:"));
    versions.At<CPmxPlainLabel>({1, 1}, CPmxVersionNews::IDC_CURRENT_VERSION);
    versions.GetGrid()->setColumnStretch(1, 1);
    form.AddSpacing(4);
    auto* pNewsCaption = form.Add<QLabel>(CPmxVersionNews::IDC_NEWS_CAPTION, QStringLiteral("&What is new:"));
    // The stretch of 1 gives the news box the extra height when the window grows.
    auto* pNews = form.AddPlaced<QPlainTextEdit>({1}, CPmxVersionNews::IDC_NEWS);
    pNews->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab would otherwise be kept by the text box, and the keyboard could not move on to the link
    // and Close.
    pNews->setTabChangesFocus(true);
    const QFontMetrics metrics(pNews->font());
    // Room for about 76 characters by 8 lines: a font averaging 7 by 16 pixels gives 532 by 128.
    pNews->setMinimumSize(metrics.averageCharWidth() * 76, metrics.lineSpacing() * 8);
    // Makes Alt+W on the caption move the focus to the news box, which a label cannot take itself.
    pNewsCaption->setBuddy(pNews);
    CPmxLayout bottom = form.AddRow();
    bottom.AddPlaced<CPmxHyperLinkWidget>({0, Qt::AlignVCenter}, CPmxVersionNews::IDC_READ_MORE, logic.GetReadMoreLink());
    bottom.AddStretch(1);
    bottom.Add<QPushButton>(IDOK, QStringLiteral("&Close"));
}
