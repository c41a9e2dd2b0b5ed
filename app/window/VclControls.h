#pragma once

class QBoxLayout;
class QFrame;
class QWidget;

// Small helpers that give Qt widgets the placement rules of the window's
// layout tables: fixed places in pixels, and panels that stack their aligned
// children (top, client, bottom).
enum class Bevel { None, Lowered };

// A panel whose aligned children are stacked top to bottom by the returned layout.
QFrame* CreatePanel(QWidget* parent, const char* name, Bevel bevel);
QBoxLayout* AlignedLayout(QWidget* container);

// Names the widget and puts it at left, top with the given size.
void Place(QWidget* widget, const char* name, int left, int top, int width, int height);
