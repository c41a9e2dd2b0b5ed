/*
 * Maps the two Windows faces to the substitute, then sets the application font.
 */
#include "LayoutFonts.h"

#include <QApplication>
#include <QFont>

namespace {

const char* const MetricCompatibleFace = "Liberation Sans";
const char* const WindowsFaces[] = {"MS Sans Serif", "Arial"};

} // namespace

void UseLayoutFonts()
{
    for (const char* face : WindowsFaces)
        QFont::insertSubstitution(face, MetricCompatibleFace);
    // 8 points at 96 dpi.
    QFont font(WindowsFaces[0]);
    // 8 * 96 / 72 is 10.67, so 11 whole pixels.
    font.setPixelSize(11);
    QApplication::setFont(font);
}
