/*
 * Ties a CPmxColorStatic to its widget and checks that each SetTextFont on the logic shows in the
 * widget's font and palette without another call. A face the system doesn't have is replaced by
 * the generic sans-serif family, while DejaVu Sans keeps its name.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "gui/controls/CPmxColorStatic.h"
#include "controls/CPmxColorStaticWidget.h"
#include "CViewTestApp.h"

TEST(CPmxColorStaticWidgetTest, TakesTheLogicsLookAndASansFaceForAMissingOne)
{
    CViewTestApp::Ensure();
    CPmxColorStatic logic(2551);
    CPmxColorStaticWidget widget(logic, nullptr);
    widget.setAlignment(Qt::AlignRight);
    EXPECT_EQ(CPmxColorStatic::kDefaultHeight, widget.font().pixelSize());
    EXPECT_EQ(QColor(0, 0, 0), widget.palette().color(QPalette::WindowText));

    // Weight 700 has to arrive as QFont::Bold, and 400 further down as QFont::Normal.
    logic.SetTextFont(u"No Such Face Anywhere", 20, RGB(1, 2, 3), 700);
    EXPECT_EQ(20, widget.font().pixelSize());
    EXPECT_EQ(QFont::Bold, widget.font().weight());
    EXPECT_EQ(QColor(1, 2, 3), widget.palette().color(QPalette::WindowText));
    // QFontInfo names the family Qt really draws with, whereas font().families() gives the one
    // requested.
    const QString strShown = QFontInfo(widget.font()).family();
    EXPECT_TRUE(QFontDatabase::hasFamily(strShown)) << strShown.toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("sans-serif")}, widget.font().families());
    // Set before the font changed, so the new font must leave the alignment alone.
    EXPECT_TRUE(widget.alignment() & Qt::AlignRight);
    EXPECT_TRUE(widget.wordWrap());

    logic.SetTextFont(u"DejaVu Sans", 12, RGB(0, 0, 0), 400);
    EXPECT_EQ(QStringList{QStringLiteral("DejaVu Sans")}, widget.font().families());
    EXPECT_EQ(QFont::Normal, widget.font().weight());
}
