/*
 * Builds framed panels, gapless vertical layouts and widgets at fixed places, handing each new
 * object to a Qt parent.
 */
#include "VclControls.h"

#include <QFrame>
#include <QVBoxLayout>

QFrame* CreatePanel(QWidget* parent, const char* name, Bevel bevel)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    if (bevel == Bevel::Lowered) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
    }
    return panel;
}

// The constructor installs the layout on the container, which then owns it; the container must not
// have a layout yet.
QBoxLayout* AlignedLayout(QWidget* container)
{
    // A panel's bevel is already outside its contents, so no margins here.
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void Place(QWidget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
}
