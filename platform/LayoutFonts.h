#pragma once

// The window's layout and the components ask for their faces by their Windows
// names ("MS Sans Serif", "Arial"). Liberation Sans has the same metrics, so
// the layout keeps its sizes; it is installed in their place here rather than
// left to fontconfig, which on a minimal system maps every unknown face, even
// sans-serif, to a monospace one. The application's own font becomes the
// layout's, so that menus and anything else without a font of its own match.
// Call once, at the start of every executable, after the QApplication exists.
void UseLayoutFonts();
