/*
 * Checks that Invalidate leaves the painting to the event loop and that requests made before the
 * loop runs share one Paint call.
 */
#include "GraphicControl.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class CountedControl : public TGraphicControl {
public:
    void Paint() override
    {
        ++paints;
        Present(NewFrame());
    }
    int paints = 0;
};

TEST(GraphicControl, InvalidatePaintsOnceBackInTheEventLoop)
{
    CountedControl control;
    control.resize(40, 30); // not shown: a deferred paint comes all the same
    // The checks compare with this baseline, so paints made by construction or resizing do not
    // disturb them.
    const int before = control.paints;
    int painted = 0;
    QObject::connect(&control, &TGraphicControl::OnPainted, [&painted] { ++painted; });

    control.Invalidate();
    control.Invalidate();
    control.Invalidate();
    EXPECT_EQ(control.paints, before);
    QApplication::processEvents();
    EXPECT_EQ(control.paints, before + 1);
    EXPECT_EQ(painted, 1);

    control.Invalidate(); // a later request paints again
    QApplication::processEvents();
    EXPECT_EQ(control.paints, before + 2);
}

} // namespace
