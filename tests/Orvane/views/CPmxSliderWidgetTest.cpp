/*
 * Checks when the slider tells its dialog logic about a move: once for each finished action of the
 * user, and not at all during a drag or when the logic itself sets the position. A recording logic
 * notes the position it reads at each command and then rounds it down, so the tests see both what
 * was reported and what the slider shows afterwards. The fixture binds the slider through the
 * view, sets range, steps and position through the logic, and shows the form so that mouse events
 * meet a handle with a real place.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "base/CPmxDialogView.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxSliderWidget.h"
#include "gui/base/CPmxDialog.h"
#include "CViewTestApp.h"

namespace
{
constexpr UINT IDC_SLIDER_CHUNK = 2916;
constexpr int kSliderStep = 10000;

// A logic that takes a position as the chunk dialogs do: it keeps each command with the position
// it read, and moves the position down to a whole step, which the slider then shows.
class CSliderRecordingLogic : public CPmxDialog
{
public:
    CSliderRecordingLogic() : CPmxDialog(1600, nullptr) {}

    void OnCommand(UINT nId) override
    {
        // Noted before the rounding, so the list holds what the slider reported and not what the
        // logic made of it.
        m_positions.push_back(GetPos(nId));
        // Integer division drops the rest: 523456 / 10000 * 10000 gives 520000. This relies on
        // SetPos sending no command, or the handler would call itself again.
        SetPos(nId, GetPos(nId) / kSliderStep * kSliderStep);
    }

    std::vector<int> m_positions;
};

// The slider with the handle's place, which the style alone knows.
class CSliderProbe : public CPmxSliderWidget
{
public:
    using CPmxSliderWidget::CPmxSliderWidget;

    // Depends on the slider's present value and size, so it has to be asked after the form is laid
    // out and again after each move. The style option can only be filled from within the class,
    // hence the derived probe.
    QPoint HandleCentre() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).center();
    }
};

class CSliderFormView : public CPmxDialogView
{
public:
    explicit CSliderFormView(CPmxDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        auto* pLayout = new QVBoxLayout(this);
        CPmxLayout form(*this, pLayout);
        // Adds the probe in place of the plain slider, which is what makes the cast in Slider()
        // valid.
        form.Add<CSliderProbe>(IDC_SLIDER_CHUNK);
    }
};

class CSliderFixture : public ::testing::Test
{
protected:
    CSliderFixture()
    {
        CViewTestApp::Ensure();
        m_pView = std::make_unique<CSliderFormView>(m_logic);
        m_pView->Initialize();
        // Set after the view is initialised, so these values reach a slider that is already bound.
        m_logic.SetRange(IDC_SLIDER_CHUNK, 40000, 1000000);
        m_logic.SetLineSize(IDC_SLIDER_CHUNK, kSliderStep);
        m_logic.SetPageSize(IDC_SLIDER_CHUNK, 5 * kSliderStep);
        m_logic.SetPos(IDC_SLIDER_CHUNK, 500000);
        // A fixed width keeps the pixel moves meaningful: a range of 960000 over at most 400
        // pixels is 2400 or more for each pixel, so a move of 20 pixels is well over one step.
        m_pView->resize(400, m_pView->sizeHint().height());
        m_pView->show();
    }

    CSliderProbe* Slider() const { return static_cast<CSliderProbe*>(m_pView->FindControl(IDC_SLIDER_CHUNK)); }

    // The third argument is the button that changed, the fourth those held after the event. A move
    // therefore has no button but the left one held, and a release has the left button but none
    // held.
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        CSliderProbe* pSlider = Slider();
        QMouseEvent event(type, QPointF(at), QPointF(pSlider->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(pSlider, &event);
    }

    CSliderRecordingLogic m_logic;
    std::unique_ptr<CSliderFormView> m_pView;
};

// The expected list holds every position reported for one key; an empty list means that no command
// came.
struct CSliderKeyCase
{
    int nStart;
    Qt::Key key;
    std::vector<int> expected;
};

class CPmxSliderWidgetKeyTest : public CSliderFixture, public ::testing::WithParamInterface<CSliderKeyCase>
{
};

TEST_P(CPmxSliderWidgetKeyTest, EachKeyMoveAppliesOnceWithTheNewPosition)
{
    const CSliderKeyCase& c = GetParam();
    // Setting the start is not recorded, so the list holds the key's effect alone. Starts and
    // targets are whole steps, which the rounding leaves as they are.
    m_logic.SetPos(IDC_SLIDER_CHUNK, c.nStart);
    Slider()->setFocus();
    QTest::keyClick(Slider(), c.key);
    EXPECT_EQ(m_logic.m_positions, c.expected);
    EXPECT_EQ(Slider()->value(), m_logic.GetPos(IDC_SLIDER_CHUNK));
}

INSTANTIATE_TEST_SUITE_P(
    ArrowsPagesHomeEnd, CPmxSliderWidgetKeyTest,
    ::testing::Values(CSliderKeyCase{500000, Qt::Key_Right, {510000}}, CSliderKeyCase{500000, Qt::Key_Left, {490000}},
                      CSliderKeyCase{500000, Qt::Key_Up, {510000}}, CSliderKeyCase{500000, Qt::Key_Down, {490000}},
                      CSliderKeyCase{500000, Qt::Key_PageUp, {550000}}, CSliderKeyCase{500000, Qt::Key_PageDown, {450000}},
                      CSliderKeyCase{500000, Qt::Key_Home, {40000}}, CSliderKeyCase{500000, Qt::Key_End, {1000000}},
                      // A key that cannot move the slider applies nothing.
                      CSliderKeyCase{1000000, Qt::Key_End, {}}, CSliderKeyCase{40000, Qt::Key_Left, {}}));

class CPmxSliderWidgetTest : public CSliderFixture
{
};

TEST_F(CPmxSliderWidgetTest, ADragAppliesOnceAtTheReleaseAndNeverOnTheWay)
{
    CSliderProbe* pSlider = Slider();
    const QPoint start = pSlider->HandleCentre();
    SendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // If the press missed the handle, the moves below would drag nothing.
    ASSERT_TRUE(pSlider->isSliderDown());
    for (int nDx : {20, 45, 70, 95})
        SendMouse(QEvent::MouseMove, start + QPoint(nDx, 0), Qt::NoButton, Qt::LeftButton);
    // The handle followed the mouse, and the logic was told nothing.
    const int nReleasedAt = pSlider->value();
    EXPECT_GT(nReleasedAt, 500000);
    EXPECT_TRUE(m_logic.m_positions.empty());
    EXPECT_EQ(m_logic.GetPos(IDC_SLIDER_CHUNK), 500000);

    // Released where the last move ended, so the position noted above is still the one reported.
    SendMouse(QEvent::MouseButtonRelease, start + QPoint(95, 0), Qt::LeftButton, Qt::NoButton);
    // One event, reading the position where the drag ended; the slider then shows what the
    // logic took of it.
    EXPECT_EQ(m_logic.m_positions, std::vector<int>{nReleasedAt});
    // A drag that ended at 734567, say, would be shown at 730000.
    EXPECT_EQ(pSlider->value(), nReleasedAt / kSliderStep * kSliderStep);
    EXPECT_EQ(m_logic.GetPos(IDC_SLIDER_CHUNK), pSlider->value());
}

TEST_F(CPmxSliderWidgetTest, AReleaseWithoutAMoveStillAppliesOnce)
{
    const QPoint at = Slider()->HandleCentre();
    SendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The value did not change between press and release, so the command has to come from the
    // release itself.
    EXPECT_EQ(m_logic.m_positions, std::vector<int>{500000});
}

TEST_F(CPmxSliderWidgetTest, AClickBesideTheHandleAppliesOnce)
{
    CSliderProbe* pSlider = Slider();
    // Three pixels from the right end, far from a handle near the middle. Whether the slider jumps
    // there or moves by a page is up to the style, so only the direction and the single command
    // are checked.
    const QPoint beside(pSlider->width() - 3, pSlider->HandleCentre().y());
    SendMouse(QEvent::MouseButtonPress, beside, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, beside, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(m_logic.m_positions.size(), 1U);
    EXPECT_GT(m_logic.m_positions[0], 500000);
    EXPECT_EQ(pSlider->value(), m_logic.GetPos(IDC_SLIDER_CHUNK));
}

TEST_F(CPmxSliderWidgetTest, AWheelTurnAppliesOnce)
{
    CSliderProbe* pSlider = Slider();
    const QPoint at = pSlider->HandleCentre();
    // An angle of 120 is one notch of a common wheel. How far that moves the slider depends on the
    // system's scroll setting, so only a change is expected.
    QWheelEvent wheel(QPointF(at), QPointF(pSlider->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pSlider, &wheel);
    ASSERT_EQ(m_logic.m_positions.size(), 1U);
    EXPECT_NE(m_logic.m_positions[0], 500000);
    EXPECT_EQ(pSlider->value(), m_logic.GetPos(IDC_SLIDER_CHUNK));
}

TEST_F(CPmxSliderWidgetTest, TheLogicsRangeStepsAndPositionShowWithoutAnEvent)
{
    CSliderProbe* pSlider = Slider();
    EXPECT_EQ(pSlider->minimum(), 40000);
    EXPECT_EQ(pSlider->maximum(), 1000000);
    EXPECT_EQ(pSlider->singleStep(), kSliderStep);
    EXPECT_EQ(pSlider->pageStep(), 5 * kSliderStep);
    EXPECT_EQ(pSlider->value(), 500000);
    // A position outside the range shows at the nearer end, and the logic keeps what it set.
    m_logic.SetPos(IDC_SLIDER_CHUNK, 2000000);
    EXPECT_EQ(pSlider->value(), 1000000);
    m_logic.SetPos(IDC_SLIDER_CHUNK, 20000);
    EXPECT_EQ(pSlider->value(), 40000);
    EXPECT_EQ(m_logic.GetPos(IDC_SLIDER_CHUNK), 20000);
    // None of the logic's own changes came back as a command, not even those cut to the range.
    EXPECT_TRUE(m_logic.m_positions.empty());
}
} // namespace
