#include "ApplicationTitle.h"
#include "Kavto.h"
#include "LayoutFonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    UseLayoutFonts();
    SetApplicationTitle("Kavto Eins");

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
