/*
 * Checks the warning pane by what it really paints. SetElement() on the logic chooses the message,
 * and the widget over it is then read without any further call. The pane is grabbed into an image,
 * whose pixels are compared with the picture resource and counted against the background inside
 * the rectangles the widget reports.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "base/CPmxQtText.h"
#include "gui/config/CPmxWarning.h"
#include "controls/CPmxWarningWidget.h"
#include "CViewTestApp.h"
#include "OrvaneMessages.h"

namespace
{
// Numbers as SetElement() takes them: the first two are the type of the element itself, the last
// two the types of its children.
constexpr int kField = 5;
constexpr int kTable = 3;
constexpr int kFields = 4;
constexpr int kIndexes = 6;

// The opaque pixels of the picture, drawn where the widget says it draws it.
int CountPictureMismatches(const QImage& shown, const QRect& at, const QString& strPicture)
{
    const QImage picture = QImage(strPicture).convertToFormat(QImage::Format_ARGB32);
    // A missing resource loads as a null image of size 0 by 0. The loops below would then run zero
    // times and report no mismatch, so this check is the one that catches it.
    EXPECT_EQ(QSize(16, 16), picture.size()) << strPicture.toStdString();
    int nMismatches = 0;
    for (int y = 0; y < picture.height(); ++y)
    {
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor expected = picture.pixelColor(x, y);
            // Partly transparent pixels are blended with the pane's background when drawn, so
            // their colour cannot be compared with the file's.
            if (expected.alpha() == 255 && shown.pixelColor(at.left() + x, at.top() + y).rgb() != expected.rgb())
                ++nMismatches;
        }
    }
    return nMismatches;
}

// Pixels in the text's place that are not the pane's background.
int CountInk(const QImage& shown, const QRect& textRect, const QColor& background)
{
    int nInk = 0;
    // QRect's bottom() and right() are the last row and column inside: top 0 with height 16 gives
    // bottom 15, hence <= in both loops.
    for (int y = textRect.top(); y <= textRect.bottom(); ++y)
    {
        for (int x = textRect.left(); x <= textRect.right(); ++x)
        {
            if (shown.pixelColor(x, y).rgb() != background.rgb())
                ++nInk;
        }
    }
    return nInk;
}

// The pane shows each severity's own picture and its one line of text, whole in its hint.
TEST(CPmxWarningWidgetTest, ShowsTheSeveritysPictureAndTheText)
{
    CViewTestApp::Ensure();
    const struct
    {
        int nCode;
        int nType;
        std::vector<CPmxWarning::Child> children;
        CString strText;
        const char* pszPicture;
    } kCases[] = {
        {0, kField, {}, OrvaneMessages::LoadString(5209), ":/6253.png"},
        {62, kField, {}, u"Unsupported data type.", ":/6254.png"},
        {102, kTable, {{kFields, 102}, {kIndexes, 102}}, OrvaneMessages::LoadString(5258), ":/6252.png"},
    };
    // One widget serves all the cases, so each later case also shows that the picture and text of
    // the one before are replaced.
    CPmxWarning logic;
    CPmxWarningWidget widget(logic, nullptr);
    for (const auto& test : kCases)
    {
        logic.SetElement(test.nCode, test.nType, test.children);
        const QString strText = CPmxQtText::ToQt(test.strText);
        EXPECT_EQ(strText, widget.accessibleName()) << test.nCode;
        EXPECT_EQ(strText, widget.toolTip()) << test.nCode;
        // The 16 is the picture's width: the hint must hold picture and text side by side on one
        // line.
        EXPECT_GE(widget.sizeHint().width(), widget.fontMetrics().horizontalAdvance(strText) + 16) << test.nCode;
        EXPECT_GE(widget.sizeHint().height(), widget.fontMetrics().height()) << test.nCode;

        widget.resize(600, widget.sizeHint().height());
        const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The rectangles are in widget coordinates and are used below as pixel positions, which
        // holds only while the image has one pixel per unit.
        ASSERT_EQ(widget.size(), shown.size());
        EXPECT_EQ(0, CountPictureMismatches(shown, widget.GetPictureRect(), QString::fromLatin1(test.pszPicture)))
            << test.nCode;
        // A lower bound rather than an exact count, as the glyphs' pixels depend on the font in
        // use.
        EXPECT_GT(CountInk(shown, widget.GetTextRect(), widget.palette().color(QPalette::Base)), 20) << test.nCode;
        EXPECT_FALSE(widget.GetPictureRect().intersects(widget.GetTextRect())) << test.nCode;
    }
}

// A message longer than the pane is wide wraps onto the second line the pane keeps room for,
// so no word is cut.
TEST(CPmxWarningWidgetTest, AMessageWiderThanThePaneWrapsOntoASecondLine)
{
    CViewTestApp::Ensure();
    CPmxWarning logic;
    CPmxWarningWidget widget(logic, nullptr);
    logic.SetElement(107, kField, {});
    ASSERT_FALSE(widget.accessibleName().isEmpty());
    EXPECT_GE(widget.sizeHint().height(), 2 * widget.fontMetrics().height());

    // Two thirds of the hinted width, so a hint of 300 gives 200. The height stays as hinted, so
    // both lines have to fit in the room the hint promised.
    widget.resize(widget.sizeHint().width() * 2 / 3, widget.sizeHint().height());
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor background = widget.palette().color(QPalette::Base);
    // Each half of the text's place holds a line.
    QRect upper = widget.GetTextRect();
    // With top 0 and bottom 39 the centre is row 19: the upper half takes rows 0 to 18, the lower
    // one 20 to 39, and the middle row counts for neither.
    upper.setBottom(upper.center().y() - 1);
    QRect lower = widget.GetTextRect();
    lower.setTop(lower.center().y() + 1);
    EXPECT_GT(CountInk(shown, upper, background), 20);
    EXPECT_GT(CountInk(shown, lower, background), 20);
}

// The three pictures tell the severities apart.
TEST(CPmxWarningWidgetTest, EachSeverityHasAPictureOfItsOwn)
{
    CViewTestApp::Ensure();
    const QImage none(QStringLiteral(":/6253.png"));
    const QImage error(QStringLiteral(":/6254.png"));
    const QImage warning(QStringLiteral(":/6252.png"));
    // Checked first, because a null image differs from a loaded one and would pass the comparisons
    // below.
    for (const QImage* pImage : {&none, &error, &warning})
        EXPECT_FALSE(pImage->isNull());
    // QImage compares contents, so two resources holding the same picture under different names
    // would fail.
    EXPECT_NE(none, error);
    EXPECT_NE(none, warning);
    EXPECT_NE(error, warning);
}
} // namespace
