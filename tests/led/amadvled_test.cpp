/*
 * Exercises the lamp control on a parent panel of known colour: its defaults, how type, border,
 * Ctl3D and colours determine the frame, which setters repaint, and what it reports for switching,
 * mouse input and accessibility. Most tests change a property and compare the frame with the
 * bitmap coloured afresh, while a counter fed by the paint signal shows whether a repaint
 * happened. Setters and signals act synchronously here, so results are read right after a call
 * without running an event loop.
 */
#include "AMAdvLed.h"
#include "LedRoles.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <ostream>
#include <vector>

namespace {

QRgb Rgb(TColor color)
{
    return ColorToQColor(color).rgb();
}

// A lamp on a parent of a known colour, counting its paints.
class LedOnPanel : public testing::Test {
protected:
    // The panel gets its colour before the counter is connected, so that this first palette change
    // isn't counted and tests start with paints at 0.
    LedOnPanel()
    {
        SetPanelColor(PanelColor);
        QObject::connect(&led, &TGraphicControl::OnPainted, [this] { ++paints; });
    }

    void SetPanelColor(QRgb color)
    {
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(color));
        panel.setPalette(palette);
    }

    // The frame the lamp must show: its bitmap, body in the lamp colour,
    // outside in the panel's colour.
    QImage Expected(QRgb lamp, QRgb background) const
    {
        // The bitmap is chosen by the lamp's own ShapeName(), so this verifies the colouring but
        // not the choice of shape. Tests that care about the shape must check the name as well.
        return ColorLedShape(LoadLedShape(led.ShapeName()), QColor::fromRgb(lamp), QColor::fromRgb(background))
            .convertToFormat(led.Frame().format());
    }

    static constexpr QRgb PanelColor = qRgb(0xF0, 0xF0, 0xF0);
    QWidget panel;
    // Must stay declared after panel: the lamp needs its parent when it is built, and it has to be
    // destroyed first, or the panel would try to delete a member as its child.
    TAMAdvLed led{&panel};
    int paints = 0;
};

TEST_F(LedOnPanel, StartsAsAnUnlitRaisedRoundGreenLampOf13By13)
{
    EXPECT_EQ(led.BorderStyle(), brRaised);
    EXPECT_EQ(led.ColorOff(), clGreen);
    EXPECT_EQ(led.ColorOn(), clLime);
    EXPECT_TRUE(led.Ctl3D());
    EXPECT_FALSE(led.LedOn());
    EXPECT_EQ(led.LedType(), ltRound);
    EXPECT_EQ(led.NumSwitch(), 0);
    EXPECT_EQ(led.ShapeName(), QStringLiteral("AMRNDLED3DUP"));
    EXPECT_EQ(led.size(), QSize(13, 13));
    EXPECT_EQ(led.pos(), QPoint(0, 0));
    EXPECT_EQ(led.Frame(), Expected(Rgb(clGreen), PanelColor));
}

// The lamp of the direct tab: a red square that is gray while the input is off.
TEST_F(LedOnPanel, DirectTabLampShowsTheRaisedSquareInRedOrGray)
{
    led.SetLedType(ltSquare);
    led.SetColorOn(clRed);
    led.SetColorOff(clGray);
    ASSERT_EQ(led.ShapeName(), QStringLiteral("AMSQRLED3DUP"));

    // The lamp starts unlit, so the first pass sees the gray that SetColorOff painted, and the
    // last one proves that switching off brings it back.
    for (const bool on : {false, true, false}) {
        led.SetLedOn(on);
        const QRgb lamp = Rgb(on ? clRed : clGray);
        ASSERT_EQ(led.Frame().size(), QSize(13, 13));
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                // Compares with the drawing in RaisedSquareRows instead of Expected(), so a wrong
                // bitmap is noticed too.
                EXPECT_EQ(led.Frame().pixel(x, y), RaisedSquarePixel(x, y, lamp))
                    << (on ? "on" : "off") << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(LedOnPanel, OutsideTheShapeShowsTheParentsColourAndFollowsItsChanges)
{
    EXPECT_EQ(led.Frame().pixel(0, 0), PanelColor); // a corner outside the round lamp

    constexpr QRgb newPanelColor = qRgb(10, 20, 30);
    paints = 0;
    SetPanelColor(newPanelColor);
    // A palette change may paint more than once, so just a lower bound is checked.
    EXPECT_GE(paints, 1);
    EXPECT_EQ(led.Frame(), Expected(Rgb(clGreen), newPanelColor));
}

TEST(ColorLedShape, ReplacesSilverByTheLampAndOliveByTheBackgroundAndKeepsTheRest)
{
    // One pixel for each of the four roles is enough, because the colouring looks at colours and
    // not at positions.
    QImage shape(4, 1, QImage::Format_RGB32);
    shape.setPixel(0, 0, Olive);
    shape.setPixel(1, 0, Silver);
    shape.setPixel(2, 0, Grey);
    shape.setPixel(3, 0, White);
    const QColor lamp(255, 0, 0);
    const QColor background(1, 2, 3);

    const QImage colored = ColorLedShape(shape, lamp, background);

    EXPECT_EQ(colored.pixel(0, 0), background.rgb());
    EXPECT_EQ(colored.pixel(1, 0), lamp.rgb());
    EXPECT_EQ(colored.pixel(2, 0), Grey);
    EXPECT_EQ(colored.pixel(3, 0), White);
}

// Olive marks the outside of a shape, so a body turned olive is replaced by the panel's colour as
// well. The frame equals that of a lamp in the panel's own colour.
TEST_F(LedOnPanel, AnOliveLampColourShowsAsBackground)
{
    led.SetColorOff(clOlive);
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x)
            EXPECT_NE(led.Frame().pixel(x, y), Olive) << x << "," << y;
    }
    EXPECT_EQ(led.Frame(), Expected(PanelColor, PanelColor));
}

TEST_F(LedOnPanel, CountsEverySwitchAndReportsOnlyRealChanges)
{
    struct Report {
        TAMAdvLed* sender;
        bool ledOn;
        std::int32_t numSwitch;
    };
    std::vector<Report> reports;
    QObject::connect(&led, &TAMAdvLed::OnLedStateChanged,
                     [&](TAMAdvLed* sender, bool ledOn, std::int32_t numSwitch) {
                         reports.push_back({sender, ledOn, numSwitch});
                     });

    // Switching on and switching off each count, so the two calls report 1 and 2.
    led.SetLedOn(true);
    led.SetLedOn(false);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].sender, &led);
    EXPECT_TRUE(reports[0].ledOn);
    EXPECT_EQ(reports[0].numSwitch, 1);
    EXPECT_FALSE(reports[1].ledOn);
    EXPECT_EQ(reports[1].numSwitch, 2);
    EXPECT_EQ(led.Frame(), Expected(Rgb(clGreen), PanelColor));

    paints = 0;
    // The lamp is already off: no report, no count and no repaint. The next real change therefore
    // gets number 3.
    led.SetLedOn(false);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(led.NumSwitch(), 2);
    EXPECT_EQ(paints, 0);

    led.SetLedOn(true);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(led.NumSwitch(), 3);
    EXPECT_EQ(led.Frame(), Expected(Rgb(clLime), PanelColor));
}

TEST_F(LedOnPanel, TheStateIsAlreadyNewWhenTheChangeIsReported)
{
    bool stateSeen = false;
    // The handler runs inside SetLedOn, so it would read the old state if the lamp reported before
    // storing the new one.
    QObject::connect(&led, &TAMAdvLed::OnLedStateChanged, [&] { stateSeen = led.LedOn(); });
    led.SetLedOn(true);
    EXPECT_TRUE(stateSeen);
}

TEST_F(LedOnPanel, LampColoursRepaintEvenWhenUnchanged)
{
    // Unlike the shape setters, the colour setters paint without comparing, once per call, which
    // gives 2.
    led.SetColorOn(led.ColorOn());
    led.SetColorOff(led.ColorOff());
    EXPECT_EQ(paints, 2);

    led.SetColorOff(clBlue);
    EXPECT_EQ(led.ColorOff(), clBlue);
    EXPECT_EQ(led.Frame(), Expected(Rgb(clBlue), PanelColor));
    // Set while the lamp is unlit, this colour doesn't show until the lamp is switched on.
    led.SetColorOn(clYellow);
    led.SetLedOn(true);
    EXPECT_EQ(led.Frame(), Expected(Rgb(clYellow), PanelColor));
}

TEST_F(LedOnPanel, ShapeSettersRepaintOnlyOnChange)
{
    // Each setter is handed the value it already has, so none of them may repaint.
    led.SetLedType(led.LedType());
    led.SetBorderStyle(led.BorderStyle());
    led.SetCtl3D(led.Ctl3D());
    EXPECT_EQ(paints, 0);

    led.SetLedType(ltTriangleUp);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(led.ShapeName(), QStringLiteral("AMTRILEDUP3DUP"));
    EXPECT_EQ(led.Frame(), Expected(Rgb(clGreen), PanelColor));
}

// Border style and Ctl3D keep each other consistent, so that only the four
// variants of a shape ever show.
struct CouplingCase {
    const char* name;
    // When set, the test first turns Ctl3D off, which also moves the border from raised to
    // default.
    bool startFlat;
    // The step under test. Lambdas without captures convert to this plain function pointer.
    void (*change)(TAMAdvLed&);
    TBorder border;
    bool ctl3D;
    const char* shape;
};

void PrintTo(const CouplingCase& c, std::ostream* os)
{
    *os << c.name;
}

// LedOnPanel already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base and make the fixture
// ambiguous.
class LedVariantCoupling : public LedOnPanel, public testing::WithParamInterface<CouplingCase> {};

TEST_P(LedVariantCoupling, ChangeLeadsToVariant)
{
    const CouplingCase& c = GetParam();
    if (c.startFlat)
        led.SetCtl3D(false);
    c.change(led);
    EXPECT_EQ(led.BorderStyle(), c.border);
    EXPECT_EQ(led.Ctl3D(), c.ctl3D);
    EXPECT_EQ(led.ShapeName(), QLatin1String(c.shape));
    EXPECT_EQ(led.Frame(), Expected(Rgb(clGreen), PanelColor));
}

// Going flat forgets the raised border: raised, then Ctl3D off, gives the default border and FLAT,
// and Ctl3D on again leads to the plain AMRNDLED, not back to 3DUP. Choosing raised or lowered on
// a flat lamp turns Ctl3D on, whereas choosing the default border, which a flat lamp already has,
// leaves it flat.
INSTANTIATE_TEST_SUITE_P(
    Cases, LedVariantCoupling,
    testing::Values(
        CouplingCase{"Ctl3DOffMakesRaisedFlat", false, [](TAMAdvLed& l) { l.SetCtl3D(false); },
                     brDefault, false, "AMRNDLEDFLAT"},
        CouplingCase{"LoweredTurnsFlatBack3D", true, [](TAMAdvLed& l) { l.SetBorderStyle(brLowered); },
                     brLowered, true, "AMRNDLED3DDWN"},
        CouplingCase{"RaisedTurnsFlatBack3D", true, [](TAMAdvLed& l) { l.SetBorderStyle(brRaised); },
                     brRaised, true, "AMRNDLED3DUP"},
        CouplingCase{"Ctl3DOnMakesFlatPlain", true, [](TAMAdvLed& l) { l.SetCtl3D(true); },
                     brDefault, true, "AMRNDLED"},
        CouplingCase{"DefaultBorderIsPlain", false, [](TAMAdvLed& l) { l.SetBorderStyle(brDefault); },
                     brDefault, true, "AMRNDLED"},
        CouplingCase{"DefaultBorderKeepsFlat", true, [](TAMAdvLed& l) { l.SetBorderStyle(brDefault); },
                     brDefault, false, "AMRNDLEDFLAT"},
        CouplingCase{"ShapeKeepsVariant", true, [](TAMAdvLed& l) { l.SetLedType(ltPentagon); },
                     brDefault, false, "AMPNTLEDFLAT"}),
    [](const testing::TestParamInfo<CouplingCase>& info) { return std::string(info.param.name); });

TEST_F(LedOnPanel, StaysAt13By13WhateverSizeTheLayoutGives)
{
    // The position is accepted and the size is not. The resize below asks for less width and more
    // height, so both directions are covered.
    led.setGeometry(384, 10, 30, 30);
    EXPECT_EQ(led.geometry(), QRect(384, 10, 13, 13));
    led.resize(5, 40);
    EXPECT_EQ(led.size(), QSize(13, 13));

    panel.show();
    EXPECT_EQ(led.size(), QSize(13, 13));
    EXPECT_EQ(led.grab().toImage().convertToFormat(led.Frame().format()), led.Frame());
}

TEST_F(LedOnPanel, ReportsMouseButtonsAndALeftClickReleasedOnTheLamp)
{
    struct Press {
        Qt::MouseButton button;
        int x;
        int y;
    };
    std::vector<Press> downs;
    std::vector<Press> ups;
    int clicks = 0;
    QObject::connect(&led, &TAMAdvLed::OnMouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        downs.push_back({b, x, y});
    });
    QObject::connect(&led, &TAMAdvLed::OnMouseUp, [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        ups.push_back({b, x, y});
    });
    QObject::connect(&led, &TAMAdvLed::OnClick, [&] { ++clicks; });

    const auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint at) {
        // Qt expects the buttons held after the event: a press includes its own button, a release
        // of the single button leaves none.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, at, led.mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers at once, so the handlers have run when it returns, even though the
        // panel isn't shown.
        QCoreApplication::sendEvent(&led, &event);
    };

    send(QEvent::MouseButtonPress, Qt::LeftButton, {3, 4});
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {5, 6});
    EXPECT_EQ(clicks, 1);

    send(QEvent::MouseButtonPress, Qt::LeftButton, {3, 4});
    // Column 20 lies outside the 13 pixel wide lamp. The release is still reported with its
    // position, but it makes no click.
    send(QEvent::MouseButtonRelease, Qt::LeftButton, {20, 6}); // dragged off the lamp
    send(QEvent::MouseButtonPress, Qt::RightButton, {3, 4});
    send(QEvent::MouseButtonRelease, Qt::RightButton, {3, 4});
    EXPECT_EQ(clicks, 1);

    // All three presses and releases are reported, including the one dragged off and the right
    // button's. The counts are asserted first because the checks below index into the lists.
    ASSERT_EQ(downs.size(), 3u);
    ASSERT_EQ(ups.size(), 3u);
    EXPECT_EQ(downs[0].button, Qt::LeftButton);
    EXPECT_EQ(downs[0].x, 3);
    EXPECT_EQ(downs[0].y, 4);
    EXPECT_EQ(ups[0].x, 5);
    EXPECT_EQ(ups[0].y, 6);
    EXPECT_EQ(ups[1].x, 20);
    EXPECT_EQ(downs[2].button, Qt::RightButton);
    EXPECT_EQ(ups[2].button, Qt::RightButton);
}

} // namespace

namespace {

// To a screen reader the lamp is a check box that only shows: checked while lit.
TEST(LedAccessible, IsCheckedWhileLit)
{
    QWidget panel;
    TAMAdvLed led(&panel);
    // Qt owns the interface, so the test doesn't delete it. It is fetched once and must follow the
    // lamp's state through the later switches.
    QAccessibleInterface* lamp = QAccessible::queryAccessibleInterface(&led);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->role(), QAccessible::CheckBox);
    EXPECT_TRUE(lamp->state().readOnly);
    EXPECT_TRUE(lamp->state().checkable);
    EXPECT_FALSE(lamp->state().checked);

    led.SetLedOn(true);
    EXPECT_TRUE(lamp->state().checked);
    led.SetLedOn(false);
    EXPECT_FALSE(lamp->state().checked);
}

} // namespace
