/*
 * Shows that the link widget takes its look from the link logic it is built on: colour, underline,
 * cursor and tool tip. It follows both the mouse and later changes to the logic's options.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "gui/CFakeDialogView.h"
#include "gui/base/CPmxDialog.h"
#include "gui/controls/CPmxHyperLink.h"
#include "controls/CPmxHyperLinkWidget.h"
#include "CViewTestApp.h"

TEST(CPmxHyperLinkWidgetTest, ShowsTheLinksColourCursorUnderlineAndAddress)
{
    CViewTestApp::Ensure();
    CPmxDialog dialog(100, nullptr);
    CFakeDialogView view(dialog);
    dialog.SetDlgItemText(2562, u"Product page");
    CPmxHyperLink link(dialog, 2562, CPmxDeployment());
    link.SetURL(u"https://example.org/morvale");
    CPmxHyperLinkWidget widget(link, nullptr);
    // Reads the palette anew at each call, so it sees every change of colour.
    const auto TextColor = [&] { return widget.palette().color(QPalette::WindowText); };

    EXPECT_EQ(QColor(0, 0, 255), TextColor());
    EXPECT_TRUE(widget.font().underline());
    EXPECT_EQ(Qt::PointingHandCursor, widget.cursor().shape());
    EXPECT_EQ(QStringLiteral("https://example.org/morvale"), widget.toolTip());

    // Sent straight to the widget, so neither a shown window nor a real pointer is needed.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&widget, &enter);
    EXPECT_EQ(QColor(255, 0, 0), TextColor());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(QColor(0, 0, 255), TextColor());

    // The given options replace the earlier ones, so the underline goes along with the hand
    // cursor.
    link.SetOptions(CPmxHyperLink::kNoHandCursor);
    EXPECT_FALSE(widget.font().underline());
    EXPECT_NE(Qt::PointingHandCursor, widget.cursor().shape());
}
